/*
 * Holds every effect's row in a fixed array indexed by effect number; EffectRowOf returns a row
 * after a range check. Each row pairs the routine name and full-run driver with a preview and a
 * retouch renderer. Each renderer is either the effect's own function or a template instantiated
 * on the effect's driver or preview (LikeTheRun, OnTheCrop, RetouchLikeTheRun,
 * RetouchLikeThePreview). The catalogue part gives the list row, a name made of a numbered text
 * plus an optional Derive step, five defaults, five caption numbers, a visibility mask and
 * optional ranges, MAX mode, extras and the P4-below-P5 flag. Effects 8 and 9 share a routine name
 * but have separate drivers, RegionGrowingOf<8> and RegionGrowingOf<9>.
 */
#include "imaging/runs/effect_table.h"

#include <iterator>
#include <stdexcept>
#include <string>

#include "imaging/previews/previews.h"
#include "imaging/runs/brush_previews.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/painting_previews.h"
#include "imaging/runs/shape_previews.h"

namespace mq::runs {
namespace {

// Used only by effect 13, for its P4 and P5 captions, which its kFirstThree mask hides anyway.
constexpr int kSpaces = kEightSpaces;
// Marks a slider with no caption line. Every row places it only on a hidden slider, for example
// the P5 of effects 1, 6, 7 and 18 and all five of effect 14.
constexpr int kNone = kNoCaption;

// Shows all five sliders and is used by 21 of the 30 rows. Effect 3 alone has its own mask,
// showing P1, P2 and P4 and hiding P3 even though P3 has caption 45 and default 90.
constexpr std::array<bool, kParamCount> kAll{true, true, true, true, true};
// Used by effects 1, 6, 7 and 18, each with a P5 default of 0. Effects 6 and 7 also narrow one
// slider to a top of 10, P2 for 6 and P1 for 7. These are the sliders that EffectSetUp moves to 5
// first, and both of their defaults are 5.
constexpr std::array<bool, kParamCount> kFirstFour{true, true, true, true, false};
constexpr std::array<bool, kParamCount> kFirstThree{true, true, true, false, false};
// Used only by effect 14, which still carries the defaults {200, 10, 60, 160, 70} even though none
// of its sliders is on show.
constexpr std::array<bool, kParamCount> kNoneShown{false, false, false, false, false};

// Each row: routine, driver, preview (and whether it sets Busy), retouch,
// then the catalogue entry.
constexpr EffectRow kEffects[] = {
    /* 0 */ {"ProcessPencilSketch", ProcessPencilSketch, {PreviewPencilSketch}, RetouchPencilSketch,
             {.row = 1, .name = {82}, .defaults = {25, 100, 80, 160, 25}, .captionLines = {43, 44, 45, 46, 47},
              .shown = kAll}},
    /* 1 */ {"ProcessSobelFilter", ProcessSobelFilter, {LikeTheRun<ProcessSobelFilter>},
             RetouchLikeTheRun<ProcessSobelFilter>,  // no finish of its own
             {.row = 2, .name = {83}, .defaults = {7, 127, 30, 127, 0}, .captionLines = {43, 44, 48, 46, kNone},
              .shown = kFirstFour}},
    /* 2 */ {"ProcessColourSobel", ProcessColourSobel, {LikeTheRun<ProcessColourSobel>},
             RetouchLikeTheRun<ProcessColourSobel>,  // no finish of its own
             {.row = 3, .name = {84}, .defaults = {10, 200, 20, 50, 50}, .captionLines = {43, 44, 48, 46, 45},
              .shown = kAll}},
    /* 3 */ {"ProcessPenandInkSketch", ProcessPenandInkSketch, {LikeTheRun<ProcessPenandInkSketch>},
             RetouchLikeTheRun<ProcessPenandInkSketch>,  // no finish of its own
             {.row = 8, .name = {87}, .defaults = {50, 50, 90, 110, 0}, .captionLines = {43, 44, 45, 46, kNone},
              .shown = {true, true, false, true, false}}},
    /* 4 */ {"ProcessPainting", ProcessPainting, {OnTheCrop<PreviewPainting>}, RetouchLikeThePreview<PreviewPainting>,
             {.row = 11, .name = {89}, .defaults = {90, 110, 25, 140, 50}, .captionLines = {49, 44, 50, 46, 55},
              .shown = kAll}},
    /* 5 */ {"ProcessPainting2", ProcessPainting2, {OnTheCrop<PreviewPainting2>},
             RetouchLikeThePreview<PreviewPainting2>,
             {.row = 12, .name = {90}, .defaults = {135, 80, 25, 135, 135}, .captionLines = {48, 66, 56, 45, 55},
              .shown = kAll}},
    /* 6 */ {"ProcessPainting3", ProcessPainting3, {OnTheCrop<PreviewPainting3>},
             RetouchLikeThePreview<PreviewPainting3>,  // one pass, no finish of its own
             {.row = 13, .name = {91}, .defaults = {35, 5, 30, 140, 0}, .captionLines = {49, 52, 50, 46, kNone},
              .shown = kFirstFour, .ranges = {kStandardRange, {1, 10, 1}}}},
    /* 7 */ {"ProcessPainting4", ProcessPainting4, {LikeTheRun<ProcessPainting4>}, RetouchRecursiveMedian,
             {.row = 14, .name = {92}, .defaults = {5, 30, 60, 140, 0}, .captionLines = {50, 53, 45, 46, kNone},
              .shown = kFirstFour, .ranges = {SliderRange{0, 10, 1}, kStandardRange}}},
    /* 8 */ {"ProcessRegionGrowing", RegionGrowingOf<8>, {LikeTheRun<RegionGrowingOf<8>>},
             RetouchLikeTheRun<RegionGrowingOf<8>>,
             {.row = 15, .name = {93}, .defaults = {200, 10, 60, 160, 70}, .captionLines = {50, 54, 45, 46, 55},
              .shown = kAll}},
    /* 9 */ {"ProcessRegionGrowing", RegionGrowingOf<9>, {LikeTheRun<RegionGrowingOf<9>>},
             RetouchLikeTheRun<RegionGrowingOf<9>>,
             {.row = 16, .name = {94}, .defaults = {200, 10, 60, 140, 50}, .captionLines = {50, 54, 45, 46, 55},
              .shown = kAll}},
    /* 10 */ {"ProcessColouredSquares", ProcessColouredSquares, {OnTheCrop<PreviewColouredSquares>},
              RetouchLikeTheRun<ProcessColouredSquares>,
              {.row = 22, .name = {97}, .defaults = {65, 100, 55, 15, 180}, .captionLines = {56, 57, 45, 58, 59},
               .shown = kAll, .keepP4BelowP5 = true}},
    /* 11 */ {"ProcessColouredCircles", ProcessColouredCircles, {OnTheCrop<PreviewColouredCircles>},
              RetouchLikeTheRun<ProcessColouredCircles>,
              {.row = 23, .name = {98}, .defaults = {65, 100, 55, 15, 180}, .captionLines = {56, 60, 45, 61, 62},
               .shown = kAll, .keepP4BelowP5 = true}},
    /* 12 */ {"ProcessVivify", ProcessVivify, {LikeTheRun<ProcessVivify>}, RetouchLikeTheRun<ProcessVivify>,
              {.row = 31, .name = {102}, .defaults = {35, 100, 55, 128, 20}, .captionLines = {43, 44, 45, 46, 47},
               .shown = kAll}},
    /* 13 */ {"ProcessAlphaBlend", ProcessAlphaBlend, {PreviewAlphaBlend},
              RetouchLikeTheRun<ProcessAlphaBlend>,  // dst holds the result's part
              {.row = kMergeRow, .name = {104}, .defaults = {127, 0, 50, 0, 0},
               .captionLines = {63, 228, 46, kSpaces, kSpaces}, .shown = kFirstThree}},
    /* 14 */ {"ProcessNoFilter", ProcessNoFilter, {LikeTheRun<ProcessNoFilter>}, RetouchLikeTheRun<ProcessNoFilter>,
              {.row = kFrameOnlyRow,
               .name = {106, Derive::Append, "                                                     "},  // 53 spaces
               .defaults = {200, 10, 60, 160, 70}, .captionLines = {kNone, kNone, kNone, kNone, kNone},
               .shown = kNoneShown}},
    /* 15 */ {"ProcessRandomStrokes", ProcessRandomStrokes, {OnTheCrop<PreviewRandomStrokes>},
              RetouchLikeThePreview<PreviewRandomStrokes>,
              {.row = 17, .name = {95}, .defaults = {10, 200, 50, 30, 190}, .captionLines = {64, 65, 66, 44, 67},
               .shown = kAll, .maxMode = MaxMode{2, 100}, .extras = Extras::DoubleBrushAndCustomBrush}},
    /* 16 */ {"ProcessPencilStrokes", ProcessPencilStrokes, {OnTheCrop<PreviewPencilStrokes>},
              RetouchLikeThePreview<PreviewPencilStrokes>,
              {.row = 4, .name = {85}, .defaults = {0, 200, 20, 100, 200}, .captionLines = {68, 69, 70, 44, 71},
               .shown = kAll}},
    /* 17 */ {"ProcessCartoonify", ProcessCartoonify, {LikeTheRun<ProcessCartoonify>, true},
              RetouchLikeTheRun<ProcessCartoonify>,
              {.row = 24, .name = {99}, .defaults = {225, 70, 55, 220, 127}, .captionLines = {50, 54, 46, 44, 45},
               .shown = kAll}},
    /* 18 */ {"ProcessColourInk", ProcessColourInk, {PreviewColourInk, true}, RetouchColourInk,
              {.row = 25, .name = {100}, .defaults = {30, 30, 10, 127, 0}, .captionLines = {49, 44, 50, 46, kNone},
               .shown = kFirstFour}},
    /* 19 */ {"ProcessSepia", ProcessSepia, {LikeTheRun<ProcessSepia>, true}, RetouchLikeTheRun<ProcessSepia>,
              {.row = 32, .name = {103}, .defaults = {255, 127, 50, 220, 140}, .captionLines = {50, 72, 73, 74, 46},
               .shown = kAll}},
    /* 20 */ {"ProcessExpressivePainting", ProcessExpressivePainting,
              {OnTheCrop<PreviewExpressivePainting>, true},  // its engine owns the pictures meanwhile
              RetouchLikeThePreview<PreviewExpressivePainting>,
              {.row = 18, .name = {199}, .defaults = {50, 25, 70, 85, 215}, .captionLines = {65, 66, 67, 47, 200},
               .shown = kAll, .extras = Extras::CustomBrush}},
    /* 21 */ {"ProcessPenandInkSketch2", ProcessPenandInkSketch2, {LikeTheRun<ProcessPenandInkSketch2>},
              RetouchPenAndInk2,
              {.row = 9, .name = {87, Derive::DropLastThen, "2"}, .defaults = {40, 160, 40, 0, 0},
               .captionLines = {200, 46, 54, kNone, kNone}, .shown = kFirstThree}},
    /* 22 */ {"ProcessRandomPolygons", ProcessRandomPolygons, {OnTheCrop<PreviewRandomPolygons>},
              RetouchLikeThePreview<PreviewRandomPolygons>,
              {.row = 26, .name = {206}, .defaults = {100, 80, 30, 25, 130}, .captionLines = {56, 70, 47, 61, 62},
               .shown = kAll, .maxMode = MaxMode{1, 255}}},
    /* 23 */ {"ProcessNewPencilSketch", ProcessNewPencilSketch, {LikeTheRun<ProcessNewPencilSketch>},
              RetouchNewPencilSketch,
              {.row = 5, .name = {82, Derive::DropLastThen, "4"}, .defaults = {20, 100, 25, 10, 140},
               .captionLines = {43, 70, 48, 56, 45}, .shown = kAll}},
    /* 24 */ {"ProcessPencilSketch5", ProcessPencilSketch5, {LikeTheRun<ProcessPencilSketch5>},
              RetouchLikeTheRun<ProcessPencilSketch5>,  // no finish of its own
              {.row = 6, .name = {82, Derive::DropLastThen, "5"}, .defaults = {50, 150, 25, 128, 200},
               .captionLines = {43, 44, 63, 46, 45}, .shown = kAll}},
    /* 25 */ {"ProcessShadedTriangles", ProcessShadedTriangles, {OnTheCrop<PreviewShadedTriangles>},
              RetouchLikeThePreview<PreviewShadedTriangles>,
              {.row = 27, .name = {206, Derive::Append, " 2"}, .defaults = {130, 100, 10, 15, 180},
               .captionLines = {56, 70, 47, 61, 62}, .shown = kAll, .maxMode = MaxMode{1, 255}}},
    /* 26 */ {"ProcessHalfToneLines", ProcessHalfToneLines, {LikeTheRun<ProcessHalfToneLines>}, RetouchHalfToneLines,
              {.row = 28, .name = {230}, .defaults = {12, 45, 100, 0, 0}, .captionLines = {56, 231, 45, kNone, kNone},
               .shown = kFirstThree, .ranges = {kStandardRange, {0, 360, 7}}}},
    /* 27 */ {"ProcessPainting9", ProcessPainting9, {OnTheCrop<PreviewPainting9>},
              RetouchLikeTheRun<ProcessPainting9>,
              {.row = 19, .name = {89, Derive::ReplaceAll, "9", "1"}, .defaults = {7, 170, 90, 127, 10},
               .captionLines = {70, 52, 51, 44, 46}, .shown = kAll}},
    /* 28 */ {"ProcessPainting10", ProcessPainting10, {OnTheCrop<PreviewPainting10>},
              RetouchLikeThePreview<PreviewPainting10>,  // the preview's strokes
              {.row = 20, .name = {95, Derive::ReplaceAll, "10", "7"}, .defaults = {50, 50, 50, 130, 130},
               .captionLines = {64, 70, 56, 50, 161}, .shown = kAll, .extras = Extras::DoubleBrushAnd3DBrush}},
    /* 29 */ {"ProcessAbstract", ProcessAbstract, {PreviewAbstract}, RetouchAbstract,
              {.row = 29, .name = {237}, .defaults = {150, 15, 55, 127, 127}, .captionLines = {62, 70, 45, 46, 47},
               .shown = kAll}},
};

// Only the count is checked, so a row added or dropped without kEffectCount following it fails the
// build. Row position is the effect number, so inserting a row would shift every later effect.
// Nothing here checks that a row's fields agree: for example, that effects 10 and 11 start with P4
// (15) below P5 (180) as their flag asks, or that effect 15's MaxMode{2, 100} names a slider whose
// range reaches 100.
static_assert(std::size(kEffects) == kEffectCount);

}  // namespace

// Returns a reference into the table, whose storage lasts for the whole program. DrawEffectSample
// calls this first, so an effect outside 0..29 throws there before any host is built.
const EffectRow& EffectRowOf(int effect) {
    // Both ends are checked: -1 and 30 both throw, with the number in the message, for example "no
    // effect 30".
    if (effect < 0 || effect >= kEffectCount) throw std::out_of_range("no effect " + std::to_string(effect));
    // The index is the effect number, not the list row: the panel's list row 4 is effect 16 (.row
    // = 4), while kEffects[4] is effect 4, listed at row 11.
    return kEffects[effect];
}

}  // namespace mq::runs
