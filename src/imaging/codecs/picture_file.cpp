/*
 * Routes picture bytes to the JPEG, PNG or BMP codec: by what the first bytes announce when
 * reading, and by the file name's extension when writing. Every read passes through
 * ReadableFormat, which refuses GIF and unrecognized content with a typed refusal. The file
 * readers check the first four bytes before the rest of the file is read. Writing encodes the
 * whole picture in memory before ReplaceFile touches the path, and an encoder's PictureError is
 * rethrown naming the path.
 */
#include "imaging/codecs/picture_file.h"

#include "imaging/codecs/bmp_codec.h"
#include "imaging/codecs/file_io.h"
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/png_codec.h"

namespace mq {

namespace {

// The most bytes SniffPictureFormat looks at.
constexpr std::size_t kSignatureBytes = 4;

// The format a file's first bytes announce, among those read here; any
// other file is refused by name.
PictureFormat ReadableFormat(std::span<const std::uint8_t> head, const std::string& name) {
    const PictureFormat format = SniffPictureFormat(head);
    if (format == PictureFormat::Gif)
        ThrowPictureError(name, "GIF pictures cannot be opened here", PictureRefusal::GifPicture);
    if (format == PictureFormat::Unknown)
        ThrowPictureError(name, "Unrecognized file format!", PictureRefusal::UnrecognizedFormat);
    return format;
}

}  // namespace

Bitmap DecodePicture(std::span<const std::uint8_t> bytes, const std::string& name) {
    switch (ReadableFormat(bytes, name)) {
    case PictureFormat::Jpeg:
        return DecodeJpeg(bytes, name);
    case PictureFormat::Png:
        return DecodePng(bytes, name);
    default:  // BMP, the one other format ReadableFormat gives
        return DecodeBmp(bytes, name);
    }
}

std::vector<std::uint8_t> EncodePicture(const Bitmap& bmp, PictureFormat format,
                                        const PictureWriteOptions& options) {
    // An empty bitmap is refused before any encoder runs; the message gives its size, for example
    // "0 x 480".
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
    // GIF and Unknown break out of the switch and end here, as would any value outside the enum.
    throw PictureError("pictures are saved as JPEG, PNG or BMP only");
}

std::vector<std::uint8_t> ReadPictureBytes(const std::string& path, PictureFormat format) {
    const auto check = [&path, format](std::span<const std::uint8_t> head) {
        // The content must announce exactly the requested format, so a PNG asked for as JPEG is
        // refused as unrecognized. GIF and unknown heads are refused inside ReadableFormat first,
        // each with its own refusal.
        if (ReadableFormat(head, path) != format)
            ThrowPictureError(path, "Unrecognized file format!", PictureRefusal::UnrecognizedFormat);
    };
    return ReadCheckedFile(path, kSignatureBytes, check);
}

Bitmap ReadPictureFile(const std::string& path) {
    // A file that is no picture is refused by its first bytes, not read whole.
    const auto check = [&path](std::span<const std::uint8_t> head) { ReadableFormat(head, path); };
    return DecodePicture(ReadCheckedFile(path, kSignatureBytes, check), path);
}

PictureFormat SavedFormatOf(const std::string& path) {
    const PictureFormat format = FormatFromExtension(path);
    if (format == PictureFormat::Unknown)
        ThrowPictureError(path, "cannot tell the format to save: use .jpg, .jpeg, .png or .bmp");
    return format;
}

void WritePictureFile(const std::string& path, const Bitmap& bmp,
                      const PictureWriteOptions& options) {
    const PictureFormat format = SavedFormatOf(path);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodePicture(bmp, format, options);
    } catch (const PictureError& e) {
        // The encoder's message names no file, so it is rethrown naming the path; nothing has been
        // written yet.
        ThrowPictureError(path, e.what());
    }
    // Reached only with fully encoded bytes, so a failed encoding leaves any existing file alone.
    ReplaceFile(path, bytes);
}

}  // namespace mq
