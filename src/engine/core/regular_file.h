#pragma once

#include <cstdint>
#include <string>

namespace furrow {

// Reads the whole of a regular file of at most `maxBytes` into `text`. Anything else (a folder,
// a FIFO, a device, a file larger than that or one that cannot be read) leaves `problem` saying
// what, without the path, and returns false; a FIFO or a device is never waited on. `kind`
// names such files in the message ("a content file").
bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, const char* kind,
                     std::string& text, std::string& problem);

}  // namespace furrow
