// Two per-channel median filters with different windows and conventions.
//
// `HistogramMedianFilter` takes an N x N window (N 2 .. 11) over a padded
// copy of the picture and picks the ((N * N - 1) shr 1)-th smallest value
// counted from 1: one rank below the middle for odd N (the 4th of 9, the
// 12th of 25) and the smallest of four for N = 2. `MedianFilter` takes an
// odd window clipped at the picture's edges and picks the true median, the
// mean of the two middle values where the clipped window holds an even
// number of samples.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "imaging/host.h"
#include "imaging/picture.h"

namespace mq {

// The rank the histogram median picks for its window and the histogram it
// counts in.
struct MedianWindow {
    std::uint32_t rank = 0;  // (N * N - 1) shr 1, counted from 1
    int lastIndex = -1;      // N * N - 1: the last window sample counted
    std::array<std::uint32_t, 256> histogram{};
};

// The window of a histogram median of N x N (N already within 2 .. 11).
MedianWindow MakeMedianWindow(int n);

// Counts the window's samples values[0 .. lastIndex] (each below 256) into
// the window's histogram, cleared first, and returns the first bin b from
// startBin up at which the count of samples up to b reaches the rank; 0 when
// none does. Throws std::out_of_range for too few samples or a sample of 256
// or more.
int MedianFromHistogram(std::span<const std::uint16_t> values, int startBin, MedianWindow& window);

// Writes into Dst (Src's size; the same picture is fine) the rank value of
// each pixel's N x N window, N clamped to 2 .. 11, columns and rows
// x - N div 2 .. x - N div 2 + N - 1 of the padded copy: the picture's first
// N rows and columns beyond the top and left edges, white beyond the right
// and bottom ones, so the bottom-right corner turns white for N >= 5.
// Before each of the H + N rows of windows it reports progress (row, H - N -
// 1, Pass, Passes), pumps events outside preview mode and, on a stop
// request, returns with Dst untouched.
void HistogramMedianFilter(const Bitmap& src, Bitmap& dst, int n, int pass, int passes,
                           RenderHost& host);

// Returns a new picture of Bitmap's size holding the per-channel median of
// the (2 * (Size div 2) + 1)-square window around each pixel, clipped to the
// picture. It works column by column from the left, pumping events before
// every column; on a stop request it returns the picture as far as it got,
// the columns not reached white. Size must not be negative; 0 and 1 copy.
Bitmap MedianFilter(const Bitmap& bmp, int size, RenderHost& host);

// Sorts the bytes in place by counting them, ascending or descending.
void SortBytes(std::span<std::uint8_t> values, bool ascending);

}  // namespace mq
