#pragma once

#include <stb_image.h>

#include <array>
#include <cstdint>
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

}  // namespace furrow::desktop_test
