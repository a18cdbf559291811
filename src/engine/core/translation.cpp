/*
 * Keeps one process-wide language and text catalogue behind a mutex and turns English texts into
 * the form shown. Switching replaces language and catalogue together under the lock, so a lookup
 * sees either the old catalogue or the new one. TrFormat translates the pattern first and fills
 * its numbered places afterwards, so a translation decides where each value goes.
 */
#include "engine/core/translation.h"

#include <mutex>

namespace furrow {

namespace {

struct Current {
  std::mutex mutex;
  std::string language = "en";
  std::shared_ptr<const TextCatalogue> catalogue;
};

Current& TheCurrent() {
  static Current current;
  return current;
}

}  // namespace

void Translation::Use(std::string language, TextCatalogue catalogue) {
  auto shared = std::make_shared<const TextCatalogue>(std::move(catalogue));
  Current& c = TheCurrent();
  std::lock_guard lock(c.mutex);
  c.language = std::move(language);
  c.catalogue = std::move(shared);
}

void Translation::UseEnglish() {
  Current& c = TheCurrent();
  std::lock_guard lock(c.mutex);
  c.language = "en";
  c.catalogue.reset();
}

std::string Translation::Language() {
  Current& c = TheCurrent();
  std::lock_guard lock(c.mutex);
  return c.language;
}

std::string Translation::Of(std::string_view english) {
  std::shared_ptr<const TextCatalogue> catalogue;
  {
    Current& c = TheCurrent();
    std::lock_guard lock(c.mutex);
    // Sharing ownership keeps this catalogue alive through the search below, which runs without
    // the lock even if Use replaces it meanwhile.
    catalogue = c.catalogue;
  }
  if (catalogue)
    if (const std::string* shown = catalogue->Find(english)) return *shown;
  return std::string(english);
}

std::string FormatPlaces(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Skipping the second brace keeps it from opening a place: "{{0}" gives "{0}".
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '{') {
      const std::size_t close = pattern.find('}', i);
      std::size_t place = 0, digits = 0;
      while (i + 1 + digits < close && digits < 3 && pattern[i + 1 + digits] >= '0' &&
             pattern[i + 1 + digits] <= '9')
        place = place * 10 + static_cast<std::size_t>(pattern[i + 1 + digits++] - '0');
      // With values "3" and "7", "{1} of {0}" gives "7 of 3". "{2}" has no value and "{1000}" has
      // more than three digits, so both are copied as written.
      if (close != std::string_view::npos && digits > 0 && i + 1 + digits == close &&
          place < values.size()) {
        out += *(values.begin() + place);
        i = close;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string TrFormat(std::string_view english, std::initializer_list<std::string_view> values) {
  return FormatPlaces(Translation::Of(english), values);
}

}  // namespace furrow
