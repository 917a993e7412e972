/*
 * Implements the per-pixel colour operations on rows of blue, green, red bytes. Negative, contrast
 * and brightness each build a 256-entry byte table that MapBytes applies to every byte, its rows
 * spread over a team. Saturation looks each channel up by its distance from the pixel's grey and
 * runs in rounds, so that a stop can put back the rows below the last one reported. Enhancement
 * sends each colour through a cache of an HLS curve, and the mean sums channels row by row in 64
 * bits.
 */
#include "imaging/ops/colour.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/channel_sums.h"
#include "imaging/ops/colour_cache.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/hls.h"
#include "imaging/ops/row_bands.h"

namespace mq {
namespace {

// Runs every byte of the picture through one table.
void MapBytes(Bitmap& bmp, const ByteTable& table) {
    const int rowBytes = 3 * bmp.width();
    TileTeam team(static_cast<std::size_t>(bmp.width()) * static_cast<std::size_t>(bmp.height()));
    RunRowBands(team, 0, bmp.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* p = bmp.row(y);
            for (int i = 0; i < rowBytes; ++i) p[i] = table[p[i]];
        }
    });
}

// A curve raising saturation or luminance: values of 10 or less stay, the
// others grow by (255 - v) div Divisor percent, at most to 240.
int Raise(int v, int divisor) {
    if (v <= 10) return v;
    // For v = 100 and divisor 28, (255 - 100) / 28 = 5 gives 100 * 105 / 100 = 105; with divisor
    // 7, 155 / 7 = 22 gives 122. The min keeps results at most kHlsMax.
    return std::min(v * ((255 - v) / divisor + 100) / 100, kHlsMax);
}

// The enhanced colour of `colour`.
std::uint32_t EnhancedColour(std::uint32_t colour) {
    const Hls hls = ColorRGBToHLS(colour);
    return ColorHLSToRGB(hls.hue, Raise(hls.luminance, 28), Raise(hls.saturation, 7));
}

}  // namespace

void InvertColours(Bitmap& bmp) {
    CheckPictureLimits(bmp.width(), bmp.height());
    ByteTable table;
    for (int v = 0; v < 256; ++v) table[v] = static_cast<std::uint8_t>(255 - v);
    MapBytes(bmp, table);
}

void ChangeSaturation(Bitmap& bmp, int percent, RenderHost& host) {
    TileTeam team(static_cast<std::size_t>(bmp.width()) * static_cast<std::size_t>(bmp.height()));
    ChangeSaturationInBands(bmp, percent, host, team);
}

void ChangeSaturationInBands(Bitmap& bmp, int percent, RenderHost& host, TileTeam& team) {
    CheckColumns(bmp);
    // Channel c of a pixel of grey g becomes at[c + shift[c - g]]: the
    // move by distance from grey, then the value kept within 0 .. 255.
    const auto distanceShift = PercentOfDistance(percent);
    std::array<std::int32_t, 511> shiftBy;
    for (int d = 0; d < 511; ++d)
        shiftBy[d] = static_cast<std::int32_t>(std::clamp<std::int64_t>(distanceShift[d], -256, 256));
    std::array<std::uint8_t, 768> clamped;
    // clamped[v] holds Clamp255(v - 256), so at[k] is k kept within 0 .. 255.
    for (int v = 0; v < 768; ++v) clamped[v] = Clamp255(v - 256);
    const std::int32_t* shift = shiftBy.data() + 255;
    const std::uint8_t* at = clamped.data() + 256;
    const auto saturate = [&](int y) {
        std::uint8_t* p = bmp.row(y);
        for (int x = 0; x < bmp.width(); ++x, p += 3) {
            // Grey lies between the smallest and largest channel, so b - grey stays within -255 ..
            // 255. For b = 200, g = 100, r = 0 and percent 50, grey is 100: blue becomes 200 + 50
            // = 250 and red becomes at[-50] = 0.
            const int b = p[0], g = p[1], r = p[2], grey = (b + g + r) / 3;
            p[0] = at[b + shift[b - grey]];
            p[1] = at[g + shift[g - grey]];
            p[2] = at[r + shift[r - grey]];
        }
    };
    // Rounds of rows shared by the team, each row kept as it was until the
    // round's events have come after every row one by one: a stop seen
    // after a row puts the round's rows below it back.
    const int perRound = team.helpers() == 0 ? 1 : 32 * static_cast<int>(team.helpers() + 1);
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(bmp.width());
    // With no helpers a round is one row, so a stop leaves no rows below it to restore and no
    // copies are kept.
    std::vector<std::uint8_t> kept(perRound > 1 ? static_cast<std::size_t>(perRound) * rowBytes : 0);
    EngineProgress progress(host, 1, 1, bmp.height(), {Beat::Pump().outsidePreview(), Beat::Stop()});
    for (int r0 = 0; r0 < bmp.height(); r0 += perRound) {
        const int r1 = std::min(bmp.height(), r0 + perRound);
        const auto keptRow = [&](int y) { return kept.data() + static_cast<std::size_t>(y - r0) * rowBytes; };
        RunRowBands(team, r0, r1, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                // The copy is taken before the row changes, so that a stop seen at an earlier row
                // can restore it.
                if (perRound > 1) std::memcpy(keptRow(y), bmp.row(y), rowBytes);
                saturate(y);
            }
        });
        for (int y = r0; y < r1; ++y) {
            // When step(y) returns false, the round's rows below y get their kept copies back;
            // rows of later rounds were never touched.
            if (progress.step(y)) continue;
            for (int below = y + 1; below < r1; ++below) std::memcpy(bmp.row(below), keptRow(below), rowBytes);
            return;
        }
    }
}

