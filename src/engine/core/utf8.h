#pragma once

#include <cstddef>
#include <string_view>

namespace furrow {

// Bytes of the UTF-8 letter that starts at `lead` (1 for ASCII, up to 4): texts typed letter by
// letter add a whole letter at a time, never half of one, which a label would show broken.
std::size_t Utf8LetterLength(std::string_view text, std::size_t lead);

// The longest start of `text` of at most `bytes` bytes that ends between letters: a shortened
// name in a message stays UTF-8.
std::string_view Utf8Prefix(std::string_view text, std::size_t bytes);

}  // namespace furrow
