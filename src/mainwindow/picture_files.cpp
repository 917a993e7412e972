/*
 * Moves pictures between files, URLs, Qt images and the program's 24-bit Bitmap. Paths become
 * local 8-bit names for the codec layer, and saving picks the format from the save dialog's filter
 * index. Downloads sniff their first bytes to send GIF through Qt's reader and everything else
 * through DecodePicture. Failures are thrown as picture errors naming the file or URL.
 */
#include "mainwindow/picture_files.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "imaging/codecs/decode_checks.h"
#include "imaging/codecs/file_io.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/codecs/png_codec.h"
#include "mainwindow/save_names.h"

namespace mq {
namespace {

std::span<const std::uint8_t> Bytes(const QByteArray& data) {
    // The span views the array's bytes and is valid only while that QByteArray lives unchanged.
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

// GIF goes through Qt's reader, its declared size checked before decoding.
Bitmap DecodeGif(const QByteArray& data, const std::string& name) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "gif");
    // The header's size is checked before read() decodes any pixels. When the reader cannot tell
    // the size, only BitmapFromImage's check of the decoded frame applies.
    const QSize declared = reader.size();
    if (declared.isValid()) CheckDeclaredSize(declared.width(), declared.height(), name, {});
    // Only the first frame read is kept.
    const QImage frame = reader.read();
    if (frame.isNull()) ThrowPictureError(name, "broken GIF: " + reader.errorString().toStdString());
    return BitmapFromImage(frame, name);
}

}  // namespace

// encodeName gives the path in the platform's local 8-bit file-name encoding.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool LoaderAccepts(const QString& path) {
    return FormatFromExtension(LocalPath(path)) != PictureFormat::Unknown;
}

bool HasJpegExtension(const QString& path) {
    return FormatFromExtension(LocalPath(path)) == PictureFormat::Jpeg;
}

Bitmap LoadPictureFile(const QString& path) { return ReadPictureFile(LocalPath(path)); }

void SaveResultPicture(const QString& path, const Bitmap& picture, int filterIndex, int dpi) {
    // Any filter index other than the JPEG or PNG one saves BMP.
    const PictureFormat format = filterIndex == kSaveJpeg  ? PictureFormat::Jpeg
                                 : filterIndex == kSavePng ? PictureFormat::Png
                                                           : PictureFormat::Bmp;
    const std::string file = LocalPath(path);
    std::vector<std::uint8_t> bytes;
    try {
        // JPEG is written at quality 95 with the given dpi. Encoding finishes before ReplaceFile,
        // so an encoding error leaves the existing file as it was and is rethrown with the file's
        // name.
        bytes = EncodePicture(picture, format, {.jpegQuality = 95, .jpegDpi = dpi});
    } catch (const PictureError& error) {
        ThrowPictureError(file, error.what());
    }
    ReplaceFile(file, bytes);
}

Bitmap BitmapFromImage(const QImage& image, const std::string& name) {
    CheckDeclaredSize(image.width(), image.height(), name, {});
    // Converting to ARGB32 reads every source format as one QRgb per pixel. Alpha is then
    // flattened onto white and stored in B G R order.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Bitmap picture(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* out = picture.row(y);
        for (int x = 0; x < argb.width(); ++x, out += 3) {
            const int a = qAlpha(in[x]);
            out[0] = OntoWhite(qBlue(in[x]), a);
            out[1] = OntoWhite(qGreen(in[x]), a);
            out[2] = OntoWhite(qRed(in[x]), a);
        }
    }
    return picture;
}

QImage ImageFromBitmap(const Bitmap& picture) {
    // This QImage wraps the bitmap's bytes without copying them. copy() gives the result its own
    // pixels, so it outlives picture.
    const QImage view(picture.bits(), picture.width(), picture.height(),
                      static_cast<qsizetype>(picture.stride()), QImage::Format_BGR888);
    return view.copy();
}

Bitmap DownloadImage(const QString& url, const FetchLimits& limits) {
    const QByteArray data = FetchUrl(url, limits);
    const std::string name = url.toStdString();
    const std::span<const std::uint8_t> bytes = Bytes(data);
    // At most the first five bytes go to the sniffer, fewer when the download is shorter.
    switch (SniffPictureFormat(bytes.first(std::min<std::size_t>(bytes.size(), 5)))) {
    case PictureFormat::Gif:
        return DecodeGif(data, name);
    case PictureFormat::Unknown:
        ThrowPictureError(name, "Unrecognized file format!");
    default:
        return DecodePicture(bytes, name);
    }
}

}  // namespace mq
