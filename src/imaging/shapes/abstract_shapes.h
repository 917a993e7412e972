// "Abstract": layers of random squares and discs, each in the source colour
// at its centre and shrinking layer by layer, averaged into one picture,
// then shifted in brightness, raised in local contrast and changed in
// saturation.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

struct AbstractShapesArguments {
    int sizeLevel = 0;  // P1: shape size, 0..255
    int lastPass = 0;   // the last layer's number; layers 0 .. lastPass
    // The source picture's width as the source pane shows it (at the view
    // zoom): the shapes' size base is (sizeLevel + 1) x this div 314.
    int sourceViewWidth = 0;
    int saturation = 50;     // P3, 50 neutral
    int brightness = 127;    // P4, 127 neutral
    int localContrast = 0;   // P5
};

// The size base b = (sizeLevel + 1) x sourceViewWidth / 314, and the shapes
// a layer: n + 1 with n = (W div 40) x (H div 40), at most 100.
double AbstractSizeBase(int sizeLevel, int sourceViewWidth);
int AbstractShapesPerLayer(int width, int height);

// Paints Dst (given Src's size) from Src, which is only read. The generator
// is seeded with sizeLevel + lastPass. After each layer the engine pumps,
// reports progress as pass 1 of 3 and, when a stop was requested, paints no
// further layer; it always averages the layers painted and finishes the
// picture (brightness, then local contrast with `mean`, the source's mean
// colour, then saturation), reporting passes 2 and 3.
void PaintAbstractShapes(const Bitmap& src, Bitmap& dst, const AbstractShapesArguments& args, const MeanColour& mean,
                         const RunContext& run);

}  // namespace mq
