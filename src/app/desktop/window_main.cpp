// furrow-window: the window of `furrow desktop` and `furrow play`, a program of its own so the
// headless commands never load the window, input and GL libraries. furrow starts it with its
// own arguments.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/desktop/desktop_app.h"
#include "app/register_types.h"
#include "app/render/gl_program.h"
#include "app/window_program.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  std::optional<furrow::CommandLine> cl = furrow::ParseCommandLine(argc, argv);
  if (!cl || (cl->command != "desktop" && cl->command != "play")) {
    std::cerr << "furrow-window runs furrow's desktop and play commands\n" << furrow::kUsage;
    return 2;
  }
  furrow::Log::AddSink(std::make_shared<furrow::StderrLogSink>());
  furrow::RegisterAllTypes();
  std::string error;
  std::optional<furrow::DesktopOptions> options = furrow::ParseDesktopOptions(*cl, error);
  if (!options) {
    std::cerr << "furrow desktop: " << error << "\n" << furrow::kUsage;
    return 2;
  }
  std::string why;
  std::optional<int> result;
  try {
    result = furrow::DesktopApp::Run(*options, std::cout, why);
  } catch (const furrow::GlProgramError& e) {
    std::cerr << "furrow desktop: " << e.what() << "\n";
    return 1;
  }
  if (result) return *result;
  if (cl->command == "play") {
    std::cout << "no display (" << why << "); playing headless instead, as furrow autoplay\n";
    return furrow::kNoWindowExitStatus;
  }
  std::cerr << "furrow desktop: no window can be opened: " << why << "\n";
  return 1;
}
