#include "app/web/web_share_targets.h"

#include <emscripten.h>

#include "app/frontend/store_web_address.h"
#include "app/web/browser.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"

// The page's side: web/page_library.js. 1: the share sheet was offered; 2: the text went to
// the clipboard; 0: neither can be had.
extern "C" {
int furrow_page_share(const char* text);
}

namespace furrow {

void WebShare::SetText(const std::string& text) {
  switch (furrow_page_share(text.c_str())) {
    case 1:
      return;
    case 2:
      say_(TrLater("Link copied"));
      return;
    default:
      Log::Error("web: this browser has neither a share sheet nor a clipboard for: " + text);
      say_(TrLater("Could not copy the link"));
  }
}

std::string WebUrlOpener::WebAddress(const std::string& url) { return StoreWebAddress(url); }

void WebUrlOpener::Open(const std::string& url) {
  if (Browser::OpenInNewTab(WebAddress(url))) {
    say_(TrLater("Opened in a new tab"));
  } else {
    Log::Error("web: the browser blocked a new tab for " + url);
    say_(TrLater("Could not open the store page"));
  }
}

}  // namespace furrow
