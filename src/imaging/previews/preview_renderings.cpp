// The registry of the live preview's renderings, one row per effect whose
// engines are built, by rising effect number.
#include <algorithm>
#include <array>

#include "imaging/previews/previews.h"
#include "imaging/runs/brush_previews.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/painting_previews.h"
#include "imaging/runs/shape_previews.h"

namespace mq {

namespace {

// Each of the effects 0 to 29 has exactly one row, in rising order. LikeTheRun rows run the driver
// unchanged on the crop, and OnTheCrop rows call a rendering written against the run's inputs
// alone. The other rows name their own rendering, which takes the result square and the panel's
// inputs. Rows 17 to 20 carry a third field set to true.
constexpr std::array kRenderings{
    PreviewEntry{0, PreviewPencilSketch},
    PreviewEntry{1, LikeTheRun<ProcessSobelFilter>},
    PreviewEntry{2, LikeTheRun<ProcessColourSobel>},
    PreviewEntry{3, LikeTheRun<ProcessPenandInkSketch>},
    PreviewEntry{4, OnTheCrop<PreviewPainting>},
    PreviewEntry{5, OnTheCrop<PreviewPainting2>},
    PreviewEntry{6, OnTheCrop<PreviewPainting3>},
    PreviewEntry{7, LikeTheRun<ProcessPainting4>},
    PreviewEntry{8, LikeTheRun<RegionGrowingOf<8>>},
    PreviewEntry{9, LikeTheRun<RegionGrowingOf<9>>},
    PreviewEntry{10, OnTheCrop<PreviewColouredSquares>},
    PreviewEntry{11, OnTheCrop<PreviewColouredCircles>},
    PreviewEntry{12, LikeTheRun<ProcessVivify>},
    PreviewEntry{13, PreviewAlphaBlend},
    PreviewEntry{14, LikeTheRun<ProcessNoFilter>},
    PreviewEntry{15, OnTheCrop<PreviewRandomStrokes>},
    PreviewEntry{16, OnTheCrop<PreviewPencilStrokes>},
    PreviewEntry{17, LikeTheRun<ProcessCartoonify>, true},
    PreviewEntry{18, PreviewColourInk, true},
    PreviewEntry{19, LikeTheRun<ProcessSepia>, true},
    PreviewEntry{20, OnTheCrop<PreviewExpressivePainting>, true},  // its engine owns the pictures meanwhile
    PreviewEntry{21, LikeTheRun<ProcessPenandInkSketch2>},
    PreviewEntry{22, OnTheCrop<PreviewRandomPolygons>},
    PreviewEntry{23, LikeTheRun<ProcessNewPencilSketch>},
    PreviewEntry{24, LikeTheRun<ProcessPencilSketch5>},
    PreviewEntry{25, OnTheCrop<PreviewShadedTriangles>},
    PreviewEntry{26, LikeTheRun<ProcessHalfToneLines>},
    PreviewEntry{27, OnTheCrop<PreviewPainting9>},
    PreviewEntry{28, OnTheCrop<PreviewPainting10>},
    PreviewEntry{29, PreviewAbstract},
};

}  // namespace

// This is a linear search that returns the first row with a matching number. Since every number
// from 0 to 29 has a row, only numbers outside that range find nothing.
const PreviewEntry* FindPreviewRendering(int effect) {
    const auto it = std::find_if(kRenderings.begin(), kRenderings.end(),
                                 [effect](const PreviewEntry& e) { return e.effect == effect; });
    // The pointer refers into the static table, so it stays valid for the program's whole run.
    return it == kRenderings.end() ? nullptr : &*it;
}

// The span covers every row in rising effect order.
std::span<const PreviewEntry> AvailablePreviewRenderings() { return kRenderings; }

}  // namespace mq
