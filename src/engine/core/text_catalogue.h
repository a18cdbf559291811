#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace furrow {

// A compiled gettext catalogue (.mo): the translation of each English text of the game. Read
// from bytes that may be damaged or cut short: every offset and length is checked against the
// file before it is used, so a bad file is refused with what is wrong, never read past.
class TextCatalogue {
 public:
  // The catalogue in `bytes`, or nullopt with `problem` saying what is wrong and where
  // (`file` names the file in it).
  static std::optional<TextCatalogue> Parse(std::string_view bytes, std::string_view file,
                                            std::string& problem);
  // Reads and parses the file at `path` (at most a few megabytes).
  static std::optional<TextCatalogue> Read(const std::string& path, std::string& problem);

  // The translation of `english`, or null where the catalogue has none (or an empty one).
  const std::string* Find(std::string_view english) const;
  std::size_t size() const { return translations_.size(); }

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Translations = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;
  const Translations& all() const { return translations_; }

 private:
  Translations translations_;
};

}  // namespace furrow
