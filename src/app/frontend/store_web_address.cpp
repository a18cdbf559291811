#include "app/frontend/store_web_address.h"

namespace furrow {

std::string StoreWebAddress(const std::string& url) {
  const std::string market = "market://";
  if (url.rfind(market, 0) != 0) return url;
  const std::string rest = url.substr(market.size());
  if (rest.rfind("details", 0) == 0) return "https://play.google.com/store/apps/" + rest;
  return "https://play.google.com/store/" + rest;
}

}  // namespace furrow
