// libpng reports a fatal error through our error callback, which records the
// message and long-jumps back to the guarded step that started the work. The
// steps hold only plain data, so the jump skips no destructor, and nothing
// C++ throws while libpng's frames are on the stack: buffers are made before
// a step starts and handed in as pointers.
#include "imaging/codecs/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "imaging/codecs/picture_file.h"

namespace mq {

namespace {

constexpr std::size_t kMessageSize = 200;

struct Trap {
    char message[kMessageSize] = "";
};

void OnError(png_structp png, png_const_charp message) {
    Trap* trap = static_cast<Trap*>(png_get_error_ptr(png));
    std::strncpy(trap->message, message ? message : "unknown error", kMessageSize - 1);
    png_longjmp(png, 1);
}

// Warnings (a damaged text chunk, say) leave a usable picture.
void OnWarning(png_structp, png_const_charp) {}

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
};

void ReadBytes(png_structp png, png_bytep out, std::size_t count) {
    Source* src = static_cast<Source*>(png_get_io_ptr(png));
    if (count > src->size - src->pos) png_error(png, "truncated file");
    std::memcpy(out, src->data + src->pos, count);
    src->pos += count;
}

struct Reader {
    Trap trap;
    Source source;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int passes = 1;
    explicit Reader(std::span<const std::uint8_t> bytes) : source{bytes.data(), bytes.size()} {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &trap, OnError, OnWarning);
        if (png) info = png_create_info_struct(png);
        if (!png || !info) throw std::bad_alloc();
    }
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
};

// Guarded step: reads the chunks before the pixels, so the size is known.
bool ReadInfo(Reader& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r.source, ReadBytes);
    // Only the header, palette, transparency and image data are read; every
    // other chunk is skipped unread, so that text chunks, which libpng would
    // inflate (up to 8 MB each) and keep, cost no more than their bytes.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(r.png, r.info);
    return true;
}

// Guarded step: asks libpng for 8-bit blue-green-red rows, with alpha where
// the file has transparency, or always (opaque where the file has none).
bool ChooseTransforms(Reader& r, bool alwaysAlpha) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    const int colorType = png_get_color_type(r.png, r.info);
    png_set_scale_16(r.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) {
        png_set_expand_gray_1_2_4_to_8(r.png);
        png_set_gray_to_rgb(r.png);
    }
    if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
    if (alwaysAlpha) png_set_add_alpha(r.png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(r.png);
    r.passes = png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    return true;
}

void FlattenRow(const std::uint8_t* bgra, std::uint8_t* bgr, int width) {
    for (int x = 0; x < width; ++x, bgra += 4, bgr += 3)
        for (int c = 0; c < 3; ++c) bgr[c] = OntoWhite(bgra[c], bgra[3]);
}

// Where libpng puts the rows: straight into the picture, or, for rows with
// alpha, into `alpha` (one row, or every row when the file is interlaced,
// since later passes fill in the earlier rows). Both are unwritten until
// the rows come.
struct RowTarget {
    Bitmap* bmp;
    std::uint8_t* alpha;
    std::size_t alphaStride;
};

// Guarded step: every pass of every row; a row's padding is made white
// with its last pass, as a new picture's is.
bool ReadRows(Reader& r, const RowTarget& t) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    const int width = t.bmp->width();
    for (int pass = 0; pass < r.passes; ++pass) {
        for (int y = 0; y < t.bmp->height(); ++y) {
            std::uint8_t* row = t.alpha ? t.alpha + static_cast<std::size_t>(y) * t.alphaStride
                                        : t.bmp->row(y);
            png_read_row(r.png, row, nullptr);
            if (pass < r.passes - 1) continue;
            if (t.alpha) FlattenRow(row, t.bmp->row(y), width);
            t.bmp->whitenPadding(y);
        }
    }
    return true;
}

// Guarded step: every pass of every row, straight into the brush picture.
bool ReadBrushRows(Reader& r, BrushBitmap& brush) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    for (int pass = 0; pass < r.passes; ++pass)
        for (int y = 0; y < brush.height(); ++y) png_read_row(r.png, brush.row(y), nullptr);
    return true;
}

// Calls `use` with the data of every image data chunk in file order. The
// walk stops at the first chunk that does not fit in the file.
template <typename Use>
void ForEachImageDataChunk(std::span<const std::uint8_t> file, Use use) {
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = std::size_t(file[at]) << 24 | std::size_t(file[at + 1]) << 16 |
                                   std::size_t(file[at + 2]) << 8 | file[at + 3];
        if (length > file.size() - at - 12) break;
        if (std::memcmp(file.data() + at + 4, "IDAT", 4) == 0 && !use(file.subspan(at + 8, length))) return;
        at += 12 + length;
    }
}

// The bytes of all image data chunks: only they hold pixels, so other
// chunks (a large private one, say) cannot make room for a declared size.
std::size_t ImageDataBytes(std::span<const std::uint8_t> file) {
    std::size_t total = 0;
    ForEachImageDataChunk(file, [&total](std::span<const std::uint8_t> data) {
        total += data.size();
        return true;
    });
    return total;
}

