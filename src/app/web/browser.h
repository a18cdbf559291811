#pragma once

#include <string>
#include <vector>

namespace furrow {

// The page's own services, for the web platform: each a small call into the browser.
namespace Browser {

// The query part of the page's address ("?autoplay"), empty when there is none.
std::string Query();
// Whether `word` is one of the query's names ("?a&b=1" has a and b).
bool QueryHas(const std::string& query, const std::string& word);
// The value after `word=` in the query; empty when there is none.
std::string QueryValue(const std::string& query, const std::string& word);
// navigator.languages: the languages the player reads, most wanted first.
std::vector<std::string> Languages();
// navigator.onLine, as last told by the page's online and offline events.
bool Online();
// Whether the player plays by touch: the kind of input last used (a finger or a stylus against
// a mouse or keys), and before any the kind of the screen's main pointer.
bool TouchInput();
// The strips of the page a notch or rounded corners take (the safe-area insets), in CSS pixels.
struct SafeInsets {
  double left = 0, top = 0, right = 0, bottom = 0;
};
SafeInsets SafeArea();
// Holds the screen awake through the Wake Lock API where the browser offers it (taken again
// when the page comes back into view); false lets it go.
void KeepAwake(bool awake);
// Leaves the game for the page's start: the same address without its query.
void ReturnToStart();
// Opens `url` in a new tab; false when the browser blocks it.
bool OpenInNewTab(const std::string& url);

}  // namespace Browser

}  // namespace furrow