ByteTable ContrastTable(int pivot, int percent) {
    ByteTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = Clamp255(v + (std::int64_t{v} - pivot) * percent / 100);
    return table;
}

void ChangeContrast(Bitmap& bmp, int pivot, int percent) {
    CheckColumns(bmp);
    MapBytes(bmp, ContrastTable(pivot, percent));
}

void ChangeBrightness(Bitmap& bmp, int percent) {
    CheckColumns(bmp);
    ByteTable table;
    for (int v = 0; v < 256; ++v) {
        // For percent 50 and v = 100 the room is 155, giving 177; for percent -50 it is 100,
        // giving 50.
        const std::int64_t room = percent > 0 ? 255 - v : v;
        table[v] = Clamp255(v + std::int64_t{percent} * room / 100);
    }
    MapBytes(bmp, table);
}

void EnhanceColours(const Bitmap& src, Bitmap& dst, RenderHost* host) {
    CheckPictureLimits(src.width(), src.height());
    if (dst.width() < src.width() || dst.height() < src.height())
        throw std::invalid_argument("EnhanceColours: the destination is smaller than the source");
    ColourCache cache(EnhancedColour);
    LoopEvents events(host, 32);
    for (int y = 0; y < src.height(); ++y) {
        events.at(y);
        const std::uint8_t* s = src.row(y);
        std::uint8_t* d = dst.row(y);
        for (int x = 0; x < src.width(); ++x, s += 3, d += 3) {
            // The result is unpacked with bits 16..23 going to the blue byte and the low byte to
            // red.
            const std::uint32_t rgb = cache(PackColour(s[2], s[1], s[0]));
            d[0] = static_cast<std::uint8_t>(rgb >> 16);
            d[1] = static_cast<std::uint8_t>(rgb >> 8);
            d[2] = static_cast<std::uint8_t>(rgb);
        }
    }
}

void ComputeMeanColour(const Bitmap& bmp, MeanColour& mean) {
    CheckColumns(bmp);
    // Returning here also keeps the pixel count below from being zero.
    if (bmp.empty()) return;
    const VectorWidth vectors = WidestVectors();
    std::int64_t blue = 0, green = 0, red = 0;
    for (int y = 0; y < bmp.height(); ++y) {
        const ChannelSums row = SumChannels(bmp.row(y), bmp.width(), vectors);
        blue += static_cast<std::int64_t>(row.blue);
        green += static_cast<std::int64_t>(row.green);
        red += static_cast<std::int64_t>(row.red);
    }
    const std::int64_t count = std::int64_t{bmp.width()} * bmp.height();
    // Division truncates, so means of 100.9 come out as 100.
    mean.blue = blue / count;
    mean.green = green / count;
    mean.red = red / count;
}

}  // namespace mq
