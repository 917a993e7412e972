// Picture files shaped to cost far more than their bytes: a large declared
// size over data that cannot fill it, padded out with comments, text chunks,
// empty deflate blocks or empty scans. Shared by the codec tests and the fuzz
// seeds.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/codec_fixtures.h"

namespace mq::test {

// ---- PNG -----------------------------------------------------------------

// One chunk: its length, type, data and CRC.
inline std::vector<std::uint8_t> PngChunk(const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> chunk(12 + data.size(), 0);
    PutBe(chunk, 0, static_cast<std::uint32_t>(data.size()), 4);
    std::memcpy(chunk.data() + 4, type, 4);
    if (!data.empty()) std::memcpy(chunk.data() + 8, data.data(), data.size());
    const auto crc = crc32(0, chunk.data() + 4, static_cast<uInt>(4 + data.size()));
    PutBe(chunk, 8 + data.size(), static_cast<std::uint32_t>(crc), 4);
    return chunk;
}

// `file` with `chunks` put right after its header chunk.
inline std::vector<std::uint8_t> WithPngChunksAfterHeader(std::vector<std::uint8_t> file,
                                                          const std::vector<std::uint8_t>& chunks) {
    file.insert(file.begin() + 33, chunks.begin(), chunks.end());
    return file;
}

inline std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9);
    out.resize(size);
    return out;
}

// `count` compressed text chunks, zTXt and iTXt in turn, each inflating to
// `inflated` bytes.
inline std::vector<std::uint8_t> CompressedTextChunks(int count, std::size_t inflated) {
    const std::vector<std::uint8_t> text = Deflated(std::vector<std::uint8_t>(inflated, 'a'));
    std::vector<std::uint8_t> ztxt = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    std::vector<std::uint8_t> itxt = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 1, 0, 0, 0};
    ztxt.insert(ztxt.end(), text.begin(), text.end());
    itxt.insert(itxt.end(), text.begin(), text.end());
    std::vector<std::uint8_t> chunks;
    for (int i = 0; i < count; ++i) {
        const std::vector<std::uint8_t> chunk = PngChunk(i % 2 ? "iTXt" : "zTXt", i % 2 ? itxt : ztxt);
        chunks.insert(chunks.end(), chunk.begin(), chunk.end());
    }
    return chunks;
}

// A grey 8-bit PNG of `width` x `height` whose image data is a zlib stream
// of `blocks` empty stored blocks and no pixels at all.
inline std::vector<std::uint8_t> PngOfEmptyDeflateBlocks(std::uint32_t width, std::uint32_t height,
                                                         std::size_t blocks) {
    std::vector<std::uint8_t> header(13, 0);
    PutBe(header, 0, width, 4);
    PutBe(header, 4, height, 4);
    header[8] = 8;  // bit depth; colour type 0, grey
    std::vector<std::uint8_t> stream = {0x78, 0x01};
    for (std::size_t i = 0; i < blocks; ++i) stream.insert(stream.end(), {0x00, 0x00, 0x00, 0xFF, 0xFF});
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto& chunk : {PngChunk("IHDR", header), PngChunk("IDAT", stream), PngChunk("IEND", {})})
        file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

// ---- JPEG ----------------------------------------------------------------

// `file` declaring `width` x `height` in its frame header, whatever kind of
// frame it is.
inline std::vector<std::uint8_t> JpegDeclaring(std::vector<std::uint8_t> file, int width, int height) {
    for (std::size_t at = 2; at + 9 < file.size(); ++at) {
        const std::uint8_t m = file[at + 1];
        if (file[at] == 0xFF && m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            PutBe(file, at + 5, static_cast<std::uint32_t>(height), 2);
            PutBe(file, at + 7, static_cast<std::uint32_t>(width), 2);
            break;
        }
    }
    return file;
}

// `file` with comment segments of `bytes` bytes in all after its start marker.
inline std::vector<std::uint8_t> WithJpegComments(std::vector<std::uint8_t> file, std::size_t bytes) {
    std::vector<std::uint8_t> comments;
    for (std::size_t left = bytes; left > 0;) {
        const std::size_t n = std::min<std::size_t>(left, 65533);
        comments.insert(comments.end(), {0xFF, 0xFE, static_cast<std::uint8_t>((n + 2) >> 8),
                                         static_cast<std::uint8_t>((n + 2) & 0xFF)});
        comments.insert(comments.end(), n, 'c');
        left -= n;
    }
    file.insert(file.begin() + 2, comments.begin(), comments.end());
    return file;
}

// A grey 16 x 16 picture in an arithmetic-coded file (of a few dozen bytes of
// data) declaring `width` x `height`.
inline std::vector<std::uint8_t> ArithmeticJpegDeclaring(int width, int height) {
    std::vector<std::uint8_t> samples(16 * 16);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint8_t>(i * 7);
    return JpegDeclaring(MakeJpeg(16, 16, JpegInk::Grey, samples, false, nullptr, true), width, height);
}

// A grey progressive file of `width` x `height` whose scans refine every AC
// coefficient on its own in `passes` steps of successive approximation (a DC
// scan first), so the scan count is 1 + 63 x passes, every scan valid.
inline std::vector<std::uint8_t> JpegOfManyScans(int width, int height, int passes) {
    std::vector<jpeg_scan_info> script{{1, {0}, 0, 0, 0, 0}};
    for (int k = 1; k <= 63; ++k)
        for (int pass = 0; pass < passes; ++pass) {
            const int al = passes - 1 - pass;
            script.push_back({1, {0}, k, k, pass == 0 ? 0 : al + 1, al});
        }
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) samples[y * width + x] = static_cast<std::uint8_t>((x * 7 + y * 3) & 255);
    return MakeJpeg(width, height, JpegInk::Grey, samples, false, &script);
}

// `file` with `padding` zero bytes added to its first scan's data.
inline std::vector<std::uint8_t> WithScanDataPadding(std::vector<std::uint8_t> file, std::size_t padding) {
    for (std::size_t at = 2; at + 4 < file.size(); ++at)
        if (file[at] == 0xFF && file[at + 1] == 0xDA) {
            const std::size_t data = at + 2 + (std::size_t(file[at + 2]) << 8 | file[at + 3]);
            file.insert(file.begin() + static_cast<std::ptrdiff_t>(data), padding, 0x00);
            break;
        }
    return file;
}

// The 442 scans of a 16 x 16 file, declaring `width` x `height`, with
// `padding` zero bytes added to its first scan's data: data enough for a bit
// per block, far too little for every scan to pass over every block.
inline std::vector<std::uint8_t> JpegOfScansBeyondItsData(int width, int height, std::size_t padding) {
    return WithScanDataPadding(JpegDeclaring(JpegOfManyScans(16, 16, 7), width, height), padding);
}

}  // namespace mq::test
