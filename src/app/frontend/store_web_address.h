#pragma once

#include <string>

namespace furrow {

// A store link as a browser can open it: "market://details?id=…" and "market://search?q=…"
// become the store's web pages; any other address stays as it is.
std::string StoreWebAddress(const std::string& url);

}  // namespace furrow
