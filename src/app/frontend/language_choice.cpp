/*
 * Picks the language for the game's texts and loads its catalogue. SystemLanguages turns
 * environment variables into a wish list, ChooseLanguage matches the player's setting or that list
 * against KnownLanguages, and UseLanguage hands the catalogue found in the folders to Translation.
 * Locale names are cut to their lowercase language part before matching, and English is the
 * fallback at both choosing and loading.
 */
#include "app/frontend/language_choice.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/translation.h"

namespace furrow {

namespace {

// "de_DE.UTF-8", "de-AT", "de@euro" -> "de"; "C" and "POSIX" ask for no language.
std::string LanguageOf(std::string_view locale) {
  // Without a separator this is npos, and substr then keeps the whole name.
  const std::size_t end = locale.find_first_of("_-.@");
  std::string language(locale.substr(0, end));
  for (char& c : language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (language == "c" || language == "posix") return "";
  return language;
}

bool Known(const std::string& language) {
  for (const std::string& known : KnownLanguages())
    if (known == language) return true;
  return false;
}

}  // namespace

const std::vector<std::string>& KnownLanguages() {
  static const std::vector<std::string> languages = {"en", "de"};
  return languages;
}

std::string ChooseLanguage(std::string_view setting, const std::vector<std::string>& wanted) {
  // A setting naming an unknown language is treated like "auto" and falls through to the wish
  // list.
  if (setting != "auto" && Known(std::string(setting))) return std::string(setting);
  for (const std::string& asked : wanted) {
    const std::string language = LanguageOf(asked);
    if (Known(language)) return language;
  }
  return "en";
}

std::vector<std::string> SystemLanguages(const std::function<const char*(const char*)>& variable) {
  auto value = [&](const char* name) {
    const char* v = variable(name);
    return std::string(v ? v : "");
  };
  std::string locale;
  // A variable set to an empty string counts as unset, so the next one is tried.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (locale = value(name); !locale.empty()) break;
  std::vector<std::string> wanted;
  // As gettext does: LANGUAGE's list counts only where a locale other than C is chosen.
  if (!LanguageOf(locale).empty()) {
    const std::string list = value("LANGUAGE");
    // "de:en" gives "de" (at 0, colon 2), then "en" (at 3, colon taken as the size, 5); at becomes
    // 6 and the loop ends. Empty entries are skipped.
    for (std::size_t at = 0; at <= list.size();) {
      const std::size_t colon = std::min(list.find(':', at), list.size());
      if (colon > at) wanted.push_back(list.substr(at, colon - at));
      at = colon + 1;
    }
  }
  if (!locale.empty()) wanted.push_back(locale);
  return wanted;
}

std::vector<std::string> CatalogueFolders(const std::string& contentDir) {
  return {contentDir + "/locale", FURROW_LOCALE_DIR};
}

bool UseLanguage(const std::string& language, const std::vector<std::string>& folders) {
  if (language == "en") {
    Translation::UseEnglish();
    return true;
  }
  std::string path;
  // If no folder has the file, path keeps the last folder's name and Read reports the problem.
  for (const std::string& folder : folders) {
    path = folder + "/" + language + ".mo";
    std::error_code error;
    if (std::filesystem::exists(path, error)) break;
  }
  std::string problem;
  std::optional<TextCatalogue> catalogue = TextCatalogue::Read(path, problem);
  if (!catalogue) {
    Log::Error("language " + language + ": " + problem + "; the texts are shown in English");
    Translation::UseEnglish();
    return false;
  }
  Log::Info("language " + language + ": " + std::to_string(catalogue->size()) + " texts from " +
            path);
  Translation::Use(language, std::move(*catalogue));
  return true;
}

}  // namespace furrow
