// "Painting 9 (watercolor)": a watercolour of soft blobs of flat colour on
// white paper. Each blob takes the source colour at a random centre and grows
// along 150 rays that stop early where the source departs from that colour;
// it is filled as a polygon, printed with the watercolour paper and laid on
// with a transparency that grows toward its rim. Blobs shrink slowly as the
// painting proceeds; at the end the colours are lifted in hue, lightness and
// saturation and a layer of dark edge strokes is multiplied in.
#pragma once

#include <cstdint>

#include "imaging/effect_parameters.h"
#include "imaging/ops/paper_texture.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"
#include "imaging/shapes/shape_report.h"

namespace mq {

// What the painter reads besides its pictures.
struct ColourBlobSettings {
    // Sweeps (P1 x 75 + 1), blob size, detail (0..100), edge strength, colour lift.
    EffectParameters params;
    FinishingOptions finish;  // the edge strokes' soften and texture options
    const PaperTable& paper;  // the watercolour paper table with its mean
};

// The attempts of one sweep: N + 1, N = W x H div 40000 limited to 1..100.
int ColourBlobAttempts(int width, int height);

// The colour lift of one pixel (bytes B G R): through hue, lightness and
// saturation and back, lightness raised by lift when P5 > 0, then every
// channel + P5 div 5, at most 255.
void LiftBlobColour(std::uint8_t* bgr, int p5);

// The edge layer multiplied into one channel: e = the mean of the layer
// pixel's channels, each at least 20; (c x (255 - P4) + P4 x (c x e div
// 255)) div 255.
int EdgeDarkened(int channel, const std::uint8_t* layerBgr, int p4);

// The blobs' work (BlobWork) after which the events are let in outside the
// preview: a few hundredths of a second.
inline constexpr long long kBlobWorkBetweenPumps = 1 << 20;

// Paints Dst (made Src's size and white) from Src, which is only read. The
// generator is seeded with 1969. Progress: pass 1 of 2 for the set-up and
// the edge strokes (drawn when P4 > 0, with the finish's soften and texture),
// pass 2 of 2 every attempt of every 25th sweep, with the events handled
// then; every 50th sweep the painting is shown: in preview mode in the
// preview with its black double border, otherwise by refreshing the result
// pane (Dst being the result picture), and not at all while the retouch brush
// is active. The stop flag is tested after every attempt: a stop returns
// with the blobs painted so far, without the colour lift and the edge layer.
// Outside the preview the events are also handled after every sweep, after
// the blob that brings the blobs' work since the last of these pumps to
// kBlobWorkBetweenPumps, and every 25 rows of the colour lift and of the
// edge layer, which a stop then seen does not cut short. The report makes
// effect 27 current.
ShapeEngineReport PaintColourBlobs(const Bitmap& src, Bitmap& dst, const ColourBlobSettings& settings,
                                   const RunContext& run);

}  // namespace mq
