// furrow-window: the window of `furrow desktop` and `furrow play`, a program of its own so the
// headless commands never load the window, input and GL libraries. furrow starts it with its
// own arguments.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line/command_line.h"
#include "app/desktop/desktop_app.h"
#include "app/register_types.h"
#include "app/render/gl_program.h"
#include "app/window_program.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  furrow::ParsedCommandLine parsed = furrow::ParseCommandLine(argc, argv);
  if (!parsed.run) {
    (parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.text;
    return parsed.exitStatus;
  }
  const furrow::CommandLine& cl = *parsed.run;
  if (cl.command != "desktop" && cl.command != "play") {
    std::cerr << "furrow-window: runs furrow's desktop and play commands, not " << cl.command
              << "\n";
    return 2;
  }
  furrow::Log::AddSink(std::make_shared<furrow::StderrLogSink>(cl.logLevel));
  furrow::RegisterAllTypes();
  std::string why;
  std::optional<int> result;
  try {
    result = furrow::DesktopApp::Run(cl.desktop, std::cout, why);
  } catch (const furrow::GlProgramError& e) {
    std::cerr << "furrow " << cl.command << ": " << e.what() << "\n";
    return 1;
  }
  if (result) return *result;
  // Nothing was read or written: a command run by mistake spends no progress.
  std::cerr << "furrow " << cl.command << ": no display found (" << why
            << "); the window needs one, and furrow autoplay --fresh plays headless in memory\n";
  return furrow::kNoDisplayExitStatus;
}
