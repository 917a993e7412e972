// mq-render's colour adjustments, neighbourhood and median filters and
// equalisation: each routine on the input picture, in place where the
// routine works in place, with --args in the routine's own order.
#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/canvas24.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/equalise.h"
#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/source_adjustments.h"

namespace mq::cli {
namespace {

// A routine that changes the input picture in place; the changed picture is
// the result, handed over rather than copied.
OpRow InPlace(std::string name, std::vector<OpArg> args, std::string summary,
               std::function<void(OpContext&)> apply, std::vector<int> example = {}) {
    // Returns a row with no sliders (std::nullopt in the third field). The lambda captures `apply`
    // by value, so the row keeps the routine after InPlace returns.
    return {std::move(name), std::move(args), std::nullopt, std::move(summary),
            [apply](OpContext& ctx) {
                // The routine changes ctx.source in place, so this call must come before the move
                // below.
                apply(ctx);
                // Moving hands over the buffer without a copy. ctx.source is then left moved-from,
                // so nothing after the row runs may read it.
                return std::move(ctx.source);
            },
            std::move(example)};
}

}  // namespace

// Each trailing vector is a sample argument list with one value per declared argument, for example
// {128, 40} for ChangeContrast's Pivot and Percent. Rows that take no arguments carry none.
void RegisterFilterOps(OpRegistry& registry) {
    registry.add(InPlace("InvertColours", {}, "the negative",
                         [](OpContext& c) { InvertColours(c.source); }));
    registry.add(InPlace("ChangeSaturation", {{"Percent"}}, "saturation away from or toward grey",
                         [](OpContext& c) { ChangeSaturation(c.source, c.args[0], c.run.host); }, {40}));
    registry.add(InPlace("ChangeContrast", {{"Pivot"}, {"Percent"}}, "contrast about a pivot",
                         [](OpContext& c) { ChangeContrast(c.source, c.args[0], c.args[1]); }, {128, 40}));
    registry.add(InPlace("ChangeBrightness", {{"Percent"}}, "toward white (> 0) or black",
                         [](OpContext& c) { ChangeBrightness(c.source, c.args[0]); }, {25}));
    // The input is passed as both source and destination, so the routine writes over the picture
    // it reads.
    registry.add(InPlace("EnhanceColours", {}, "saturation and luminance raised",
                         [](OpContext& c) { EnhanceColours(c.source, c.source); }));
    // Not built with InPlace: the result is a new bitmap, and the input is left as it was.
    registry.add({"ComputeMeanColour", {}, std::nullopt,
                  "a picture of the source's size in its mean colour",
                  [](OpContext& c) {
                      // Each channel of the mean is narrowed to 8 bits for the fill colour.
                      const MeanColour mean = SourceMean(c.source);
                      Bitmap out(c.source.width(), c.source.height());
                      // The rectangle {0, 0, width, height} covers the whole new picture, so every
                      // pixel takes the mean colour.
                      Canvas24(out).fillRect({0, 0, out.width(), out.height()},
                                             {std::uint8_t(mean.red), std::uint8_t(mean.green),
                                              std::uint8_t(mean.blue)});
                      return out;
                  }});
    registry.add(InPlace("SoftenImage", {}, "the \"Soften edges\" filter",
                         [](OpContext& c) { SoftenImage(c.source); }));
    registry.add(InPlace("Blur3x3", {}, "3 x 3 box blur", [](OpContext& c) { Blur3x3(c.source); }));
    registry.add(
        InPlace("Sharpen3x3", {}, "3 x 3 sharpening", [](OpContext& c) { Sharpen3x3(c.source); }));
    // SourceMean is evaluated as an argument, before the routine runs, so the mean comes from the
    // unchanged input.
    registry.add(
        InPlace("EnhanceLocalContrast", {{"Percent"}},
                "9 x 9 local contrast, against the source's mean colour", [](OpContext& c) {
                    EnhanceLocalContrast(c.source, c.args[0], SourceMean(c.source), c.run.host);
                }, {50}));
    registry.add(InPlace(
        "SelectiveSmooth", {{"Percent"}},
        "9 x 9 selective smoothing, against the source's mean colour",
        [](OpContext& c) { SelectiveSmooth(c.source, c.args[0], SourceMean(c.source), c.run.host); }, {50}));
    registry.add(InPlace("TileContrast", {{"Strength"}}, "contrast stretched in 10 x 10 tiles",
                         [](OpContext& c) { TileContrast(c.source, c.args[0], c.run.host); }, {20}));
    // Source and destination are the same bitmap. The range N 2..11 in the summary is not checked
    // here.
    registry.add(InPlace("HistogramMedianFilter", {{"N"}, {"Pass"}, {"Passes"}},
                         "N x N rank filter one below the median (N 2..11)", [](OpContext& c) {
                             HistogramMedianFilter(c.source, c.source, c.args[0], c.args[1],
                                                   c.args[2], c.run.host);
                         }, {5, 1, 1}));
    // Returns the routine's own new bitmap rather than the changed input. The window is odd-sized:
    // Size 5 gives 2 * 2 + 1 = 5, and Size 4 also gives 5.
    registry.add({"MedianFilter", {{"Size"}}, std::nullopt,
                  "median of the (2 * (Size div 2) + 1)-square window",
                  [](OpContext& c) { return MedianFilter(c.source, c.args[0], c.run.host); }, {5}});
    // Dividing by 100.0 keeps the fraction. With integer division by 100, the example 20 would
    // give 0 instead of 0.2.
    registry.add(InPlace(
        "EqualizeHistogram", {{"ExponentHundredths"}},
        "tempered equalisation, exponent in hundredths (20 = 0.2)",
        [](OpContext& c) { EqualizeHistogram(c.source, static_cast<float>(c.args[0] / 100.0)); }, {20}));
    // Reads and writes the same bitmap, like EnhanceColours.
    registry.add(InPlace("SharpenImage", {{"Amount"}}, "adaptive 5 x 5 sharpening (Amount below 256)",
                         [](OpContext& c) { SharpenImage(c.source, c.source, c.args[0]); }, {100}));
    // Each argument is declared with its own range, for example BlurSharpen -5..5 and
    // Simplification 0..9.
    registry.add(InPlace(
        "ModifySource",
        {{"Luminosity", -100, 100}, {"Contrast", -100, 100}, {"Saturation", -100, 100},
         {"BlurSharpen", -5, 5}, {"Simplification", 0, 9}},
        "the source modification window's adjustments, against the source's mean colour",
        [](OpContext& c) {
            // The arguments fill SourceAdjustments in their declared order. Reordering the
            // argument list above means reordering these indices as well.
            const SourceAdjustments a{c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]};
            AdjustSource(c.source, a, SourceMean(c.source), c.run.host);
        }, {20, 30, 40, -2, 1}));
}

}  // namespace mq::cli
