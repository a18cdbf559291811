/*
 * Moves the player's settings between one local storage item and their text form, turning storage
 * failures into messages that name the item.
 */
#include "app/web/local_storage_settings.h"

#include <cstdlib>
#include <string>

// The page's side: web/page_library.js. The item's text or null, `problem` set when storage
// cannot be read.
extern "C" {
char* furrow_storage_read(const char* name, int* problem);
char* furrow_storage_write(const char* name, const char* text);
}

namespace furrow {

ParsedSettings LocalStorageSettings::Load() {
  int problem = 0;
  char* raw = furrow_storage_read(kItem, &problem);
  // A null item is parsed as empty text, and free accepts null.
  const std::string text = raw ? raw : "";
  std::free(raw);
  const std::string where = std::string("local storage item ") + kItem;
  if (problem != 0) {
    ParsedSettings unread;
    unread.problems.push_back(where + ": cannot be read; the default settings apply");
    return unread;
  }
  return ParsePlayerSettings(text, where);
}

bool LocalStorageSettings::Save(const PlayerSettings& settings, std::string& why) {
  char* refused = furrow_storage_write(kItem, WritePlayerSettings(settings).c_str());
  // Null means stored, and `why` is left untouched; otherwise the reason is copied into it before
  // being freed.
  if (!refused) return true;
  why = std::string("local storage item ") + kItem + " cannot be written: " + refused;
  std::free(refused);
  return false;
}

}  // namespace furrow
