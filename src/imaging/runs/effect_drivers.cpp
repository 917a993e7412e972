/*
 * Maps an effect number to the driver that draws its full run, through a fixed table whose entries
 * each hold the number, the routine name and the driver function. FindEffectDriver looks up one
 * entry, and AvailableEffectDrivers hands out the whole table as a span.
 */
#include "imaging/runs/effect_drivers.h"

#include <algorithm>
#include <array>

#include "imaging/runs/drivers.h"

namespace mq {

namespace {

// One row per available effect, by rising number.
constexpr std::array kDrivers{
    EffectDriverEntry{0, "ProcessPencilSketch", ProcessPencilSketch},
    EffectDriverEntry{1, "ProcessSobelFilter", ProcessSobelFilter},
    EffectDriverEntry{2, "ProcessColourSobel", ProcessColourSobel},
    EffectDriverEntry{3, "ProcessPenandInkSketch", ProcessPenandInkSketch},
    EffectDriverEntry{4, "ProcessPainting", ProcessPainting},
    EffectDriverEntry{5, "ProcessPainting2", ProcessPainting2},
    EffectDriverEntry{6, "ProcessPainting3", ProcessPainting3},
    EffectDriverEntry{7, "ProcessPainting4", ProcessPainting4},
    EffectDriverEntry{8, "ProcessRegionGrowing", RegionGrowingOf<8>},
    EffectDriverEntry{9, "ProcessRegionGrowing", RegionGrowingOf<9>},
    EffectDriverEntry{10, "ProcessColouredSquares", ProcessColouredSquares},
    EffectDriverEntry{11, "ProcessColouredCircles", ProcessColouredCircles},
    EffectDriverEntry{12, "ProcessVivify", ProcessVivify},
    EffectDriverEntry{13, "ProcessAlphaBlend", ProcessAlphaBlend},
    EffectDriverEntry{14, "ProcessNoFilter", ProcessNoFilter},
    EffectDriverEntry{15, "ProcessRandomStrokes", ProcessRandomStrokes},
    EffectDriverEntry{16, "ProcessPencilStrokes", ProcessPencilStrokes},
    EffectDriverEntry{17, "ProcessCartoonify", ProcessCartoonify},
    EffectDriverEntry{18, "ProcessColourInk", ProcessColourInk},
    EffectDriverEntry{19, "ProcessSepia", ProcessSepia},
    EffectDriverEntry{20, "ProcessExpressivePainting", ProcessExpressivePainting},
    EffectDriverEntry{21, "ProcessPenandInkSketch2", ProcessPenandInkSketch2},
    EffectDriverEntry{22, "ProcessRandomPolygons", ProcessRandomPolygons},
    EffectDriverEntry{23, "ProcessNewPencilSketch", ProcessNewPencilSketch},
    EffectDriverEntry{24, "ProcessPencilSketch5", ProcessPencilSketch5},
    EffectDriverEntry{25, "ProcessShadedTriangles", ProcessShadedTriangles},
    EffectDriverEntry{26, "ProcessHalfToneLines", ProcessHalfToneLines},
    EffectDriverEntry{27, "ProcessPainting9", ProcessPainting9},
    EffectDriverEntry{28, "ProcessPainting10", ProcessPainting10},
    EffectDriverEntry{29, "ProcessAbstract", ProcessAbstract},
};

}  // namespace

// A linear scan over the 30 entries that does not depend on their order; the first entry whose
// number matches is returned, and a number with no entry, such as -1 or 30, gives nullptr.
const EffectDriverEntry* FindEffectDriver(int effect) {
    const auto it = std::find_if(kDrivers.begin(), kDrivers.end(),
                                 [effect](const EffectDriverEntry& e) { return e.effect == effect; });
    // The pointer refers into the namespace-scope constexpr table, which lives for the whole
    // program, so callers may keep it. Effects 8 and 9 both carry the name "ProcessRegionGrowing",
    // so look them up by number, not by name.
    return it == kDrivers.end() ? nullptr : &*it;
}

// The span views the table itself, in its rising order, without copying it, and stays valid for
// the program's life.
std::span<const EffectDriverEntry> AvailableEffectDrivers() { return kDrivers; }

}  // namespace mq
