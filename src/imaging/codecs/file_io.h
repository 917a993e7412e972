// Whole-file reading and safe replacing for the picture files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mq {

// Reads every byte of a regular file, opened read-only. Throws PictureError
// naming the file and the reason.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// Writes `bytes` to a temporary file in the same folder, flushes it to disk
// and renames it over `path`, so that a failure at any point leaves an
// existing file as it was. An existing file's permissions are kept. Throws
// PictureError naming the file and the reason.
void ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace mq
