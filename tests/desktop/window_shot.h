#pragma once

#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace furrow::desktop_test {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom
  std::array<int, 3> At(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Reads a screenshot as 8-bit RGB; anything that is not a picture reads as nothing.
inline std::optional<Picture> ReadScreenshot(const std::string& path) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) return std::nullopt;
  p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  return p;
}

inline bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The real front end in a virtual display, 1280 x 720: `furrow --content CONTENT desktop
// ARGS --screenshot FILE`, its picture read and the file removed. Nothing when the program
// fails (a scripted picture fails when a control comes near a banner) or writes no picture;
// `command` says what ran and, on a failure, what the program printed. The GL driver's own
// allocations are not ours, so the sanitizer build runs the program without leak checks.
inline std::optional<Picture> ShootWindow(const std::string& content, const std::string& args,
                                          const std::string& tag, std::string& command) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("furrow-" + tag + "-" + std::to_string(::getpid()) + ".png"))
                               .string();
  // xvfb-run -a takes the first free display from the number given; tests starting together
  // from the same number race for it, so each starts from one of its own.
  const std::string display = std::to_string(100 + ::getpid() % 20000);
  command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -n " + display +
            " -s \"-screen 0 1280x720x24\" " + std::string(FURROW_BINARY) + " --content " +
            content + " desktop " + args + " --screenshot " + file + " > " + file + ".txt 2>&1";
  const bool ran = std::system(command.c_str()) == 0;
  if (!ran) {
    std::ifstream printed(file + ".txt");
    command += "\nprinted:\n" + std::string(std::istreambuf_iterator<char>(printed),
                                            std::istreambuf_iterator<char>());
  }
  std::filesystem::remove(file + ".txt");
  std::optional<Picture> shot = ran ? ReadScreenshot(file) : std::nullopt;
  std::filesystem::remove(file);
  return shot;
}

}  // namespace furrow::desktop_test
