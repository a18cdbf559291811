#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace furrow {

// Writes 8-bit RGB pictures as PNG files (stb_image_write).
class PngWriter {
 public:
  // `rgb` holds width x height pixels, rows top to bottom. False when the file cannot be
  // written or the sizes do not match.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgb);
};

}  // namespace furrow
