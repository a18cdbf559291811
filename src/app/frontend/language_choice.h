#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// The languages the game's texts come in: English, the texts as written, and each catalogue's.
const std::vector<std::string>& KnownLanguages();

// The language to show: the player's setting ("en", "de"), or for "auto" the first of the
// languages the player's system or browser asks for ("de-AT", "de_DE.UTF-8") that the game has,
// English where none is.
std::string ChooseLanguage(std::string_view setting, const std::vector<std::string>& wanted);

// The languages the system asks for, most wanted first: LANGUAGE's list where a locale is set,
// else LC_ALL, LC_MESSAGES or LANG, the first set; `variable` reads one (null when unset).
std::vector<std::string> SystemLanguages(const std::function<const char*(const char*)>& variable);

// Where the compiled catalogues are: the content's locale folder (installed, in the page), then
// the build's.
std::vector<std::string> CatalogueFolders(const std::string& contentDir);

// Shows the game's texts in `language`, from `<folder>/<language>.mo` in the first of `folders`
// that has it. A catalogue missing or damaged is logged with its file and English is shown; false
// then.
bool UseLanguage(const std::string& language, const std::vector<std::string>& folders);

}  // namespace furrow
