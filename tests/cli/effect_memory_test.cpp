// The memory an effect's run is counted as covers what mq-render takes to
// draw it, also for the effects drawn on a turned picture, whose turn of a
// long thin strip is far larger than the strip.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "imaging/codecs/picture_file.h"
#include "imaging/runs/run_memory.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/mq_render_process.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

// The most memory mq-render held drawing `effect` on a picture of this size.
std::uint64_t PeakBytes(int effect, PictureSize size, const std::string& params) {
    test::TempFolder folder;
    const std::string in = folder.file("in.png");
    WritePictureFile(in, test::PatternPicture(size.width, size.height));
    const pid_t child = test::StartMqRender(
        {"effect:" + std::to_string(effect), "--params", params, in, folder.file("out.png")});
    int status = 0;
    rusage usage{};
    EXPECT_EQ(::wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

struct EffectCase {
    const char* name;
    int effect;
    PictureSize size;
    std::string params;
    int angle;
};

class EffectMemory : public testing::TestWithParam<EffectCase> {};

TEST_P(EffectMemory, CoversWhatTheRunTakes) {
    const EffectCase& c = GetParam();
    const std::uint64_t program = PeakBytes(c.effect, {8, 8}, c.params);
    const std::uint64_t run = PeakBytes(c.effect, c.size, c.params) - program;
    EXPECT_LE(run, EffectRunBytes(c.effect, c.size, c.angle)) << run / 1024 << " KB";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EffectMemory,
    testing::Values(EffectCase{"PencilSketchOnAStrip", 0, {6000, 2}, "25,100,80,160,25", 40},
                    EffectCase{"PencilSketchOnAColumn", 0, {2, 6000}, "25,100,80,160,25", 40},
                    EffectCase{"PencilSketchOnAPhotograph", 0, {900, 600}, "25,100,80,160,25", 40},
                    EffectCase{"HalftoningAStripAt45Degrees", 26, {4000, 2}, "12,45,100,0,0", 45},
                    EffectCase{"HalftoningAStripAt120Degrees", 26, {4000, 2}, "12,120,100,0,0", 120}),
    test::CaseName());

}  // namespace
}  // namespace mq
