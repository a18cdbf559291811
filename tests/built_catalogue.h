#pragma once

#include <optional>
#include <string>

#include "engine/core/text_catalogue.h"
#include "engine/core/translation.h"

namespace furrow {

// Shows the game's texts in `language` from the catalogue the build compiled, while it lives;
// English again after. `problem` says why when the catalogue cannot be read.
class InBuiltLanguage {
 public:
  explicit InBuiltLanguage(const std::string& language) {
    std::optional<TextCatalogue> catalogue =
        TextCatalogue::Read(std::string(FURROW_LOCALE_DIR) + "/" + language + ".mo", problem);
    if (catalogue) Translation::Use(language, std::move(*catalogue));
    used = catalogue.has_value();
  }
  ~InBuiltLanguage() { Translation::UseEnglish(); }
  InBuiltLanguage(const InBuiltLanguage&) = delete;
  InBuiltLanguage& operator=(const InBuiltLanguage&) = delete;

  bool used = false;
  std::string problem;
};

}  // namespace furrow
