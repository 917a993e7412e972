// The queue of strokes laid later: handed the run's host, the calling thread
// lets the events in every 64 strokes it lays, outside the preview, and the
// strokes are laid as they are without a host.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/brush/simulated_stamp_queue.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// 130 one-pixel strokes of a half-opaque red dab across one short band.
Bitmap Laid(RenderHost* host) {
    BrushBitmap dab(1, 1);
    std::uint8_t* p = dab.pixel(0, 0);
    p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 128;
    const WorkingBrush brush(dab);
    TileTeam alone(TileTeam::Helpers{0});
    StampQueue queue(alone, VectorWidth::Bytes16, host);
    for (int i = 0; i < 130; ++i) queue.add(brush, brush.colourRow(0), {Point{i % 10, i % 4}}, 60);
    Bitmap canvas = test::Uniform(10, 4, 200);
    queue.lay(canvas);
    return canvas;
}

TEST(StampQueue, LetsTheEventsInEvery64StrokesItLaysOutsideThePreview) {
    const Bitmap plain = Laid(nullptr);
    EXPECT_NE(plain, test::Uniform(10, 4, 200));
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.preview = preview;
        EXPECT_EQ(Laid(&host), plain) << preview;
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 2) << preview;
        EXPECT_EQ(host.pumps, 0) << preview;
    }
}

}  // namespace
}  // namespace mq
