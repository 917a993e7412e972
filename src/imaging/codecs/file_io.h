// Whole-file reading and safe replacing for the picture files.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace mq {

// Reads every byte of a regular file of at most `maxBytes`, opened read-only
// and without waiting: a FIFO or a device is refused at once. A file that
// grows while it is read is read to its end. Throws PictureError naming the
// file and the reason.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path,
                                        std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());

// Writes `bytes` to a temporary file in the same folder (TemporaryFile),
// flushes it to disk and renames it over `path`, then flushes the folder, so
// that a failure at any point leaves an existing file as it was. An existing
// file's permissions are kept. Throws PictureError naming the file and the
// reason.
void ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// ReplaceFile without throwing: 0 when the file was replaced, else the errno
// of the step that failed.
int TryReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace mq
