// libjpeg reports a fatal error by calling error_exit, which must not return.
// Ours long-jumps back to the guarded step that started the work. The steps
// hold only plain data, so the jump skips no destructor, and nothing C++
// throws while libjpeg's frames are on the stack: buffers are made before a
// step starts and handed in as pointers.
#include "imaging/codecs/jpeg_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "imaging/codecs/jpeg_scans.h"
#include "imaging/codecs/picture_file.h"

namespace mq {

namespace {

struct ErrorTrap {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnFatalError(j_common_ptr info) {
    ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// libjpeg only warns when the data ends early or is corrupt and then makes
// up the rest of the picture; such a file is an error here. Other warnings
// (stray bytes between segments, for one) leave a usable picture and stay
// silent.
bool IsCorruptData(int code) {
    switch (code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_MUST_RESYNC:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_NOT_SEQUENTIAL:
            return true;
        default:
            return false;
    }
}

void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && IsCorruptData(info->err->msg_code)) OnFatalError(info);
}

// A progressive file may hold any number of scans, each a pass over the
// whole picture; thousands of empty ones cost minutes. Real files have a
// dozen or so.
constexpr int kMostScans = 500;

void CountScans(j_common_ptr info) {
    const auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number <= kMostScans) return;
    ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(info->err);
    std::snprintf(trap->message, sizeof trap->message, "more than %d scans", kMostScans);
    std::longjmp(trap->jump, 1);
}

jpeg_error_mgr* InstallTrap(ErrorTrap& trap) {
    jpeg_std_error(&trap.mgr);
    trap.mgr.error_exit = OnFatalError;
    trap.mgr.emit_message = OnMessage;
    trap.message[0] = '\0';
    return &trap.mgr;
}

struct Decoder {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    jpeg_progress_mgr scans{};
    Decoder() {
        info.err = InstallTrap(trap);
        scans.progress_monitor = CountScans;
    }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
};

bool IsCmyk(const jpeg_decompress_struct& info) {
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// Guarded step: reads the header and chooses the output colour space.
bool ReadHeader(Decoder& d, std::span<const std::uint8_t> bytes) {
    if (setjmp(d.trap.jump)) return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    d.info.out_color_space = IsCmyk(d.info) ? JCS_CMYK : JCS_EXT_BGR;
    d.info.progress = &d.scans;
    return true;
}

// The 8 x 8 blocks of the frame component `id`; none for an id the frame
// does not declare.
std::uint64_t ComponentBlocks(const jpeg_decompress_struct& info, int id) {
    for (int c = 0; c < info.num_components; ++c)
        if (info.comp_info[c].component_id == id)
            return std::uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    return 0;
}

// The 8 x 8 blocks of all components the frame declares.
std::uint64_t DeclaredBlocks(const jpeg_decompress_struct& info) {
    std::uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += std::uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    return blocks;
}

// What the file's scans hold and cost: their entropy-coded bytes, and the
// blocks the decoder walks, every scan over all blocks of its components.
struct ScanTotals {
    std::uint64_t dataBytes = 0;
    std::uint64_t blockVisits = 0;
    std::size_t scans = 0;
};

ScanTotals SumScans(const jpeg_decompress_struct& info, std::span<const std::uint8_t> file) {
    ScanTotals totals;
    for (const JpegScan& scan : FindJpegScans(file)) {
        totals.dataBytes += scan.dataBytes;
        for (const int id : scan.components) totals.blockVisits += ComponentBlocks(info, id);
        ++totals.scans;
    }
    return totals;
}

// Arithmetic coding can spend far less than a bit on a block (a picture of
// one colour takes a few bytes at any size), so its files have no true floor;
// beyond the first 2^20 blocks they are held to 256 blocks a byte, which any
// photograph's data meets many times over.
constexpr std::uint64_t kFreeBlocks = 1 << 20;
constexpr std::uint64_t kArithmeticBlocksPerByte = 256;
// A scan costs a pass over its blocks even when its data is a few bytes of
// end-of-band runs. Beyond the first 2^26 block passes, a file's scans are
// held to 256 passes a byte of their data; the usual progressive scripts need
// fewer than 25.
constexpr std::uint64_t kFreeBlockVisits = 1 << 26;
constexpr std::uint64_t kBlockVisitsPerByte = 256;

// Huffman coding spends at least one bit on every block, so data of fewer
// bits than blocks cannot hold the picture. Refusing such a file here spares
// decoding a large made-up picture from a few kilobytes of data, however
// large its comments or application segments make it. The decoder's work
// memory is held to what the blocks need (a progressive file keeps 64
// coefficients of two bytes per block).
void CheckRoomForBlocks(jpeg_decompress_struct& info, std::span<const std::uint8_t> file,
                        const std::string& name) {
    const std::uint64_t blocks = DeclaredBlocks(info);
    const ScanTotals totals = SumScans(info, file);
    const std::uint64_t room = info.arith_code ? std::max(kFreeBlocks, kArithmeticBlocksPerByte * totals.dataBytes)
                                               : 8 * totals.dataBytes;
    if (blocks > room)
        ThrowPictureError(name, "broken JPEG: " + std::to_string(totals.dataBytes) +
                                    " bytes cannot hold the declared " + std::to_string(blocks) + " blocks");
    if (totals.blockVisits > std::max(kFreeBlockVisits, kBlockVisitsPerByte * totals.dataBytes))
        ThrowPictureError(name, "broken JPEG: " + std::to_string(totals.dataBytes) + " bytes cannot hold " +
                                    std::to_string(totals.scans) + " scans of the declared " +
                                    std::to_string(blocks) + " blocks");
    info.mem->max_memory_to_use = static_cast<long>(blocks * 128 + (16 << 20));
}

// Files with an Adobe marker store CMYK inverted (255 = no ink), the others
// plainly; either way a channel's light is (255 - ink) x (255 - black).
void CmykRowToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width, bool inverted) {
    auto light = [inverted](std::uint8_t v) { return inverted ? int(v) : 255 - v; };
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const int k = light(cmyk[3]);
        for (int c = 0; c < 3; ++c)
            bgr[2 - c] = static_cast<std::uint8_t>((light(cmyk[c]) * k + 127) / 255);
    }
}

