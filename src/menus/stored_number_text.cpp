/*
 * Polls the stored number at every late update, so no one has to announce a change, and writes the
 * label only when its text differs.
 */
#include "menus/stored_number_text.h"

#include "engine/core/game_object.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"

void StoredNumberText::Describe(furrow::TypeBuilder<StoredNumberText>& type) {
  type.Field("key", &StoredNumberText::key);
}

void StoredNumberText::LateUpdate() {
  furrow::Text* label = gameObject().GetComponent<furrow::Text>();
  if (!label) return;
  std::string stored = std::to_string(furrow::Prefs::GetInt(key));
  if (label->text != stored) label->text = std::move(stored);
}
