/*
 * Copies each level button's clickable state to its lock and tap catcher every frame, so the code
 * that unlocks levels need not tell it anything. A tap on a locked level shows a message that a
 * delayed call hides again.
 */
#include "menus/locked_levels.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

void LockedLevels::Describe(furrow::TypeBuilder<LockedLevels>& type) {
  type.Field("levels", &LockedLevels::levels)
      .Field("locks", &LockedLevels::locks)
      .Field("tapCatchers", &LockedLevels::tapCatchers)
      .Field("message", &LockedLevels::message)
      .Field("messageSeconds", &LockedLevels::messageSeconds)
      .Field("list", &LockedLevels::list)
      .Field("pageButtons", &LockedLevels::pageButtons)
      .Method("SayLocked", &LockedLevels::SayLocked)
      .Method("HideMessage", &LockedLevels::HideMessage);
}

void LockedLevels::LateUpdate() {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    bool locked = levels[i] && !levels[i]->interactable;
    // The lists are matched by index and may be shorter than `levels`; an unset level counts as
    // not locked.
    if (i < locks.size() && locks[i]) locks[i]->SetActive(locked);
    if (i < tapCatchers.size() && tapCatchers[i]) tapCatchers[i]->SetActive(locked);
  }
  const bool scrolls = list && list->isActiveAndEnabled();
  for (const furrow::Ref<furrow::Button>& page : pageButtons)
    if (page) page->interactable = scrolls;
}

void LockedLevels::SayLocked(int index) {
  if (index <= 0 || index >= static_cast<int>(levels.size())) {
    furrow::Log::Error("LockedLevels on " + gameObject().Path() + ": SayLocked(" +
                       std::to_string(index) + ") names no level that another level opens");
    return;
  }
  if (!message) return;
  // Index 3 is level 04, which level 03 opens, so the index is also the number of the level before
  // it.
  char locked[12], opened[12];
  std::snprintf(locked, sizeof locked, "%02d", index);
  std::snprintf(opened, sizeof opened, "%02d", index + 1);
  message->text = furrow::TrFormat("Finish level {0} to unlock level {1}", {locked, opened});
  message->gameObject().SetActive(true);
  // A second tap starts the time afresh; otherwise the first tap's call would hide the new message
  // early.
  CancelInvoke("HideMessage");
  Invoke("HideMessage", messageSeconds);
}

void LockedLevels::HideMessage() {
  if (message) message->gameObject().SetActive(false);
}
