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

class SdlUrlOpener : public UrlOpener {
 public:
  explicit SdlUrlOpener(std::function<void(std::string)> say) : say_(std::move(say)) {}
  void Open(const std::string& url) override;

 private:
  std::function<void(std::string)> say_;
};

}  // namespace furrow
