/*
 * Builds a pane's 32-bit frame in three stages. First, the hatched background is painted into a
 * 24-bit picture kept between calls. Next, a copy of it is darkened and softened for the shadow,
 * then converted row by row into the frame. compose then writes only the picture's visible rows
 * and columns over that, sampled through PlanStretch, using SSSE3 four pixels at a time where the
 * processor has it.
 */
#include "mainwindow/pane_render.h"

#include <tmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "imaging/canvas24.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {
namespace {

// Darkens `count` pixels from (x, y) onward by `step` (1, 0 along a row or
// 0, 1 down a column) by `percent`, leaving out what lies outside the pane.
void DarkenRun(Bitmap& pane, int x, int y, int dx, int dy, int count, int percent) {
    // first is the index where the run enters the pane, so x = -3 along a row skips three pixels.
    // limit is where the run leaves the pane.
    const int first = dx ? std::max(0, -x) : std::max(0, -y);
    const int limit = dx ? pane.width() - x : pane.height() - y;
    const int last = std::min(count, limit);
    // A row run whose y lies outside the pane, or a column run whose x does, is skipped whole, as
    // is a run with nothing left inside.
    if ((dx ? (y < 0 || y >= pane.height()) : (x < 0 || x >= pane.width())) || first >= last) return;
    // The pixels go through a one-row strip because ChangeBrightness works on a whole picture. The
    // strip is then copied back in place.
    Bitmap strip(last - first, 1);
    for (int i = first; i < last; ++i)
        std::memcpy(strip.pixel(i - first, 0), pane.pixel(x + i * dx, y + i * dy), 3);
    ChangeBrightness(strip, percent);
    for (int i = first; i < last; ++i)
        std::memcpy(pane.pixel(x + i * dx, y + i * dy), strip.pixel(i - first, 0), 3);
}

// Softens the pane's part inside `band` twice, as a picture of its own.
void SoftenBand(Bitmap& pane, Rect band) {
    // The band is clipped to the pane first, since BlockAt boxes near the edge or beyond it may
    // lie partly outside.
    band.left = std::max(band.left, 0);
    band.top = std::max(band.top, 0);
    band.right = std::min(band.right, pane.width());
    band.bottom = std::min(band.bottom, pane.height());
    if (band.right <= band.left || band.bottom <= band.top) return;
    Bitmap part(band.right - band.left, band.bottom - band.top);
    Canvas24(part).copyBlock(0, 0, pane, band);
    // Blurring a copy limits the softening to the band: the blur reads no pixels beyond it.
    Blur3x3(part);
    Blur3x3(part);
    Canvas24(pane).copyBlock(band.left, band.top, part, {0, 0, part.width(), part.height()});
}

// A 24-bit pixel into the frame's B G R 255.
void PutFramePixel(std::uint8_t* out, const std::uint8_t* in) {
    // On a little-endian machine this value is stored as bytes B G R 255, matching the frame's
    // order.
    const std::uint32_t v = in[0] | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16 | 0xFF000000u;
    std::memcpy(out, &v, 4);
}

// The first pixels of a run of `count` neighbouring source pixels into the
// frame, four at a time while the sixteen bytes read lie within the
// `readable` bytes from `in`; returns how many it put.
[[gnu::target("ssse3")]] int PutFrameRunFourAtATime(std::uint8_t* out, const std::uint8_t* in, int count,
                                                  std::size_t readable) {
    // The mask spreads four packed 3-byte pixels into four 4-byte lanes. Each -1 yields a zero
    // fourth byte, which the opaque mask then sets to 255.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    // Each step loads 16 bytes but uses 12, so the loop stops before 3i + 16 would pass readable.
    // For example, count 10 and readable 30 convert pixels 0..7 here, and the caller's loop does
    // the last two.
    for (; i + 4 <= count && 3 * static_cast<std::size_t>(i) + 16 <= readable; i += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i),
                         _mm_or_si128(_mm_shuffle_epi8(bytes, spread), opaque));
    }
    return i;
}

// A run of `count` neighbouring source pixels into the frame: a row of the
// background with its shadow, or of the picture shown at 100 %, as during a
// run.
void PutFrameRun(std::uint8_t* out, const std::uint8_t* in, int count, std::size_t readable) {
    // The processor is queried once, on the first call.
    static const bool fourAtATime = __builtin_cpu_supports("ssse3");
    int i = fourAtATime ? PutFrameRunFourAtATime(out, in, count, readable) : 0;
    for (; i < count; ++i) PutFramePixel(out + 4 * i, in + 3 * i);
}

}  // namespace

PaneBackgroundColours BackgroundColours(bool darkStyle) {
    if (darkStyle) return {{44, 44, 44}, {50, 50, 50}, {50, 50, 50}};
    return {{171, 171, 173}, {154, 154, 154}, {156, 156, 156}};
}

