// The game in a browser page. `?autoplay` on the page's address plays the whole road headless
// and prints its transcript to the console, as `furrow autoplay --fresh` does on a desktop;
// without it the page plays the game.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/register_types.h"
#include "app/web/browser.h"
#include "app/web/console_log_sink.h"
#include "app/web/web_app.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"

int main() {
  const std::string query = furrow::Browser::Query();
  if (furrow::Browser::QueryHas(query, "autoplay")) {
    furrow::RegisterAllTypes();
    furrow::Log::AddSink(std::make_shared<furrow::ConsoleLogSink>(furrow::LogLevel::Error));
    furrow::AutoplayOptions options;
    options.contentDir = "/content";
    const double started = emscripten_get_now();
    const int result = furrow::RunAutoplay(std::move(options), std::cout);
    const double took = emscripten_get_now() - started;
    std::cout << "autoplay finished with exit code " << result << std::endl;
    // After the transcript, for bench/web_bench.py.
    std::cout << "autoplay ran in " << static_cast<long>(took + 0.5) << " ms" << std::endl;
    return result;
  }
  furrow::Log::AddSink(std::make_shared<furrow::ConsoleLogSink>());
  return furrow::WebApp::Start(query) ? 0 : 1;
}
