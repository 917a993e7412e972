// Per-pixel colour operations: negative, saturation, contrast about a pivot,
// brightness, the colour enhancement of the automatic contrast, and the mean
// colour of the source picture.
//
// Percentages are signed whole numbers; every division truncates toward zero
// and channel results are clamped to 0 .. 255.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/host.h"
#include "imaging/ops/tile_team.h"
#include "imaging/picture.h"

namespace mq {

// The mean colour of the source picture, which the local-contrast filters
// and several painters compare pixels with. The program holds one, starting
// at 116, 149, 69 until the first source picture is measured.
struct MeanColour {
    std::int64_t red = 116;
    std::int64_t green = 149;
    std::int64_t blue = 69;
    bool operator==(const MeanColour&) const = default;
};

// Every byte b becomes 255 - b.
void InvertColours(Bitmap& bmp);

// Each channel moves away from (Percent > 0) or toward (Percent < 0) the
// pixel's grey (R + G + B) div 3, row by row from the top. After each row it
// pumps events outside preview mode and ends early when a stop is requested,
// leaving the rows below as they were.
void ChangeSaturation(Bitmap& bmp, int percent, RenderHost& host);
// The same with the rows shared by a team in rounds; the events, a stop
// and the rows it leaves are those of one row after another.
void ChangeSaturationInBands(Bitmap& bmp, int percent, RenderHost& host, TileTeam& team);

// What a per-channel operation makes of each value 0 .. 255.
using ByteTable = std::array<std::uint8_t, 256>;

// Each channel c becomes c + (c - Pivot) * Percent div 100.
void ChangeContrast(Bitmap& bmp, int pivot, int percent);
ByteTable ContrastTable(int pivot, int percent);

// Percent > 0 moves each channel toward 255 by Percent of its distance,
// Percent <= 0 toward 0.
void ChangeBrightness(Bitmap& bmp, int percent);

// Writes into Dst (at least Src's size; the same picture is fine) Src with
// saturation and luminance raised by fixed curves in the 0 .. 240 HLS model;
// with a host, the program's events are let in as it goes.
void EnhanceColours(const Bitmap& src, Bitmap& dst, RenderHost* host = nullptr);

// Sets the mean red, green and blue of the picture (sum div pixel count).
// An empty picture has no mean: the earlier values are kept.
void ComputeMeanColour(const Bitmap& bmp, MeanColour& mean);

}  // namespace mq
