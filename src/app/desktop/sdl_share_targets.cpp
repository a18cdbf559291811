#include "app/desktop/sdl_share_targets.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace furrow {

void SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) {
    say_("Link copied");
  } else {
    Log::Error(std::string("desktop: the clipboard refused the text: ") + SDL_GetError());
    say_("Could not copy the link");
  }
}

void SdlUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) {
    say_("Opened in your browser");
  } else {
    Log::Error("desktop: " + url + " cannot be opened: " + SDL_GetError());
    say_("Could not open the store page");
  }
}

}  // namespace furrow