// Guarded step: checks the tables and sets up decoding (a progressive file
// is read whole here), before the caller allocates the picture.
bool StartDecoding(Decoder& d) {
    if (setjmp(d.trap.jump)) return false;
    jpeg_start_decompress(&d.info);
    return true;
}

// The refusal of a file libjpeg found broken, in libjpeg's words.
[[noreturn]] void ThrowBroken(const Decoder& d, const std::string& name) {
    ThrowPictureError(name, std::string("broken JPEG: ") + d.trap.message);
}

// Where decoded rows go: `rows` rows of `stride` bytes from `first`.
struct RowTarget {
    std::uint8_t* first;
    std::size_t stride;
    int rows;
};

// Guarded step: decodes the next rows into the target, colour rows of
// `width` pixels; `cmykRow` holds one CMYK row for files that need it.
bool DecodeRows(Decoder& d, const RowTarget& t, int width, std::uint8_t* cmykRow) {
    if (setjmp(d.trap.jump)) return false;
    for (int y = 0; y < t.rows; ++y) {
        std::uint8_t* target = t.first + static_cast<std::size_t>(y) * t.stride;
        JSAMPROW row = cmykRow ? cmykRow : target;
        jpeg_read_scanlines(&d.info, &row, 1);
        if (cmykRow) CmykRowToBgr(row, target, width, d.info.saw_Adobe_marker);
    }
    return true;
}

