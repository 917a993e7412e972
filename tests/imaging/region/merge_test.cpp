// The merge of source and result: the alpha blend by P1, the multiply blend
// by P2 with its brightness P3, and pictures of different sizes left alone.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/region/merge.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// One uniform grey per picture, so each case checks a single channel's arithmetic. The two
// trailing settings are zero in every case.
struct MergeCase {
    const char* name;
    int p1, p2, p3;
    int source, result;  // one grey each
    int merged;
};

class MergeGreys : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeGreys, BlendsAndMultipliesEveryChannel) {
    const MergeCase& c = GetParam();
    test::RecordingHost host;
    Bitmap res = test::Uniform(3, 2, std::uint8_t(c.result));
    // Source and result are both 3 x 2, so the merge runs, returns true and rewrites res in place.
    ASSERT_TRUE(MergeSourceAndResult(test::Uniform(3, 2, std::uint8_t(c.source)), res, {c.p1, c.p2, c.p3, 0, 0}, host));
    EXPECT_EQ(res, test::Uniform(3, 2, std::uint8_t(c.merged)));
}

// For example, P1 = 0 with P2 = 0 gives back the source grey 200, while P1 = 255 keeps the result
// grey 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeGreys,
    testing::Values(MergeCase{"p1_0_and_p2_0_give_the_source", 0, 0, 50, 200, 100, 200},
                    MergeCase{"p1_255_and_p2_0_keep_the_result", 255, 0, 50, 200, 100, 100},
                    MergeCase{"p1_127_mixes_both", 127, 0, 50, 200, 100, 149},  // 49 + 100
                    MergeCase{"p2_255_p3_50_is_the_plain_multiply", 127, 255, 50, 200, 100, 78},
                    MergeCase{"p3_50_white_leaves_the_other_unchanged", 0, 255, 50, 255, 77, 77},
                    MergeCase{"p3_100_divides_by_55_and_saturates", 127, 255, 100, 200, 100, 255},
                    MergeCase{"p3_0_divides_by_455_and_darkens", 127, 255, 0, 200, 100, 43},
                    MergeCase{"p2_127_mixes_the_two_blends", 0, 127, 50, 200, 100, 138}),  // 38 + 100
    test::CaseName{});

TEST(MergeSourceAndResult, ReportsOnePassAndNeverPumps) {
    test::RecordingHost host;
    Bitmap res = test::PatternPicture(7, 5);
    MergeSourceAndResult(test::PatternPicture(7, 5), res, {127, 0, 50, 0, 0}, host);
    // Exactly two reports are made, opening at 0 of 100 and closing at 100 of 100, both for pass 1
    // of 1.
    EXPECT_EQ(host.progress, (std::vector<test::ProgressCall>{{0, 100, 1, 1}, {100, 100, 1, 1}}));
    EXPECT_EQ(host.pumps, 0);
}

// Rows 0, 256 and 512; a stop asked there does not end the merge.
TEST(MergeSourceAndResult, LetsTheEventsInEvery256RowsOutsideThePreviewAndMergesWhole) {
    Bitmap whole = test::PatternPicture(6, 600);
    test::RecordingHost quiet;
    // A run with a quiet host gives the reference picture that the runs with a stop raised must
    // match.
    MergeSourceAndResult(test::PatternPicture(6, 600), whole, {127, 60, 50, 0, 0}, quiet);
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.preview = preview;
        host.stop = true;
        Bitmap res = test::PatternPicture(6, 600);
        MergeSourceAndResult(test::PatternPicture(6, 600), res, {127, 60, 50, 0, 0}, host);
        // 600 rows include rows 0, 256 and 512, hence three let-ins outside the preview and none
        // inside it.
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 3) << preview;
        EXPECT_EQ(res, whole);
    }
}

TEST(MergeSourceAndResult, PicturesOfDifferentSizesAreLeftAloneAndSaySo) {
    // A wider result, a taller result and an empty one are each set against a 7 x 5 source. Each
    // call must return false, leave res as it was and report no progress.
    for (const auto& [w, h] : {std::pair{7, 6}, std::pair{8, 5}, std::pair{0, 0}}) {
        test::RecordingHost host;
        Bitmap res = test::PatternPicture(w, h);
        EXPECT_FALSE(MergeSourceAndResult(test::PatternPicture(7, 5), res, {0, 0, 50, 0, 0}, host));
        EXPECT_EQ(res, test::PatternPicture(w, h));
        EXPECT_TRUE(host.progress.empty());
    }
}

}  // namespace
}  // namespace mq
