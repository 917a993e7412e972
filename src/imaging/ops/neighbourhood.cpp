#include "imaging/ops/neighbourhood.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "imaging/ops/banded_filter.h"
#include "imaging/ops/channel_math.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/three_rows.h"
#include "imaging/ops/window9.h"

namespace mq {
namespace {

// x div 9 for the sum of nine bytes and x div 3 for at most 765, as a
// multiply and a shift: the high half of a 16-bit product, which vectorises.
constexpr std::uint16_t Div9(std::uint16_t x) {
    return std::uint16_t((std::uint32_t{x} * 7282u) >> 16);
}
constexpr std::uint16_t Div3(std::uint16_t x) {
    return std::uint16_t((std::uint32_t{x} * 21846u) >> 16);
}

constexpr bool DividesExactly() {
    for (std::uint16_t x = 0; x <= 9 * 255; ++x)
        if (Div9(x) != x / 9 || (x <= 3 * 255 && Div3(x) != x / 3)) return false;
    return true;
}
static_assert(DividesExactly());

// The bytes of the inner pixels of a row: 3 .. 3 W - 4.
struct InnerBytes {
    int begin, end;
};
InnerBytes Inner(const Bitmap& bmp) { return {3, 3 * bmp.width() - 3}; }

// The hourglass for the length of a filter, put back also when it throws.
class BusyCursor {
public:
    explicit BusyCursor(RenderHost& host) : host_(host) { host_.setBusyCursor(true); }
    ~BusyCursor() { host_.setBusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    RenderHost& host_;
};

// The mean of the 80 neighbours in a pixel's 9 x 9 window.
int NeighbourMean(std::uint16_t windowSum, std::uint8_t centre) {
    return (windowSum - centre) / 80;
}

// out[i] = value(3 x 3 window sum, centre) for i = begin .. end - 1. The
// pointers do not overlap; the vectoriser is allowed a scalar remainder
// here, which the default cost model refuses, so it does 16 bytes at a time.
template <class Value>
[[gnu::optimize("vect-cost-model=dynamic")]] void InnerRow3x3(const std::uint16_t* __restrict sums,
                                                              const std::uint8_t* __restrict was,
                                                              std::uint8_t* __restrict out,
                                                              int begin, int end, Value value) {
    for (int i = begin; i < end; ++i)
        out[i] = static_cast<std::uint8_t>(
            value(std::uint16_t(sums[i - 3] + sums[i] + sums[i + 3]), was[i]));
}

// Runs a 3 x 3 filter in place, rows in bands over the team: value(window
// sum, centre) for the inner pixels of the inner rows, then edges(rows,
// out) on every row.
template <class Value, class Edges>
void Filter3x3(Bitmap& bmp, TileTeam& team, Value value, Edges edges) {
    CheckColumns(bmp);
    const InnerBytes inner = Inner(bmp);
    FilterInBands(team, bmp, 1, 8, [&](int y0, int y1, BandRows& band) {
        ThreeRows rows(bmp, y0);
        for (int y = y0; y < y1; ++y) {
            rows.advance(y);
            std::uint8_t* out = band.out(y);
            if (rows.inner())
                InnerRow3x3(rows.columnSums(), rows.original(), out, inner.begin, inner.end, value);
            edges(rows, out);
        }
    });
}

void NoEdges(const ThreeRows&, std::uint8_t*) {}

// Runs a 9 x 9 filter in place, rows in bands over the team:
// filterRow(window sums, row y as it was, row y) for every row; with a
// host, the calling thread lets its events in as it goes.
template <class RowFunction>
void Filter9x9(Bitmap& bmp, TileTeam& team, RowFunction filterRow, RenderHost* host = nullptr) {
    // A window reaches four rows up and down, and rows 0 .. 3 reach row 8
    // through the top margin.
    FilterInBands(team, bmp, 4, 16, [&](int y0, int y1, BandRows& band) {
        WindowSums9 windows(bmp, y0);
        for (int y = y0; y < y1; ++y) {
            windows.advance(y);
            filterRow(windows.sums(), windows.original(), band.out(y));
        }
    }, host);
}

// A team for a filter run on its own.
TileTeam TeamFor(const Bitmap& bmp) {
    return TileTeam(static_cast<std::size_t>(bmp.width()) * static_cast<std::size_t>(bmp.height()));
}

}  // namespace

void SoftenImage(Bitmap& bmp) {
    TileTeam team = TeamFor(bmp);
    SoftenImageInBands(bmp, team);
}

void SoftenImageInBands(Bitmap& bmp, TileTeam& team) {
    const int w = bmp.width();
    const InnerBytes inner = Inner(bmp);
    auto edges = [&](const ThreeRows& rows, std::uint8_t* out) {
        if (rows.inner()) {  // left and right columns: down the column
            for (int x : {0, w - 1})
                for (int c = 0; c < 3; ++c)
                    out[3 * x + c] = static_cast<std::uint8_t>(Div3(rows.columnSums()[3 * x + c]));
            return;
        }
        const std::uint8_t* was = rows.original();  // top and bottom rows: along the row
        for (int i = inner.begin; i < inner.end; ++i)
            out[i] =
                static_cast<std::uint8_t>(Div3(std::uint16_t(was[i - 3] + was[i] + was[i + 3])));
    };
    Filter3x3(
        bmp, team,
        [](std::uint16_t sum, std::uint16_t centre) {
            return Div3(std::uint16_t(centre + 2 * Div9(sum)));
        },
        edges);
}

void Blur3x3(Bitmap& bmp) {
    TileTeam team = TeamFor(bmp);
    Filter3x3(
        bmp, team, [](std::uint16_t sum, std::uint16_t) { return Div9(sum); }, NoEdges);
}

void Sharpen3x3(Bitmap& bmp) {
    TileTeam team = TeamFor(bmp);
    Sharpen3x3InBands(bmp, team);
}

void Sharpen3x3InBands(Bitmap& bmp, TileTeam& team) {
    // Every value fits 16 bits: 5 c - N lies within -255 .. 1275.
    Filter3x3(
        bmp, team,
        [](std::int16_t sum, std::int16_t centre) {
            const std::int16_t v = std::int16_t(5 * centre - ((sum - centre) >> 3));
            return v < 0 ? std::int16_t(0) : std::min(std::int16_t(v >> 2), std::int16_t(255));
        },
        NoEdges);
}

void EnhanceLocalContrast(Bitmap& bmp, int percent, const MeanColour& mean, RenderHost& host) {
    TileTeam team = TeamFor(bmp);
    EnhanceLocalContrastInBands(bmp, percent, mean, host, team);
}

void EnhanceLocalContrastInBands(Bitmap& bmp, int percent, const MeanColour& mean, RenderHost& host, TileTeam& team) {
    CheckColumns(bmp);
    BusyCursor cursor(host);
    const std::int64_t means[3] = {mean.blue, mean.green, mean.red};
    // The reference for every neighbourhood mean, per channel.
    std::array<std::array<std::int64_t, 256>, 3> reference;
    for (int c = 0; c < 3; ++c)
        for (int local = 0; local < 256; ++local) reference[c][local] = (2 * local + means[c]) / 3;
    const auto shift = PercentOfDistance(percent);
    const int bytes = 3 * bmp.width();
    Filter9x9(bmp, team, [&, bytes, percent](const std::uint16_t* sums, const std::uint8_t* was, std::uint8_t* out) {
        for (int i = 0; i < bytes; i += 3)
            for (int c = 0; c < 3; ++c) {
                const int v = was[i + c];
                const std::int64_t d = v - reference[c][NeighbourMean(sums[i + c], was[i + c])];
                // Only a mean colour outside 0 .. 255 takes d beyond the table.
                const std::int64_t move =
                    d >= -255 && d <= 255 ? shift[d + 255] : d * percent / 100;
                out[i + c] = Clamp255(v + move);
            }
    }, &host);
    // The events every 25 rows during a run, counted from five rows above
    // the picture, as if after each row; no progress, no stop.
    EngineProgress progress(host, 1, 1, bmp.height(), {Beat::Pump().every(25).whileBusy()});
    for (int y = 0; y < bmp.height(); ++y) progress.step(y + 5);
}

void SelectiveSmooth(Bitmap& bmp, int percent, const MeanColour& mean, RenderHost& host) {
    CheckColumns(bmp);
    const std::int64_t limits[3] = {mean.blue / 2, mean.green / 2, mean.red / 2};
    const auto shift = PercentOfDistance(percent);
    const int bytes = 3 * bmp.width();
    // By value: the output bytes could otherwise alias them for the compiler.
    TileTeam team = TeamFor(bmp);
    Filter9x9(bmp, team, [bytes, limits, &shift](const std::uint16_t* sums, const std::uint8_t* was,
                                                 std::uint8_t* out) {
        for (int i = 0; i < bytes; i += 3) {
            int d[3];
            bool standsOut = false;
            for (int c = 0; c < 3; ++c) {
                d[c] = was[i + c] - NeighbourMean(sums[i + c], was[i + c]);
                standsOut |= std::abs(d[c]) > limits[c];  // no branch: photographs mix both
            }
            const std::int64_t sign = standsOut ? 1 : -1;
            for (int c = 0; c < 3; ++c)
                out[i + c] = Clamp255(was[i + c] + sign * shift[d[c] + 255]);
        }
    }, &host);
    host.setBusyCursor(false);
}

}  // namespace mq