// Deflate packs at most 1032 bytes into one (258 repeated bytes in two
// bits), so image data smaller than its rows' bytes / 1032 is surely cut
// short. Refusing it here spares allocating a large picture for a tiny file.
void CheckRoomForPixels(std::size_t rowBytes, std::size_t rows, std::span<const std::uint8_t> file,
                        const std::string& name) {
    constexpr std::size_t kMostDeflateRatio = 1032;
    const std::size_t data = ImageDataBytes(file);
    if (rowBytes * rows / kMostDeflateRatio > data)
        ThrowPictureError(name, "broken PNG: truncated file (" + std::to_string(data) +
                                    " bytes of image data cannot hold the declared pixels)");
}

[[noreturn]] void Broken(const std::string& name, const Reader& r) {
    ThrowPictureError(name, std::string("broken PNG: ") + r.trap.message);
}

struct DeclaredSize {
    int width, height;
};

// Reads the header, refuses a declared size beyond the limits or beyond
// what the file can hold, and sets the decoding up (`keepAlpha` for brush
// pictures, which keep their alpha channel).
DeclaredSize ReadCheckedHeader(Reader& r, std::span<const std::uint8_t> file, const std::string& name,
                               const PictureLimits& limits, bool keepAlpha) {
    if (!ReadInfo(r)) Broken(name, r);
    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    CheckDeclaredSize(width, height, name, limits);
    const std::size_t rowBytes = png_get_rowbytes(r.png, r.info);
    CheckRoomForPixels(rowBytes, height, file, name);
    if (!ChooseTransforms(r, keepAlpha)) Broken(name, r);
    return {static_cast<int>(width), static_cast<int>(height)};
}

struct Writer {
    Trap trap;
    std::vector<std::uint8_t> out;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Writer() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &trap, OnError, OnWarning);
        if (png) info = png_create_info_struct(png);
        if (!png || !info) throw std::bad_alloc();
    }
    ~Writer() { png_destroy_write_struct(&png, &info); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
};

void WriteBytes(png_structp png, png_bytep data, std::size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->insert(out->end(), data, data + count);
    } catch (...) {
        grown = false;
    }
    if (!grown) png_error(png, "not enough memory");
}

void FlushNothing(png_structp) {}

// Guarded step: the whole encoding; `rgba` holds one row.
bool Compress(Writer& w, const Bitmap& bmp, std::uint8_t* rgba) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, &w.out, WriteBytes, FlushNothing);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(bmp.width()),
                 static_cast<png_uint_32>(bmp.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(w.png, 3);
    // Every row filtered against the row above: on photographs and on the
    // effects' pictures the files are within a few percent of trying all
    // five filters on every row, and written a quarter to a third faster.
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(w.png, w.info);
    png_set_bgr(w.png);
    for (int y = 0; y < bmp.height(); ++y) {
        const std::uint8_t* src = bmp.row(y);
        for (int x = 0; x < bmp.width(); ++x, src += 3) {
            std::memcpy(rgba + 4 * x, src, 3);
            rgba[4 * x + 3] = 255;
        }
        png_write_row(w.png, rgba);
    }
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

Bitmap DecodePng(std::span<const std::uint8_t> bytes, const std::string& name,
                 const PictureLimits& limits) {
    Reader r(bytes);
    const DeclaredSize size = ReadCheckedHeader(r, bytes, name, limits, false);
    // The rows take memory as they inflate: data that end early (empty
    // deflate blocks pass the floor above without holding a pixel) are
    // refused having taken it only for the rows they held.
    Bitmap bmp = Bitmap::Unwritten(size.width, size.height);
    const int channels = png_get_channels(r.png, r.info);
    if (png_get_bit_depth(r.png, r.info) != 8 || (channels != 3 && channels != 4))
        ThrowPictureError(name, "unsupported PNG layout");
    const bool hasAlpha = channels == 4;
    const std::size_t alphaStride = static_cast<std::size_t>(bmp.width()) * 4;
    const auto alphaRows = std::make_unique_for_overwrite<std::uint8_t[]>(
        hasAlpha ? alphaStride * (r.passes > 1 ? static_cast<std::size_t>(bmp.height()) : 1) : 0);
    if (!ReadRows(r, {&bmp, hasAlpha ? alphaRows.get() : nullptr, r.passes > 1 ? alphaStride : 0}))
        Broken(name, r);
    return bmp;
}

BrushBitmap DecodePngBrush(std::span<const std::uint8_t> bytes, const std::string& name,
                           const PictureLimits& limits) {
    Reader r(bytes);
    const DeclaredSize size = ReadCheckedHeader(r, bytes, name, limits, true);
    if (png_get_bit_depth(r.png, r.info) != 8 || png_get_channels(r.png, r.info) != 4)
        ThrowPictureError(name, "unsupported PNG layout");
    BrushBitmap brush = BrushBitmap::Unwritten(size.width, size.height);  // rows of four bytes: no padding
    if (!ReadBrushRows(r, brush)) Broken(name, r);
    return brush;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bmp) {
    Writer w;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(bmp.width()) * 4);
    if (!Compress(w, bmp, rgba.data()))
        throw PictureError(std::string("cannot encode PNG: ") + w.trap.message);
    return std::move(w.out);
}

}  // namespace mq
