/*
 * Measures a UTF-8 letter by counting the continuation bytes (10xxxxxx) after its lead byte.
 */
#include "engine/utf8.h"

namespace furrow {

std::size_t Utf8LetterLength(std::string_view text, std::size_t lead) {
  std::size_t end = lead + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - lead;
}

}  // namespace furrow
