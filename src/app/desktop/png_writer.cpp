/*
 * Writes a picture only if its buffer holds exactly three bytes a pixel: 4 x 2 needs 24, with no
 * row padding.
 */
#include "app/desktop/png_writer.h"

#include <stb_image_write.h>

namespace furrow {

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    return false;
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace furrow
