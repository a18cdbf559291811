#pragma once

#include <cstdint>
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

// Reads the front end's screenshots: 8-bit RGB PNG in stored (uncompressed) deflate blocks,
// no filters. Anything else reads as nothing.
inline std::optional<Picture> ReadScreenshot(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
  auto big32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
  };
  if (b.size() < 8 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return std::nullopt;
  Picture p;
  std::vector<std::uint8_t> zlib;
  for (std::size_t at = 8; at + 8 <= b.size();) {
    std::uint32_t length = big32(at);
    std::string type(b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     b.begin() + static_cast<std::ptrdiff_t>(at + 8));
    if (at + 12 + length > b.size()) return std::nullopt;
    if (type == "IHDR") {
      p.width = static_cast<int>(big32(at + 8));
      p.height = static_cast<int>(big32(at + 12));
      if (b[at + 16] != 8 || b[at + 17] != 2) return std::nullopt;
    } else if (type == "IDAT") {
      zlib.insert(zlib.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 8),
                  b.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    }
    at += 12 + length;
  }
  std::vector<std::uint8_t> raw;
  for (std::size_t at = 2; at + 5 <= zlib.size();) {
    bool last = zlib[at] & 1;
    if ((zlib[at] >> 1) != 0) return std::nullopt;  // only stored blocks
    std::size_t len = zlib[at + 1] | zlib[at + 2] << 8;
    if (at + 5 + len > zlib.size()) return std::nullopt;
    raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
               zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + len));
    at += 5 + len;
    if (last) break;
  }
  const std::size_t row = static_cast<std::size_t>(p.width) * 3;
  if (p.width <= 0 || raw.size() != (row + 1) * static_cast<std::size_t>(p.height))
    return std::nullopt;
  for (int y = 0; y < p.height; ++y) {
    auto start = raw.begin() + static_cast<std::ptrdiff_t>((row + 1) * static_cast<std::size_t>(y));
    if (*start != 0) return std::nullopt;
    p.rgb.insert(p.rgb.end(), start + 1, start + 1 + static_cast<std::ptrdiff_t>(row));
  }
  return p;
}

}  // namespace furrow::desktop_test
