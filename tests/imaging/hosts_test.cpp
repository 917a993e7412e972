// The events an engine lets in inside a long stretch: a host that says
// nothing of them takes them for a pump, as the program's hosts do, and the
// hosts that wrap another pass them on as they are, not as pumps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "imaging/busy_host.h"
#include "imaging/headless_host.h"
#include "imaging/previews/preview_host.h"
#include "imaging/sketch/stop_shield.h"
#include "support/case_name.h"
#include "support/recording_host.h"

namespace mq {
namespace {

class PumpCounter : public HeadlessHost {
public:
    int pumps = 0;
    void pump() override { ++pumps; }
};

TEST(LetEventsIn, IsAPumpForAHostThatSaysNothingOfIt) {
    PumpCounter host;
    host.letEventsIn();
    EXPECT_EQ(host.pumps, 1);
}

struct WrapperCase {
    const char* name;
    std::function<std::unique_ptr<RenderHost>(RenderHost&)> wrap;
};

class WrappingHost : public testing::TestWithParam<WrapperCase> {};

TEST_P(WrappingHost, PassesTheEventsLetInOnApartFromThePumps) {
    test::RecordingHost inner;
    inner.stopAtPump = 1;
    const std::unique_ptr<RenderHost> wrapper = GetParam().wrap(inner);
    wrapper->letEventsIn();
    wrapper->letEventsIn();
    EXPECT_EQ(inner.eventsLetIn, 2);
    EXPECT_EQ(inner.pumps, 0);
    EXPECT_FALSE(inner.stop);
    wrapper->pump();
    EXPECT_EQ(inner.pumps, 1);
    EXPECT_TRUE(inner.stop);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, WrappingHost,
    testing::Values(WrapperCase{"Busy", [](RenderHost& h) { return std::make_unique<BusyHost>(h); }},
                    WrapperCase{"Preview", [](RenderHost& h) { return std::make_unique<PreviewHost>(h); }},
                    WrapperCase{"StopShield", [](RenderHost& h) { return std::make_unique<StopShield>(h); }}),
    test::CaseName());

}  // namespace
}  // namespace mq
