/*
 * Turns the bytes of a compiled gettext catalogue into a map from English text to translation.
 * Read loads the file and hands it to Parse, which checks size, mark, revision and the extent of
 * both string tables before it reads any entry, because Words does no bounds checks of its own.
 * One bad entry refuses the whole catalogue, so a caller never gets a partial one.
 */
#include "engine/core/text_catalogue.h"

#include <cstdint>

#include "engine/core/regular_file.h"

namespace furrow {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;
constexpr std::uint64_t kMaxFileBytes = 16u << 20;

std::uint32_t Swap(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

// The file's 32-bit words, in whichever byte order it was written.
class Words {
 public:
  // Holds a view, so the bytes must outlive this object.
  Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
  // The word at `at`; the caller has checked that four bytes are there.
  std::uint32_t At(std::uint64_t at) const {
    std::uint32_t v = 0;
    // Goes from the highest byte down, so the result does not depend on the machine's own byte
    // order; the cast keeps bytes above 0x7f from being sign-extended.
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(at) + i]);
    return swapped_ ? Swap(v) : v;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

// Used for the mark alone, before the file's byte order is known: a file written the other way
// round gives kSwappedMagic here.
std::uint32_t LittleEndianWord(std::string_view bytes) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

// String `index` of the table at `table`: its length and offset, both inside the file, and the
// terminating zero the format promises.
std::optional<std::string_view> StringAt(std::string_view bytes, const Words& words,
                                         std::uint64_t table, std::uint32_t index,
                                         std::string& why) {
  // The caller has checked that the whole table lies in the file. An entry is two words, length
  // then offset, so index 3 starts 24 bytes into the table.
  const std::uint64_t entry = table + 8ull * index;
  const std::uint64_t length = words.At(entry), offset = words.At(entry + 4);
  // Summed in 64 bits, so two large 32-bit words cannot wrap past the check. The 1 is for the
  // ending zero: offset 100 with length 5 needs at least 106 bytes.
  if (offset + length + 1 > bytes.size()) {
    why = "string " + std::to_string(index) + " (offset " + std::to_string(offset) + ", length " +
          std::to_string(length) + ") runs past the end of the file";
    return std::nullopt;
  }
  if (bytes[static_cast<std::size_t>(offset + length)] != '\0') {
    why = "string " + std::to_string(index) + " does not end in a zero byte";
    return std::nullopt;
  }
  return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

}  // namespace

std::optional<TextCatalogue> TextCatalogue::Parse(std::string_view bytes, std::string_view file,
                                                  std::string& problem) {
  auto refuse = [&](const std::string& why) {
    problem = std::string(file) + ": not a usable text catalogue: " + why;
    return std::nullopt;
  };
  if (bytes.size() < kHeaderBytes)
    return refuse("only " + std::to_string(bytes.size()) + " bytes, shorter than its header");
  const std::uint32_t magic = LittleEndianWord(bytes);
  if (magic != kMagic && magic != kSwappedMagic) return refuse("no catalogue mark at its start");
  const Words words(bytes, magic == kSwappedMagic);
  // The upper 16 bits hold the major revision; 0 and 1 are accepted, whatever the lower 16 bits
  // say.
  if (words.At(4) >> 16 > 1)
    return refuse("format revision " + std::to_string(words.At(4) >> 16) + " is unknown");
  const std::uint32_t count = words.At(8);
  const std::uint64_t originals = words.At(12), translated = words.At(16);
  // StringAt relies on this check for both tables. With a count of 0 only the offsets themselves
  // must lie within the file.
  for (std::uint64_t table : {originals, translated})
    if (table + 8ull * count > bytes.size())
      return refuse("its table of " + std::to_string(count) + " texts at offset " +
                    std::to_string(table) + " runs past the end of the file");
  TextCatalogue catalogue;
  std::string why;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> english = StringAt(bytes, words, originals, i, why);
    if (!english) return refuse("English " + why);
    const std::optional<std::string_view> text = StringAt(bytes, words, translated, i, why);
    if (!text) return refuse("translated " + why);
    // The header (the empty text) says who made it; a plural keeps its first form.
    if (english->empty() || text->empty()) continue;
    // Plural forms are separated by zero bytes, so "apple\0apples" is stored under "apple";
    // without a zero, find gives npos and substr takes the whole text. For a repeated key, emplace
    // keeps the first translation.
    catalogue.translations_.emplace(std::string(english->substr(0, english->find('\0'))),
                                    std::string(text->substr(0, text->find('\0'))));
  }
  return catalogue;
}

std::optional<TextCatalogue> TextCatalogue::Read(const std::string& path, std::string& problem) {
  std::string bytes, why;
  if (!ReadRegularFile(path, kMaxFileBytes, "a text catalogue", bytes, why)) {
    problem = path + ": " + why;
    return std::nullopt;
  }
  return Parse(bytes, path, problem);
}

// The map's transparent hash allows a lookup by view without building a string. The result points
// into the catalogue and is valid no longer than it.
const std::string* TextCatalogue::Find(std::string_view english) const {
  auto it = translations_.find(english);
  return it == translations_.end() ? nullptr : &it->second;
}

}  // namespace furrow
