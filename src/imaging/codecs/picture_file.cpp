#include "imaging/codecs/picture_file.h"

#include "imaging/codecs/bmp_codec.h"
#include "imaging/codecs/file_io.h"
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/png_codec.h"

namespace mq {

Bitmap DecodePicture(std::span<const std::uint8_t> bytes, const std::string& name) {
    switch (SniffPictureFormat(bytes)) {
    case PictureFormat::Jpeg:
        return DecodeJpeg(bytes, name);
    case PictureFormat::Png:
        return DecodePng(bytes, name);
    case PictureFormat::Bmp:
        return DecodeBmp(bytes, name);
    case PictureFormat::Gif:
        ThrowPictureError(name, "GIF pictures cannot be opened here", PictureRefusal::GifPicture);
    case PictureFormat::Unknown:
        break;
    }
    ThrowPictureError(name, "Unrecognized file format!", PictureRefusal::UnrecognizedFormat);
}

std::vector<std::uint8_t> EncodePicture(const Bitmap& bmp, PictureFormat format,
                                        const PictureWriteOptions& options) {
    if (bmp.empty())
        throw PictureError("an empty picture (" + std::to_string(bmp.width()) + " x " +
                           std::to_string(bmp.height()) + ") cannot be saved");
    switch (format) {
    case PictureFormat::Jpeg:
        return EncodeJpeg(bmp, options.jpegQuality, options.jpegDpi);
    case PictureFormat::Png:
        return EncodePng(bmp);
    case PictureFormat::Bmp:
        return EncodeBmp(bmp);
    case PictureFormat::Gif:
    case PictureFormat::Unknown:
        break;
    }
    throw PictureError("pictures are saved as JPEG, PNG or BMP only");
}

Bitmap ReadPictureFile(const std::string& path) {
    return DecodePicture(ReadWholeFile(path), path);
}

void WritePictureFile(const std::string& path, const Bitmap& bmp,
                      const PictureWriteOptions& options) {
    const PictureFormat format = FormatFromExtension(path);
    if (format == PictureFormat::Unknown)
        ThrowPictureError(path, "cannot tell the format to save: use .jpg, .jpeg, .png or .bmp");
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodePicture(bmp, format, options);
    } catch (const PictureError& e) {
        ThrowPictureError(path, e.what());
    }
    ReplaceFile(path, bytes);
}

}  // namespace mq
