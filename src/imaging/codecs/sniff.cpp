// Telling formats apart by their first bytes, and by a file name's extension.
#include <algorithm>
#include <cctype>

#include "imaging/codecs/picture_file.h"

namespace mq {

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view sig) {
    // A head shorter than the offset plus the signature cannot match. A two-byte file can
    // therefore only be BMP or JPEG, never PNG, which needs bytes 1 to 3.
    if (bytes.size() < offset + sig.size()) return false;
    return std::equal(sig.begin(), sig.end(), bytes.begin() + offset,
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

}  // namespace

PictureFormat SniffPictureFormat(std::span<const std::uint8_t> head) {
    if (StartsWith(head, 0, "BM")) return PictureFormat::Bmp;
    if (StartsWith(head, 0, "GIF")) return PictureFormat::Gif;
    // PNG is matched from offset 1, skipping the first byte, so any byte followed by "PNG" counts.
    // Four bytes is the most any check needs.
    if (StartsWith(head, 1, "PNG")) return PictureFormat::Png;
    if (StartsWith(head, 0, "\xFF\xD8")) return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

PictureFormat FormatFromExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot that lies only in a folder name, as in "a.b/c", gives no extension. A name ending in a
    // dot yields "." and so Unknown.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return PictureFormat::Unknown;
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".jpg" || ext == ".jpeg") return PictureFormat::Jpeg;
    if (ext == ".png") return PictureFormat::Png;
    if (ext == ".bmp") return PictureFormat::Bmp;
    return PictureFormat::Unknown;
}

}  // namespace mq
