#pragma once

#include <functional>
#include <string>

#include "platform/android/clipboard.h"
#include "platform/device/url_opener.h"

namespace furrow {

// Where the desktop sends a shared text and a link to open, each saying what it did through
// `say`: the share goes to the system clipboard, a link to the system's browser.
class SdlClipboard : public Clipboard {
 public:
  explicit SdlClipboard(std::function<void(std::string)> say) : say_(std::move(say)) {}
  void SetText(const std::string& text) override;

 private:
  std::function<void(std::string)> say_;
};

// A store link goes as the store's web page (a desktop has no store app for "market://"). The
// opener program's answer decides what is said: it is waited for a moment, and a refusal says
// "Could not open …"; one still busy after that is taken as opening.
class SdlUrlOpener : public UrlOpener {
 public:
  explicit SdlUrlOpener(std::function<void(std::string)> say, std::string program = "xdg-open")
      : say_(std::move(say)), program_(std::move(program)) {}
  void Open(const std::string& url) override;

 private:
  std::function<void(std::string)> say_;
  std::string program_;
};

}  // namespace furrow
