#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/text_catalogue.h"

namespace furrow {

// The language the game's texts are shown in: English (the texts as the content and the code
// write them) or a catalogue's. Every text a player reads passes through Tr on its way to the
// screen; the game's state and logs keep the English.
class Translation {
 public:
  // Texts now read in `language` ("de"), from `catalogue`.
  static void Use(std::string language, TextCatalogue catalogue);
  static void UseEnglish();
  static std::string Language();  // "en" unless a catalogue is in use

  // The shown form of `english`: its translation, or `english` itself where there is none.
  static std::string Of(std::string_view english);
};

// Marks a text for the catalogue (the extractor finds it) and gives its shown form.
inline std::string Tr(std::string_view english) { return Translation::Of(english); }

// Marks a text for the catalogue that is kept in English and translated where it is shown (a
// label's text, a notice).
constexpr const char* TrLater(const char* english) { return english; }

// A text with values in it: `english` names each value by its place, "{0}", "{1}", so that a
// translation may order them as its language needs ("Level {0} of {1}"). A place with no value
// is left as written; "{{" writes a brace.
std::string TrFormat(std::string_view english, std::initializer_list<std::string_view> values);
// The same with the pattern taken as it stands, untranslated.
std::string FormatPlaces(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace furrow
