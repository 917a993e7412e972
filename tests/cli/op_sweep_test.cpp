// Every registered operation on pictures of one or a few pixels, and with
// the stop flag raised at the first pump, gives a whole picture or refuses
// with a message; it never crashes. A new operation joins by being
// registered.
#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <string>
#include <tuple>

#include "cli/op_registry.h"
#include "support/op_runs.h"
#include "support/recording_host.h"
#include "support/small_photo.h"

namespace mq::cli {
namespace {

struct Size {
    int width, height;
};

const Size kSizes[] = {{1, 1}, {2, 3}, {3, 1}, {1, 40}};

using SweepCase = std::tuple<std::string, Size, bool>;  // operation, picture, stop at the first pump

class TinyOrStopped : public testing::TestWithParam<SweepCase> {};

TEST_P(TinyOrStopped, GivesAWholePictureOrAClearRefusal) {
    const auto& [name, size, stop] = GetParam();
    OpRegistry registry;
    RegisterAllOps(registry);
    const OpRow* op = registry.find(name);
    ASSERT_NE(op, nullptr);
    test::RecordingHost host;
    host.isBusy = true;
    host.stopAtPump = stop ? 1 : 0;
    const FinishOptions finish{.soften = true, .texture = true, .textureIndex = 2, .strength = 0};
    try {
        const Bitmap result = test::RunRegisteredOpWith(host, name, test::SmallPhoto(size.width, size.height),
                                                        op->example, std::nullopt, finish, 3);
        EXPECT_NO_THROW(CheckPictureLimits(result.width(), result.height()));
        int sum = 0;  // every byte of every row is there to be read
        for (int y = 0; y < result.height(); ++y)
            for (int i = 0; i < 3 * result.width(); ++i) sum += result.row(y)[i];
        EXPECT_LE(sum, 255 * 3 * result.width() * result.height());
    } catch (const std::bad_alloc&) {
        ADD_FAILURE() << "ran out of memory on a picture of a few pixels";
    } catch (const std::exception& e) {
        EXPECT_STRNE(e.what(), "") << "a refusal says why";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, TinyOrStopped,
                         testing::Combine(testing::ValuesIn(test::RegisteredOpNames()), testing::ValuesIn(kSizes),
                                          testing::Bool()),
                         [](const auto& info) {
                             const Size size = std::get<1>(info.param);
                             return test::OpTestName(std::get<0>(info.param)) + "_" + std::to_string(size.width) + "x" +
                                    std::to_string(size.height) + (std::get<2>(info.param) ? "_stopped" : "");
                         });

}  // namespace
}  // namespace mq::cli
