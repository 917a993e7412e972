#include "imaging/codecs/jpeg_scans.h"

#include <cstring>

namespace mq {

namespace {

constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;

bool IsRestart(std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Markers that stand alone, without a length: the restarts, the start of
// the image and the temporary marker.
bool StandsAlone(std::uint8_t marker) { return IsRestart(marker) || marker == 0xD8 || marker == 0x01; }

// Counts the entropy-coded bytes from `at` and returns where the marker that
// ends them starts (the file's size when none does).
std::size_t SkipEntropyData(std::span<const std::uint8_t> file, std::size_t at, std::size_t& bytes) {
    while (at < file.size()) {
        const void* ff = std::memchr(file.data() + at, 0xFF, file.size() - at);
        const std::size_t next = ff ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - file.data())
                                    : file.size();
        bytes += next - at;  // the bytes up to the next 0xFF are all data
        at = next;
        if (at == file.size()) break;
        if (at + 1 < file.size() && file[at + 1] == 0x00) {
            ++bytes, at += 2;
        } else if (at + 1 < file.size() && IsRestart(file[at + 1])) {
            at += 2;
        } else {
            return at;
        }
    }
    return at;
}

// The components a start-of-scan segment of `length` bytes at `at` names.
std::vector<int> ScanComponents(std::span<const std::uint8_t> file, std::size_t at, std::size_t length) {
    std::vector<int> ids;
    if (length < 3) return ids;
    const std::size_t count = file[at + 4];
    for (std::size_t i = 0; i < count && 3 + 2 * i < length; ++i) ids.push_back(file[at + 5 + 2 * i]);
    return ids;
}

}  // namespace

std::vector<JpegScan> FindJpegScans(std::span<const std::uint8_t> file) {
    std::vector<JpegScan> scans;
    std::size_t at = 2;
    while (at + 1 < file.size()) {
        if (file[at] != 0xFF || file[at + 1] == 0xFF) {  // stray bytes and fill bytes
            ++at;
            continue;
        }
        const std::uint8_t marker = file[at + 1];
        if (marker == kEndOfImage) break;
        if (StandsAlone(marker)) {
            at += 2;
            continue;
        }
        if (at + 4 > file.size()) break;
        const std::size_t length = std::size_t(file[at + 2]) << 8 | file[at + 3];
        if (length < 2 || length > file.size() - at - 2) break;
        const std::size_t next = at + 2 + length;
        if (marker != kStartOfScan) {
            at = next;
            continue;
        }
        JpegScan scan{ScanComponents(file, at, length), 0};
        at = SkipEntropyData(file, next, scan.dataBytes);
        scans.push_back(std::move(scan));
    }
    return scans;
}

}  // namespace mq
