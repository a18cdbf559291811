/*
 * On enable, the stored number is read once and compared with each mark's index: with three marks,
 * 1 shows the middle one, while 3 or -1 logs an error and hides all three.
 */
#include "menus/stored_choice_marks.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"

void StoredChoiceMarks::Describe(furrow::TypeBuilder<StoredChoiceMarks>& type) {
  type.Field("key", &StoredChoiceMarks::key).Field("marks", &StoredChoiceMarks::marks);
}

void StoredChoiceMarks::OnEnable() {
  const int stored = furrow::Prefs::GetInt(key);
  if (stored < 0 || stored >= static_cast<int>(marks.size()))
    furrow::Log::Error("StoredChoiceMarks on '" + gameObject().Path() + "': stored " + key + " = " +
                       std::to_string(stored) + " has no mark (" + std::to_string(marks.size()) +
                       " marks); none is shown");
  // An entry without an object is skipped, and the rest are still set.
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (furrow::GameObject* mark = marks[i].Get()) mark->SetActive(static_cast<int>(i) == stored);
}
