// A failed run's result given back as the run found it, whether it held the
// source's pixels, another picture, or nothing.
#include <gtest/gtest.h>

#include "mainwindow/result_before_run.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"

namespace mq {
namespace {

struct BeforeRunCase {
    const char* name;
    Bitmap result;
};

class ResultBeforeRunTest : public testing::TestWithParam<BeforeRunCase> {};

TEST_P(ResultBeforeRunTest, TheResultTheRunChangedIsGivenBackAsItWas) {
    const Bitmap source = test::PatternPicture(40, 30);
    Bitmap result = GetParam().result;
    ResultBeforeRun before(result, source);
    result = test::PatternPicture(64, 8);  // the run turned it, then failed
    result.fill(7);
    before.restore(result, source);
    EXPECT_EQ(result, GetParam().result);
}

Bitmap Shifted(Bitmap picture) {
    picture.pixel(39, 29)[0] ^= 1;
    return picture;
}

INSTANTIATE_TEST_SUITE_P(
    Results, ResultBeforeRunTest,
    testing::Values(BeforeRunCase{"TheSourcesPixels", test::PatternPicture(40, 30)},
                    BeforeRunCase{"TheSourceButItsLastByte", Shifted(test::PatternPicture(40, 30))},
                    BeforeRunCase{"AnotherSize", test::PatternPicture(10, 10)},
                    BeforeRunCase{"NoPicture", Bitmap()}),
    test::CaseName());

}  // namespace
}  // namespace mq
