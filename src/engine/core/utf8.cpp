/*
 * Cuts UTF-8 between letters by recognising continuation bytes, whose top two bits are 10.
 */
#include "engine/core/utf8.h"

namespace furrow {

std::size_t Utf8LetterLength(std::string_view text, std::size_t lead) {
  std::size_t end = lead + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - lead;
}

// With "aé" (3 bytes) and a limit of 2, text[2] continues é, so the cut moves back to 1.
std::string_view Utf8Prefix(std::string_view text, std::size_t bytes) {
  if (bytes >= text.size()) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

}  // namespace furrow