// The first eighth of the rows (at least one) is decoded before the picture
// is allocated, into rows of its own that grow with the data, so that data
// that ends or breaks early costs no picture-sized memory. The picture then
// takes those rows and the decoder fills the rest straight in.
Bitmap ReadPicture(Decoder& d, const std::string& name) {
    const int width = static_cast<int>(d.info.output_width);
    const int height = static_cast<int>(d.info.output_height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> cmyk(d.info.out_color_space == JCS_CMYK ? static_cast<std::size_t>(width) * 4 : 0);
    std::uint8_t* cmykRow = cmyk.empty() ? nullptr : cmyk.data();
    constexpr int kRowsAtATime = 16;
    const int bandRows = std::max(1, height / 8);
    std::vector<std::uint8_t> band;
    for (int y = 0; y < bandRows; y += kRowsAtATime) {
        const int rows = std::min(kRowsAtATime, bandRows - y);
        band.resize(band.size() + rows * rowBytes);
        if (!DecodeRows(d, {band.data() + y * rowBytes, rowBytes, rows}, width, cmykRow)) ThrowBroken(d, name);
    }
    Bitmap bmp(width, height);
    for (int y = 0; y < bandRows; ++y) std::memcpy(bmp.row(y), band.data() + y * rowBytes, rowBytes);
    band = {};
    if (!DecodeRows(d, {bmp.row(0) + bandRows * bmp.stride(), bmp.stride(), height - bandRows}, width, cmykRow))
        ThrowBroken(d, name);
    return bmp;
}

struct Encoder {
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    Encoder() { info.err = InstallTrap(trap); }
    ~Encoder() {
        jpeg_destroy_compress(&info);
        std::free(out);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// Guarded step: the whole encoding, into a buffer libjpeg grows.
bool Compress(Encoder& e, const Bitmap& bmp, int quality, int dpi) {
    if (setjmp(e.trap.jump)) return false;
    jpeg_create_compress(&e.info);
    jpeg_mem_dest(&e.info, &e.out, &e.size);
    e.info.image_width = static_cast<JDIMENSION>(bmp.width());
    e.info.image_height = static_cast<JDIMENSION>(bmp.height());
    e.info.input_components = 3;
    e.info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&e.info);
    jpeg_set_quality(&e.info, quality, TRUE);
    if (dpi > 0) {
        e.info.density_unit = 1;
        e.info.X_density = e.info.Y_density = static_cast<UINT16>(dpi);
    }
    jpeg_start_compress(&e.info, TRUE);
    while (e.info.next_scanline < e.info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(bmp.row(static_cast<int>(e.info.next_scanline)));
        jpeg_write_scanlines(&e.info, &row, 1);
    }
    jpeg_finish_compress(&e.info);
    return true;
}

}  // namespace

Bitmap DecodeJpeg(std::span<const std::uint8_t> bytes, const std::string& name,
                  const PictureLimits& limits) {
    Decoder d;
    if (!ReadHeader(d, bytes)) ThrowBroken(d, name);
    CheckDeclaredSize(d.info.image_width, d.info.image_height, name, limits);
    CheckRoomForBlocks(d.info, bytes, name);
    if (!StartDecoding(d)) ThrowBroken(d, name);
    return ReadPicture(d, name);
}

void CheckJpegEncodable(const Bitmap& bmp) {
    if (bmp.width() > JPEG_MAX_DIMENSION || bmp.height() > JPEG_MAX_DIMENSION)
        throw PictureError("cannot encode JPEG: a side longer than " + std::to_string(JPEG_MAX_DIMENSION) +
                           " pixels");
}

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bmp, int quality, std::optional<int> dpi) {
    if (quality < 1 || quality > 100)
        throw PictureError("JPEG quality must be 1..100, not " + std::to_string(quality));
    if (dpi && (*dpi < 1 || *dpi > 65535))
        throw PictureError("JPEG density must be 1..65535 dpi, not " + std::to_string(*dpi));
    Encoder e;
    if (!Compress(e, bmp, quality, dpi.value_or(0)))
        throw PictureError(std::string("cannot encode JPEG: ") + e.trap.message);
    return std::vector<std::uint8_t>(e.out, e.out + e.size);
}

}  // namespace mq
