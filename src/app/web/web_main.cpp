// The game in a browser page. `?autoplay` on the page's address plays the whole road headless
// and prints its transcript to the console, as `furrow autoplay --fresh` does on a desktop.
#include <emscripten.h>

#include <iostream>
#include <string>

#include "app/autoplay.h"
#include "app/register_types.h"
#include "engine/prefs.h"

namespace {

EM_JS(char*, PageQuery, (), {
  const query = (typeof location == = "undefined") ? "" : location.search;
  return stringToNewUTF8(query);
});

bool QueryHas(const std::string& query, const std::string& word) {
  std::string::size_type at = 0;
  while ((at = query.find(word, at)) != std::string::npos) {
    const bool starts = at > 0 && (query[at - 1] == '?' || query[at - 1] == '&');
    const std::string::size_type end = at + word.size();
    const bool ends = end == query.size() || query[end] == '&' || query[end] == '=';
    if (starts && ends) return true;
    at = end;
  }
  return false;
}

}  // namespace

int main() {
  furrow::RegisterAllTypes();
  char* raw = PageQuery();
  const std::string query = raw;
  free(raw);
  if (QueryHas(query, "autoplay")) {
    furrow::AutoplayOptions options;
    options.contentDir = "/content";
    const int result = furrow::RunAutoplay(std::move(options), std::cout);
    std::cout << "autoplay finished with exit code " << result << std::endl;
    return result;
  }
  std::cout << "Furrow: add ?autoplay to the address to play the whole road" << std::endl;
  return 0;
}
