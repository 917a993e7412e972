#include "imaging/codecs/picture_file.h"

namespace mq {

// Placeholder until the codecs land.
PictureFormat SniffPictureFormat(std::span<const std::uint8_t>) { return PictureFormat::Unknown; }
PictureFormat FormatFromExtension(const std::string&) { return PictureFormat::Unknown; }
Bitmap DecodePicture(std::span<const std::uint8_t>, const std::string& name) {
    throw PictureError(name + ": no codecs yet");
}
std::vector<std::uint8_t> EncodePicture(const Bitmap&, PictureFormat, const PictureWriteOptions&) {
    throw PictureError("no codecs yet");
}
Bitmap ReadPictureFile(const std::string& path) { throw PictureError(path + ": no codecs yet"); }
void WritePictureFile(const std::string& path, const Bitmap&, const PictureWriteOptions&) {
    throw PictureError(path + ": no codecs yet");
}

}  // namespace mq
