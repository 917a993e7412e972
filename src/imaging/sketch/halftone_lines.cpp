#include "imaging/sketch/halftone_lines.h"

#include <cmath>
#include <stdexcept>

#include "imaging/canvas24.h"
#include "imaging/ops/engine_progress.h"

namespace mq {

void HalftoneThickness::step(int target) {
    const double whole = std::floor(t_);
    if (target - u_ > whole) {
        t_ += u_;
        u_ += 0.07;
    } else if (whole > target + u_) {
        t_ -= u_;
        u_ += 0.07;
    } else {
        u_ = 0.2;
    }
    if (u_ > 2.5) u_ = 2.5;
    if (cellSize_ > 15 && t_ > cellSize_ - 1.5) t_ = cellSize_ - 1.5;
    if (t_ < 1.1) t_ = 1.1;
}

namespace {

struct Cell {
    Rgb pen;
    int target;  // the thickness the strokes move toward
};

// Darkness and colour of the cell at (x0, y0), from the c x c window half a
// cell to its right and below; red counts twice in the darkness.
Cell MeasureCell(const Bitmap& src, int x0, int y0, int c, int colourShare) {
    long long sum = 0;
    for (int y = y0 + c / 2; y < y0 + c / 2 + c; ++y) {
        const std::uint8_t* p = src.pixel(x0 + c / 2, y);
        for (int i = 0; i < c; ++i, p += 3) sum += 2 * p[2] + p[1] + p[0];
    }
    const int darkness = 255 - static_cast<int>(sum / (4LL * c * c));
    const Rgb centre = GetRgb(src, x0 + c, y0 + c);
    const int grey = (255 - darkness) * (100 - colourShare) / 165;
    const auto mix = [&](int v) { return static_cast<std::uint8_t>(v * colourShare / 100 + grey); };
    return {{mix(centre.r), mix(centre.g), mix(centre.b)}, darkness / (255 / c)};
}

// fade = (pen k + (255 - k) 255) div 255 for one channel.
int Fade(int pen, int k) { return (pen * k + (255 - k) * 255) / 255; }

// The strokes of one cell, one column after the other; the thickness and the
// previous column's faded colour carry on into the next cell of the strip.
void DrawCell(Canvas24& canvas, int x0, int yc, int c, const Cell& cell, HalftoneThickness& thickness,
              Rgb& previous) {
    canvas.setPenColour(cell.pen);
    for (int x = x0; x < x0 + c; ++x) {
        const double t = thickness.thickness();
        const int half = static_cast<int>(std::floor(t / 2));
        canvas.moveTo(x, yc - half);
        canvas.lineTo(x, yc + half);

        const int k = static_cast<int>(std::floor(t * 255 - std::floor(t) * 255));
        const Rgb fade{static_cast<std::uint8_t>(Fade(cell.pen.r, k)),
                       static_cast<std::uint8_t>(Fade(cell.pen.g, k)),
                       static_cast<std::uint8_t>(Fade(cell.pen.b, k))};
        const Rgb end{static_cast<std::uint8_t>((cell.pen.r + fade.r + previous.r) / 3),
                      static_cast<std::uint8_t>((cell.pen.g + fade.g + previous.g) / 3),
                      static_cast<std::uint8_t>((cell.pen.b + fade.b + previous.b) / 3)};
        const int ends = static_cast<int>(std::ceil(t / 2));
        canvas.setPixel(x, yc - ends, end);
        canvas.setPixel(x, yc + ends - 1, end);
        previous = fade;
        thickness.step(cell.target);
    }
}

}  // namespace

void PaintHalfToneLines(const Bitmap& src, Bitmap& dst, const EffectParameters& params, const RunContext& run) {
    CheckPictureLimits(dst.width(), dst.height());
    if (src.width() != dst.width() || src.height() != dst.height())
        throw std::invalid_argument("PaintHalfToneLines: the pictures differ in size");
    const int w = src.width(), h = dst.height();
    const int c = params.P1 / 2 + 4;
    // The last cell left edge whose sample window still fits the width, and
    // the strip tops whose strokes and windows fit the height.
    const int lastLeft = w - c - c / 2;
    const int topLimit = h - c - c / 2 - 1;

    // After every cell, counted by its strip's top row: the progress on
    // strips at multiples of 50 rows outside preview mode, the events at
    // multiples of 100. Strips a hundred rows apart may be far between, so
    // the events are also let in after each strip, where a stop ends it.
    EngineProgress progress(run.host, 2, 3, h,
                            {Beat::Report().every(50).outsidePreview(), Beat::Pump().every(100)});
    LoopEvents strips(&run.host, 1);
    progress.begin(When::OutsidePreview);
    Canvas24 canvas(dst);
    HalftoneThickness thickness(c);
    Rgb previous{255, 255, 255};
    int x0 = 0, y0 = 0;
    while (y0 < topLimit) {
        if (x0 <= lastLeft)
            DrawCell(canvas, x0, y0 + c + c / 2, c, MeasureCell(src, x0, y0, c, params.P3), thickness,
                     previous);
        x0 += c;
        if (x0 > lastLeft) {
            x0 = 0;
            y0 += c;
            thickness.restart();
        }
        progress.step(y0);
        if (x0 == 0 && !strips.at(y0)) return;
    }
}

}  // namespace mq
