// The scans of a JPEG file as its markers lay them out, found without
// decoding: what a file can hold is told by its entropy-coded bytes, not by
// its comments, application segments or bytes after its end marker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mq {

struct JpegScan {
    // The ids of the frame components the scan codes.
    std::vector<int> components;
    // Its entropy-coded bytes, a stuffed 0xFF 0x00 counted once, restart
    // markers not at all.
    std::size_t dataBytes = 0;
};

// Every scan from the start of the file to its end marker (or its end).
std::vector<JpegScan> FindJpegScans(std::span<const std::uint8_t> file);

}  // namespace mq
