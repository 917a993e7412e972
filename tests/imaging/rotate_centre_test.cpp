// The centre-only turns against the whole turn followed by the cut of its
// centre: the same pixels, the same calls to the host, also when stopped.
#include <gtest/gtest.h>

#include <string>

#include "imaging/canvas24.h"
#include "imaging/ops/rotate.h"
#include "support/case_name.h"
#include "support/recording_host.h"

namespace mq {
namespace {

using test::RecordingHost;

using Turn = void (*)(RenderHost&, const Bitmap&, Bitmap&, int);
using CentreTurn = void (*)(RenderHost&, const Bitmap&, Bitmap&, int, RotatedSize);

// A picture whose every pixel differs from its neighbours.
Bitmap Pattern(int width, int height, int seed) {
    Bitmap bmp(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetRgb(bmp, x, y,
                   {static_cast<std::uint8_t>(x * 7 + seed), static_cast<std::uint8_t>(y * 5 + x),
                    static_cast<std::uint8_t>((x ^ y) + 3 * seed)});
    return bmp;
}

// The block at ((W - width) div 2, (H - height) div 2), white beyond the
// picture.
Bitmap CentreBlock(const Bitmap& bmp, RotatedSize kept) {
    Bitmap block(kept.width, kept.height);
    const int left = (bmp.width() - kept.width) / 2, top = (bmp.height() - kept.height) / 2;
    Canvas24(block).copyBlock(0, 0, bmp, BlockAt(left, top, kept.width, kept.height));
    return block;
}

struct CentreCase {
    const char* name;
    Turn whole;
    CentreTurn centre;
    int angle;
    RotatedSize source, earlier, kept;
    bool preview;
    int stopAtPump;  // 0: runs to the end
    bool stopBefore;
};

void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class CentreTurnTest : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreTurnTest, GivesTheCentreOfTheWholeTurnWithTheSameCalls) {
    const CentreCase& c = GetParam();
    const Bitmap src = Pattern(c.source.width, c.source.height, 1);
    auto hostFor = [&] {
        RecordingHost host;
        host.preview = c.preview;
        host.isBusy = true;
        host.stop = c.stopBefore;
        host.stopAtPump = c.stopAtPump;
        return host;
    };
    RecordingHost wholeHost = hostFor(), centreHost = hostFor();
    Bitmap whole = Pattern(c.earlier.width, c.earlier.height, 2);
    Bitmap centre = whole;
    c.whole(wholeHost, src, whole, c.angle);
    c.centre(centreHost, src, centre, c.angle, c.kept);

    EXPECT_TRUE(centre == CentreBlock(whole, c.kept));
    EXPECT_EQ(centreHost.progress, wholeHost.progress);
    EXPECT_EQ(centreHost.pumps, wholeHost.pumps);
    EXPECT_EQ(centreHost.previewChanges, wholeHost.previewChanges);
    EXPECT_TRUE(centreHost.previewBitmap == wholeHost.previewBitmap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CentreTurnTest,
    testing::Values(
        // The pencil sketch's turn back: the bounding box of 40 degrees cut to the source.
        CentreCase{"minusFortyBackToTheSource", RotateBitmap, RotateBitmapCentre, -40, {199, 183}, {199, 183},
                   {150, 120}, false, 0, false},
        CentreCase{"fortyOddSizes", RotateBitmap, RotateBitmapCentre, 40, {151, 97}, {10, 10}, {101, 67}, false,
                   0, false},
        CentreCase{"keptLargerThanTheTurn", RotateBitmap, RotateBitmapCentre, 30, {60, 40}, {60, 40}, {81, 55},
                   false, 0, false},
        CentreCase{"barMinusFortyFive", RotateBitmapWithPreviewBar, RotateBitmapWithPreviewBarCentre, -45,
                   {260, 260}, {260, 260}, {150, 100}, false, 0, false},
        CentreCase{"barInPreview", RotateBitmapWithPreviewBar, RotateBitmapWithPreviewBarCentre, -30, {150, 120},
                   {150, 120}, {100, 70}, true, 0, false},
        CentreCase{"barZero", RotateBitmapWithPreviewBar, RotateBitmapWithPreviewBarCentre, 0, {130, 90},
                   {130, 90}, {80, 40}, false, 0, false},
        // Stopped: the rows not reached keep what the whole turn leaves there,
        // the earlier picture where it reaches and white beyond it.
        CentreCase{"stoppedAtTheFirstPump", RotateBitmap, RotateBitmapCentre, -40, {199, 183}, {199, 183},
                   {150, 120}, false, 1, false},
        CentreCase{"barStoppedAtTheSecondPump", RotateBitmapWithPreviewBar, RotateBitmapWithPreviewBarCentre,
                   -45, {240, 200}, {180, 250}, {150, 100}, false, 2, false},
        CentreCase{"barStoppedBeforeItStarts", RotateBitmapWithPreviewBar, RotateBitmapWithPreviewBarCentre,
                   -45, {240, 200}, {300, 150}, {150, 100}, false, 0, true}),
    test::CaseName());

TEST(RotateBitmapCentre, RefusesATurnBeyondThePictureLimitsBeforeDrawing) {
    RecordingHost host;
    host.isBusy = true;
    Bitmap dst;
    // 32768 x 1 turned by 40 needs 21063 rows: refused before anything is drawn.
    EXPECT_THROW(RotateBitmapCentre(host, Bitmap(32768, 1), dst, 40, {10, 10}), PictureLimitError);
    EXPECT_TRUE(host.progress.empty());
}

}  // namespace
}  // namespace mq
