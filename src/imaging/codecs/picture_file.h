// Reading and writing picture files: JPEG, PNG and BMP.
//
// Every reader checks the size the file declares against the working-picture
// limits before it allocates anything; a file that is not a picture, is
// truncated or is too large raises PictureError naming the file and the
// reason. A file that is read is never changed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "imaging/picture.h"

namespace mq {

// What a refusal is about, where a window words it in its own language: a
// file in none of the formats the program reads, or a GIF picture. Every
// other refusal is told as its reader words it.
enum class PictureRefusal { Other, UnrecognizedFormat, GifPicture };

class PictureError : public std::runtime_error {
public:
    explicit PictureError(const std::string& what, PictureRefusal refusal = PictureRefusal::Other)
        : std::runtime_error(what), refusal_(refusal) {}
    PictureRefusal refusal() const { return refusal_; }

private:
    PictureRefusal refusal_;
};

enum class PictureFormat { Unknown, Bmp, Gif, Png, Jpeg };

// The format a file's first bytes announce.
PictureFormat SniffPictureFormat(std::span<const std::uint8_t> head);

// The format a file name's extension names (.jpg/.jpeg, .png, .bmp), any case.
PictureFormat FormatFromExtension(const std::string& path);
// The format a picture saved as `path` is written in; a name of no such
// extension is refused, naming it.
PictureFormat SavedFormatOf(const std::string& path);

struct PictureWriteOptions {
    int jpegQuality = 95;
    // The JFIF density in dots per inch; none leaves the encoder's default.
    std::optional<int> jpegDpi;
};

// Decodes a picture held in memory; `name` only labels error messages.
Bitmap DecodePicture(std::span<const std::uint8_t> bytes, const std::string& name);
std::vector<std::uint8_t> EncodePicture(const Bitmap& bmp, PictureFormat format,
                                        const PictureWriteOptions& options = {});

// Reads a file by the format its content announces.
Bitmap ReadPictureFile(const std::string& path);
// The bytes of a file that must hold a picture of `format`: a file whose
// first bytes announce anything else is refused by them, naming it, before
// the rest is read.
std::vector<std::uint8_t> ReadPictureBytes(const std::string& path, PictureFormat format);
// Writes by the extension of `path`, through a temporary file and a rename,
// so a failed write leaves any earlier file as it was.
void WritePictureFile(const std::string& path, const Bitmap& bmp,
                      const PictureWriteOptions& options = {});

}  // namespace mq
