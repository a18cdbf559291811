#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/android/clipboard.h"
#include "platform/device/url_opener.h"

namespace furrow {

// Where the game's share goes in a browser: the Web Share API's sheet where the browser has
// one, else the clipboard; `say` tells the player what happened.
class WebShare : public Clipboard {
 public:
  explicit WebShare(std::function<void(std::string)> say) : say_(std::move(say)) {}
  void SetText(const std::string& text) override;

 private:
  std::function<void(std::string)> say_;
};

// Rate and more games in a browser: the store's page in a new tab ("market://" links become
// the store's web address).
class WebUrlOpener : public UrlOpener {
 public:
  explicit WebUrlOpener(std::function<void(std::string)> say) : say_(std::move(say)) {}
  void Open(const std::string& url) override;
  // The address a browser can open for `url`.
  static std::string WebAddress(const std::string& url);

 private:
  std::function<void(std::string)> say_;
};

}  // namespace furrow
