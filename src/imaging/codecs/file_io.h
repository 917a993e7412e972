// Whole-file reading and safe replacing for the picture files.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace mq {

// Reads every byte of a regular file of at most `maxBytes`, opened read-only
// and without waiting: a FIFO or a device is refused at once. A file that
// grows while it is read is read to its end. Throws PictureError naming the
// file and the reason.
// A file too large for the memory free is refused naming it, too.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path,
                                        std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());

// Reads a regular file of at most `maxBytes` as ReadWholeFile does, but in
// parts of at most `partBytes` handed to `take` in order with the size the
// file had when it was opened, so that its bytes go where they belong
// without the whole file held at once. Stops when `take` returns false;
// false then, else true.
using PartTaker = std::function<bool(std::span<const std::uint8_t> part, std::uint64_t fileBytes)>;
bool ReadFileInParts(const std::string& path, std::uint64_t maxBytes, std::size_t partBytes, const PartTaker& take);

// Looks at a file's first bytes (fewer when the file is shorter) and throws
// to refuse it before the rest is read.
using HeadCheck = std::function<void(std::span<const std::uint8_t> head)>;

// ReadWholeFile that first reads `headSize` bytes and hands them to `check`,
// so that a file refused by its first bytes costs no more than those.
std::vector<std::uint8_t> ReadCheckedFile(const std::string& path, std::size_t headSize,
                                          const HeadCheck& check);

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
