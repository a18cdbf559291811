/*
 * Wraps the page's C functions in C++ types: returned strings are copied and then freed here, int
 * flags become bool, and the inset array becomes a struct. The query readers take the text as an
 * argument and both rest on FindName. Online, TouchInput and KeepAwake call furrow_page_watch
 * before their own page call.
 */
#include "app/web/browser.h"

#include <emscripten.h>

#include <cstdlib>

// The page's side: web/page_library.js.
extern "C" {
char* furrow_page_query();
char* furrow_page_languages();
void furrow_page_watch();
int furrow_page_online();
int furrow_page_touch();
void furrow_page_safe_insets(double* out);
void furrow_page_keep_awake(int awake);
void furrow_page_return_to_start();
int furrow_page_open(const char* url);
}

namespace furrow {

namespace Browser {

std::string Query() {
  char* raw = furrow_page_query();
  std::string query = raw;
  std::free(raw);
  return query;
}

std::vector<std::string> Languages() {
  char* raw = furrow_page_languages();
  std::vector<std::string> languages;
  for (const char* at = raw; *at;) {
    const char* end = at;
    while (*end && *end != '\n') ++end;
    // Empty lines add nothing: "en\n\nfr" gives en and fr.
    if (end > at) languages.emplace_back(at, end);
    at = *end ? end + 1 : end;
  }
  std::free(raw);
  return languages;
}

namespace {
// Where `word`'s value starts in the query (after `word` and any `=`), or npos.
std::string::size_type FindName(const std::string& query, const std::string& word) {
  std::string::size_type at = 0;
  while ((at = query.find(word, at)) != std::string::npos) {
    // The word must follow ? or & and end at &, = or the end of the text: for step in
    // "?stepper&step=1", the match at 1 is passed over and the one at 9 returns 13.
    const bool starts = at > 0 && (query[at - 1] == '?' || query[at - 1] == '&');
    const std::string::size_type end = at + word.size();
    if (starts && end == query.size()) return end;
    if (starts && (query[end] == '&' || query[end] == '=')) return end;
    at = end;
  }
  return std::string::npos;
}
}  // namespace

bool QueryHas(const std::string& query, const std::string& word) {
  return FindName(query, word) != std::string::npos;
}

std::string QueryValue(const std::string& query, const std::string& word) {
  std::string::size_type at = FindName(query, word);
  if (at == std::string::npos || at == query.size() || query[at] != '=') return "";
  // With no later &, the count is far past the end and substr stops at the text's end: "?until=30"
  // gives 30. Nothing is percent-decoded.
  return query.substr(at + 1, query.find('&', at) - at - 1);
}

bool Online() {
  furrow_page_watch();
  return furrow_page_online() != 0;
}

bool TouchInput() {
  furrow_page_watch();
  return furrow_page_touch() != 0;
}

SafeInsets SafeArea() {
  double out[4] = {0, 0, 0, 0};
  furrow_page_safe_insets(out);
  return {out[0], out[1], out[2], out[3]};
}

void KeepAwake(bool awake) {
  furrow_page_watch();
  furrow_page_keep_awake(awake ? 1 : 0);
}

void ReturnToStart() { furrow_page_return_to_start(); }

bool OpenInNewTab(const std::string& url) { return furrow_page_open(url.c_str()) != 0; }

}  // namespace Browser

}  // namespace furrow
