/*
 * Tests the preview helpers on a RecordingHost whose 200 x 200 previewBitmap receives what the
 * panel shows. ShowInPreview does nothing while the panel is hidden. Otherwise it stretches any
 * picture into the 198 x 198 square inside a one-pixel ring that it leaves untouched, and it
 * records one preview change. DrawPreviewProgress draws a line in kPreviewProgressColour across
 * the two bottom rows, from column 0 up to the given x, and records one change per call.
 */
#include "imaging/ops/preview.h"

#include <gtest/gtest.h>

#include "support/pixel_art.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::FromArt;
using test::Ink;
using test::RecordingHost;

const Rgb kWhite{255, 255, 255};
const Rgb kGrey{90, 90, 90};

// Fills the preview with grey 90, so the ring and any pixel left unwritten stand out from the
// picture.
RecordingHost GreyPreviewHost(bool visible) {
    RecordingHost host;
    host.preview = visible;
    host.previewBitmap.fill(90);
    return host;
}

TEST(ShowInPreview, HiddenPanelLeavesThePreviewAlone) {
    RecordingHost host = GreyPreviewHost(false);
    ShowInPreview(host, FromArt({"AB", "CD"}));
    EXPECT_EQ(host.previewBitmap, test::Uniform(200, 200, 90));
    EXPECT_EQ(host.previewChanges, 0);
}

TEST(ShowInPreview, StretchesInsideTheOuterRing) {
    RecordingHost host = GreyPreviewHost(true);
    ShowInPreview(host, FromArt({"AB", "CD"}));
    EXPECT_EQ(host.previewChanges, 1);
    const Bitmap& p = host.previewBitmap;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(GetRgb(p, i, 0), kGrey);
        EXPECT_EQ(GetRgb(p, i, 199), kGrey);
        EXPECT_EQ(GetRgb(p, 0, i), kGrey);
        EXPECT_EQ(GetRgb(p, 199, i), kGrey);
    }
    // 198 pixels from 2: the first 99 take the left source column.
    EXPECT_EQ(GetRgb(p, 1, 1), Ink('A'));
    EXPECT_EQ(GetRgb(p, 99, 99), Ink('A'));
    EXPECT_EQ(GetRgb(p, 100, 99), Ink('B'));
    EXPECT_EQ(GetRgb(p, 99, 100), Ink('C'));
    EXPECT_EQ(GetRgb(p, 198, 198), Ink('D'));
}

TEST(ShowInPreview, SqueezesAnyPictureIntoTheSameRectangle) {
    RecordingHost host = GreyPreviewHost(true);
    Bitmap wide(600, 400);
    wide.fill(0);
    ShowInPreview(host, wide);
    EXPECT_EQ(GetRgb(host.previewBitmap, 1, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetRgb(host.previewBitmap, 198, 198), (Rgb{0, 0, 0}));
    // Column 199 belongs to the ring and keeps its grey, even when the source is larger than the
    // preview.
    EXPECT_EQ(GetRgb(host.previewBitmap, 199, 198), kGrey);
}

struct LineCase {
    int x;
    int filledTo;  // pixels 0 .. filledTo - 1 of rows 198 and 199 are drawn
};

class DrawPreviewProgressTest : public testing::TestWithParam<LineCase> {};

TEST_P(DrawPreviewProgressTest, DrawsTheTwoBottomRowsUpToX) {
    RecordingHost host;
    host.preview = true;
    BeginPreviewProgress(host);
    DrawPreviewProgress(host, GetParam().x);
    EXPECT_EQ(host.previewChanges, 1);
    for (int y = 196; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool drawn = y >= 198 && x < GetParam().filledTo;
            ASSERT_EQ(GetRgb(host.previewBitmap, x, y), drawn ? kPreviewProgressColour : kWhite)
                << x << "," << y;
        }
}

// Lengths past the width stop at 200 columns.
INSTANTIATE_TEST_SUITE_P(Lengths, DrawPreviewProgressTest,
                         testing::Values(LineCase{0, 0},  // nothing visible
                                         LineCase{1, 1}, LineCase{100, 100},
                                         LineCase{200, 200},  // both rows across the width
                                         LineCase{250, 200}));

TEST(DrawPreviewProgress, ColourIsFFBE80AndTheLineStays) {
    EXPECT_EQ(kPreviewProgressColour, (Rgb{128, 190, 255}));
    RecordingHost host;
    DrawPreviewProgress(host, 120);
    // Drawing a shorter line after a longer one does not erase the longer part, and each call
    // counts as one change.
    DrawPreviewProgress(host, 50);
    EXPECT_EQ(GetRgb(host.previewBitmap, 119, 199), kPreviewProgressColour);
    EXPECT_EQ(host.previewChanges, 2);
}

}  // namespace
}  // namespace mq