void PaintPaneBackground(Bitmap& pane, bool darkStyle, int windowWidth) {
    const PaneBackgroundColours colours = BackgroundColours(darkStyle);
    Canvas24 canvas(pane);
    canvas.fillRect({0, 0, pane.width(), pane.height()}, colours.fill);
    // Each line leans windowWidth / 2 to the left, so starting x values reach about width +
    // windowWidth / 2 to keep the right part hatched.
    const int lines = pane.width() / 8 + windowWidth / 16;
    for (int i = 0; i <= lines; ++i) {
        canvas.setPenColour(i % 2 == 0 ? colours.evenLine : colours.oddLine);
        canvas.moveTo(8 * i, 0);
        canvas.lineTo(8 * i - windowWidth / 2, pane.height());
    }
}

// Heights above 200 give 7. Lower heights give height / 35, for example 140 gives 4. Below 35 this
// is 0, and the loop still darkens one row and one column.
int ShadowDepth(int height) { return height > 200 ? 7 : height / 35; }

void DrawPictureShadow(Bitmap& pane, const Box& placed, bool stepped) {
    const int l = placed.left, t = placed.top, w = placed.width, h = placed.height;
    // A picture reaching both the right and the bottom edge casts no shadow.
    if (l + w >= pane.width() && t + h >= pane.height()) return;
    const int d = ShadowDepth(h);
    for (int i = 0; i <= d; ++i) {
        const int s = stepped ? i / 2 : 0;
        // Darkening fades from -35 % next to the picture to -35 + 5d further out. With depth 7
        // that is -35 down to 0, so the outermost row is left unchanged.
        const int percent = 5 * i - 35;
        // The row starts 2d right of the picture's left edge, plus i / 2 when stepped. Its length
        // makes it end at column l + w + i, where the matching column run lies.
        const int rowStart = l + 2 * d + s;
        DarkenRun(pane, rowStart, t + h + i, 1, 0, l + w + i - rowStart + 1, percent);
        const int columnStart = t + 2 * d + s;
        DarkenRun(pane, l + w + i, columnStart, 0, 1, t + h + i - columnStart, percent);
    }
    SoftenBand(pane, BlockAt(l, t + h, w, d));
    SoftenBand(pane, BlockAt(l + w, t, d, h));
}

PaneComposer::Backdrop PaneComposer::BackdropOf(const PaneScene& scene, int width, int height) {
    // Without a picture, shadow and placement keep their defaults, so every hidden picture yields
    // an equal backdrop wherever it was.
    Backdrop backdrop{width, height, scene.darkStyle, scene.windowWidth, false, false, false, {}};
    if (scene.picture) {
        backdrop.picture = true;
        backdrop.shadow = scene.shadow;
        backdrop.steppedShadow = scene.steppedShadow;
        backdrop.placed = scene.placed;
    }
    return backdrop;
}

void PaneComposer::drawBackdrop(const Backdrop& wanted) {
    const int w = wanted.width, h = wanted.height;
    // Only the pane's size, style or window width repaint the hatching. A moved picture only
    // redraws the shadow over a fresh copy.
    if (w != drawn_.width || h != drawn_.height || wanted.darkStyle != drawn_.darkStyle ||
        wanted.windowWidth != drawn_.windowWidth) {
        background_.setSize(w, h);
        PaintPaneBackground(background_, wanted.darkStyle, wanted.windowWidth);
    }
    drawn_ = wanted;
    // Works on a copy so the kept background never carries a shadow.
    Bitmap pane = background_;
    if (wanted.picture && wanted.shadow) DrawPictureShadow(pane, wanted.placed, wanted.steppedShadow);
    frame_.setSize(w, h);
    // readable is the row's stride, so the four-pixel loads stay inside the row's bytes.
    for (int y = 0; y < h; ++y) PutFrameRun(frame_.row(y), pane.row(y), w, pane.stride());
}

const PaneFrame& PaneComposer::compose(const PaneScene& scene, int width, int height) {
    const Backdrop wanted = BackdropOf(scene, width, height);
    // An equal backdrop means the picture sits in the same box, so drawing it again replaces the
    // previous picture's pixels in the kept frame.
    if (!(wanted == drawn_)) drawBackdrop(wanted);
    if (!scene.picture) return frame_;
    const Box& at = scene.placed;
    const Bitmap& picture = *scene.picture;
    const StretchPlan plan = PlanStretch(BlockAt(at.left, at.top, at.width, at.height), width, height,
                                         picture.width(), picture.height());
    // At natural width, neighbouring frame pixels come from neighbouring source pixels. The run
    // starts at the first sampled offset and may read only up to the row's end.
    const bool natural = at.width == picture.width();
    for (int y = plan.top; y < plan.bottom; ++y) {
        const std::uint8_t* in = picture.row(plan.sourceRow(y));
        std::uint8_t* out = frame_.pixel(plan.left, y);
        if (natural) {
            const std::size_t first = static_cast<std::size_t>(plan.sourceOffsets.front());
            PutFrameRun(out, in + first, plan.right - plan.left, picture.stride() - first);
            continue;
        }
        // When stretched, each frame column takes the source pixel at its own offset, one at a
        // time.
        for (const int offset : plan.sourceOffsets) {
            PutFramePixel(out, in + offset);
            out += 4;
        }
    }
    return frame_;
}

}  // namespace mq
