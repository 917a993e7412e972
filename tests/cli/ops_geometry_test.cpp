/*
 * Runs the crop, resize, rotate and tile rows through the registry on a 5 x 3 picture made from
 * letters, one letter per pixel. Each result is turned back into letters and compared, so a test
 * shows where every pixel went. Bad arguments must be refused with a UsageError whose message
 * starts with the row name. The help must list each row with its argument names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/op_registry.h"
#include "support/case_name.h"
#include "support/op_runs.h"
#include "support/pixel_art.h"

namespace mq::cli {
namespace {

using test::Art;
using test::FromArt;
using test::ToArt;

// Five columns by three rows; each letter maps to one pixel of the source.
const Art kLetters{"ABCDE", "FGHIJ", "KLMNO"};

Bitmap RunOp(const std::string& name, const std::vector<int>& args) {
    return test::RunRegisteredOp(name, FromArt(kLetters), args);
}

struct OpCase {
    const char* name;
    std::string op;
    std::vector<int> args;
    Art result;
};

void PrintTo(const OpCase& c, std::ostream* os) { *os << c.name; }

class GeometryOpTest : public testing::TestWithParam<OpCase> {};

TEST_P(GeometryOpTest, RunsThroughTheRegistry) {
    EXPECT_EQ(ToArt(RunOp(GetParam().op, GetParam().args)), GetParam().result);
}

// Crop takes Left,Top,Right,Bottom with Right and Bottom excluded, so {1,0,3,2} keeps columns 1
// and 2 of rows 0 and 1: "BC","GH". Rotate90Copy with 1 turns clockwise, and Rotate90InPlace with
// -90 turns the other way. The tile {2,1,1,2} is 2 wide and 1 high at column 1, row 2, so it
// covers x 2..3 of row 2: "MN".
INSTANTIATE_TEST_SUITE_P(
    Ops, GeometryOpTest,
    testing::Values(
        OpCase{"crop", "CropBitmap", {1, 0, 3, 2}, {"BC", "GH"}},
        OpCase{"cropWhole", "CropBitmap", {0, 0, 5, 3}, kLetters},
        OpCase{"bilinearFirstColumnAndRows", "ResampleBilinear", {1, 2}, {"A", "F"}},
        OpCase{"smoothSameSize", "SmoothResize", {5, 3}, kLetters},
        OpCase{"smoothOneRow", "SmoothResize", {1, 1}, {"A"}},
        OpCase{"rotateZero", "RotateBitmap", {0}, kLetters},
        OpCase{"rotateForty",
               "RotateBitmap",
               {40},
               {"FA....", "FGC...", "LHHDD.", "MMIIE.", ".MNJ.."}},
        OpCase{"rotateWithBar",
               "RotateBitmapWithPreviewBar",
               {30},
               {"AB...", "FGCC.", "GHHDE", "LMHIJ", "..NO."}},
        OpCase{"quarterCopy", "Rotate90Copy", {1}, {"KFA", "LGB", "MHC", "NID", "OJE"}},
        OpCase{"quarterInPlace", "Rotate90InPlace", {-90}, {"EJO", "DIN", "CHM", "BGL", "AFK"}},
        OpCase{"tile", "GetImageListTile", {2, 1, 1, 2}, {"MN"}}),
    test::CaseName());

// Both resizers are asked to enlarge the 5 x 3 source to 12 x 7, and the output must be that size.
TEST(GeometryOps, ResizersGiveTheAskedSize) {
    for (const char* op : {"ResampleBilinear", "SmoothResize"}) {
        const Bitmap out = RunOp(op, {12, 7});
        EXPECT_EQ(out.width(), 12) << op;
        EXPECT_EQ(out.height(), 7) << op;
    }
}

struct BadArgsCase {
    const char* name;
    std::string op;
    std::vector<int> args;
};

void PrintTo(const BadArgsCase& c, std::ostream* os) { *os << c.name; }

class GeometryBadArgsTest : public testing::TestWithParam<BadArgsCase> {};

TEST_P(GeometryBadArgsTest, IsRefusedWithAMessageNamingTheOp) {
    try {
        RunOp(GetParam().op, GetParam().args);
        FAIL() << "accepted";
    } catch (const UsageError& e) {
        // rfind with position 0 only tests whether the message starts with the row name and ": ".
        EXPECT_EQ(std::string(e.what()).rfind(GetParam().op + ": ", 0), 0u) << e.what();
    }
}

// Crop is refused when empty (Left equal to Right), reversed, or past any edge. The resizers are
// refused at zero size and past the picture limits. A tile is refused at zero size, past the
// strip, or with a column so large that 2 × 2000000000 would overflow an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryBadArgsTest,
    testing::Values(BadArgsCase{"cropEmpty", "CropBitmap", {3, 0, 3, 2}},
                    BadArgsCase{"cropReversed", "CropBitmap", {3, 2, 1, 0}},
                    BadArgsCase{"cropPastTheRight", "CropBitmap", {0, 0, 6, 3}},
                    BadArgsCase{"cropPastTheBottom", "CropBitmap", {0, 1, 5, 4}},
                    BadArgsCase{"cropBeforeTheLeft", "CropBitmap", {-1, 0, 2, 2}},
                    BadArgsCase{"bilinearZeroWidth", "ResampleBilinear", {0, 5}},
                    BadArgsCase{"bilinearTooWide", "ResampleBilinear", {21846, 1}},
                    BadArgsCase{"smoothZeroHeight", "SmoothResize", {5, 0}},
                    BadArgsCase{"smoothTooWide", "SmoothResize", {32769, 1}},
                    BadArgsCase{"smoothTooTall", "SmoothResize", {10, 15002}},
                    BadArgsCase{"tileZeroSize", "GetImageListTile", {0, 1, 0, 0}},
                    BadArgsCase{"tilePastTheStrip", "GetImageListTile", {2, 2, 2, 0}},
                    BadArgsCase{"tileNegativeColumn", "GetImageListTile", {2, 1, -1, 0}},
                    BadArgsCase{"tileHugeColumn", "GetImageListTile", {2, 1, 2000000000, 0}}),
    test::CaseName());

// Each expected entry is wrapped in its two leading spaces and a newline, so it must be a whole
// name line rather than part of another row's line.
TEST(GeometryOps, HelpListsEveryRoutineWithItsArguments) {
    OpRegistry registry;
    RegisterAllOps(registry);
    const std::string help = HelpText(registry);
    for (const char* line :
         {"CropBitmap --args Left,Top,Right,Bottom", "ResampleBilinear --args Width,Height",
          "SmoothResize --args Width,Height", "RotateBitmap --args Angle",
          "RotateBitmapWithPreviewBar --args Angle", "Rotate90Copy --args Direction",
          "Rotate90InPlace --args Degrees", "GetImageListTile --args W,H,Col,Row"})
        EXPECT_NE(help.find(std::string("  ") + line + "\n"), std::string::npos) << line;
}

}  // namespace
}  // namespace mq::cli
