// What the brush engines ask of the program while they work, in order: every
// pump, progress report, preview drawing (with the preview picture as it then
// is), result refresh and cursor change, for a full run, a live preview, a
// run stopped at its third pump and a run under the retouch brush. The
// sequences are pinned as hashes, so a change in an engine's rhythm shows as
// a changed hash; re-pin only in a commit that means to change the rhythm.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "cli/op_registry.h"
#include "support/op_runs.h"
#include "support/picture_hash.h"
#include "support/recording_host.h"
#include "support/small_photo.h"

namespace mq {
namespace {

// A recording host that also hashes the order of the calls.
class CallLogHost final : public test::RecordingHost {
public:
    // Keeps the base host's own handling of a pump, then logs it.
    void pump() override {
        test::RecordingHost::pump();
        log("pump");
    }
    // All four numbers go into the hash, so a change in step counts or pass counts changes the
    // pin.
    void showProgress(int step, int steps, int pass, int passes) override {
        log("progress " + std::to_string(step) + " " + std::to_string(steps) + " " + std::to_string(pass) + " " +
            std::to_string(passes));
    }
    // The preview bitmap is hashed as well, so the pin covers the picture as it is at each
    // drawing, not only when a drawing happens.
    void previewChanged() override {
        log("preview");
        calls_.add(previewBitmap);
    }
    void refreshResult() override { log("refresh"); }
    // Turning the cursor on and turning it off are logged as different calls, so their order is
    // pinned too.
    void setBusyCursor(bool on) override { log(on ? "cursor on" : "cursor off"); }
    // The base handling runs first, then the call is logged like the others.
    void reportOutOfMemory() override {
        test::RecordingHost::reportOutOfMemory();
        log("out of memory");
    }

    std::uint64_t hash() const { return calls_.value(); }
    // Counts logged calls only; it appears in failure messages to help read a re-pinned hash.
    int count() const { return count_; }

private:
    // A newline byte after each name marks where one call ends, so different call sequences cannot
    // give the same byte stream by running names together.
    void log(const std::string& call) {
        calls_.add(call);
        calls_.add(std::uint8_t{'\n'});
        ++count_;
    }
    // Running hash of every logged call and preview picture, in order.
    test::Fnv1a calls_;
    int count_ = 0;
};

// The order of these values must match kModes in CaseName, which is indexed by the enum's value.
enum class Mode { FullRun, Preview, StoppedAtThirdPump, Retouch };

struct CallCase {
    const char* op;
    Mode mode;
};

// Builds the key that looks up kPins and names the test, e.g. effect:4 in Preview mode gives
// "effect_4_preview".
std::string CaseName(const CallCase& c) {
    static const char* const kModes[] = {"full_run", "preview", "stopped", "retouch"};
    return test::OpTestName(c.op) + "_" + kModes[static_cast<int>(c.mode)];
}

// Hashes of each case's call sequence, keyed by CaseName. Equal values record the same sequence:
// most engines pin retouch equal to full run, while PaintWatercolour and
// PaintSimulatedBrushStrokes do not, and effect_4 and effect_5 share their full-run pins with
// those two engines.
const std::map<std::string, std::uint64_t> kPins = {
    {"PaintMatchedBrushStrokes_full_run", 6809554530791426930ull},
    {"PaintMatchedBrushStrokes_preview", 9003099371303307765ull},
    {"PaintMatchedBrushStrokes_stopped", 4360263543950244695ull},
    {"PaintMatchedBrushStrokes_retouch", 6809554530791426930ull},
    {"ExpressivePainting_full_run", 9413387129179462ull},
    {"ExpressivePainting_preview", 17266279511335072146ull},
    {"ExpressivePainting_stopped", 369254360404838275ull},
    {"ExpressivePainting_retouch", 9413387129179462ull},
    {"PaintRandomStrokes_full_run", 4531422289434717057ull},
    {"PaintRandomStrokes_preview", 4307446817138624079ull},
    {"PaintRandomStrokes_stopped", 16489868979911073965ull},
    {"PaintRandomStrokes_retouch", 4531422289434717057ull},
    {"PaintPencilStrokes_full_run", 13658400383182676009ull},
    {"PaintPencilStrokes_preview", 10739004541578556500ull},
    {"PaintPencilStrokes_stopped", 9635303152467701126ull},
    {"PaintPencilStrokes_retouch", 13658400383182676009ull},
    {"PaintWatercolour_full_run", 6097850108745674278ull},
    {"PaintWatercolour_preview", 5361842841267455774ull},
    {"PaintWatercolour_stopped", 16225428669758113948ull},
    {"PaintWatercolour_retouch", 14345000557542900531ull},
    {"PaintSimulatedBrushStrokes_full_run", 11205540132533224371ull},
    {"PaintSimulatedBrushStrokes_preview", 9730893800959384543ull},
    {"PaintSimulatedBrushStrokes_stopped", 2371976644675761884ull},
    {"PaintSimulatedBrushStrokes_retouch", 5295604981725061692ull},
    {"BilateralBlockSmooth_full_run", 7632368584106895961ull},
    {"BilateralBlockSmooth_preview", 4401567263255647035ull},
    {"BilateralBlockSmooth_stopped", 1608097913256006737ull},
    {"BilateralBlockSmooth_retouch", 7632368584106895961ull},
    {"PaintBrush3DStrokes_full_run", 11561391763012876865ull},
    {"PaintBrush3DStrokes_preview", 6142601818250110649ull},
    {"PaintBrush3DStrokes_stopped", 5871658623223858711ull},
    {"PaintBrush3DStrokes_retouch", 11561391763012876865ull},
    {"effect_4_full_run", 6097850108745674278ull},
    {"effect_4_preview", 10451465867079264805ull},
    {"effect_4_stopped", 16225428669758113948ull},
    {"effect_4_retouch", 14345000557542900531ull},
    {"effect_5_full_run", 11205540132533224371ull},
    {"effect_5_preview", 9730893800959384543ull},
    {"effect_5_stopped", 2371976644675761884ull},
    {"effect_5_retouch", 5295604981725061692ull},
    {"effect_6_full_run", 16609946986794530484ull},
    {"effect_6_preview", 5841699508029271622ull},
    {"effect_6_stopped", 17940524154517611970ull},
    {"effect_6_retouch", 16609946986794530484ull},
    {"effect_15_full_run", 4531422289434717057ull},
    {"effect_15_preview", 17644726149783204243ull},
    {"effect_15_stopped", 16489868979911073965ull},
    {"effect_15_retouch", 4531422289434717057ull},
    {"effect_16_full_run", 13658400383182676009ull},
    {"effect_16_preview", 638475320770865648ull},
    {"effect_16_stopped", 9635303152467701126ull},
    {"effect_16_retouch", 13658400383182676009ull},
    {"effect_20_full_run", 3695954166540406885ull},
    {"effect_20_preview", 9096449678998538779ull},
    {"effect_20_stopped", 13476486511366056166ull},
    {"effect_20_retouch", 3695954166540406885ull},
    {"effect_28_full_run", 15026085687927406497ull},
    {"effect_28_preview", 14160012593728403929ull},
    {"effect_28_stopped", 8424162747590468151ull},
    {"effect_28_retouch", 15026085687927406497ull},
    {"preview_4_preview", 804027323024120958ull},
    {"preview_5_preview", 6829733477512455901ull},
    {"preview_6_preview", 14097070404463907524ull},
    {"preview_15_preview", 15716029231966035569ull},
    {"preview_16_preview", 7954038015984372302ull},
    {"preview_20_preview", 6227883946910385507ull},
    {"preview_28_preview", 17426518289919101993ull},
};

class BrushHostCalls : public testing::TestWithParam<CallCase> {};

TEST_P(BrushHostCalls, ComeInThePinnedOrder) {
    const CallCase& c = GetParam();
    CallLogHost host;
    // Only a preview runs with the host not busy; retouch is a busy run with the manual brush on.
    host.isBusy = c.mode != Mode::Preview;
    host.preview = c.mode == Mode::Preview;
    host.manualBrush = c.mode == Mode::Retouch;
    // The host stops the run at its third pump, so the pin covers what an engine does once it is
    // stopped.
    if (c.mode == Mode::StoppedAtThirdPump) host.stopAtPump = 3;
    const std::string name = CaseName(c);
    // A fresh registry for each case, so no state is carried between cases.
    cli::OpRegistry registry;
    cli::RegisterAllOps(registry);
    const cli::OpRow* op = registry.find(c.op);
    ASSERT_NE(op, nullptr);
    // The row's own example arguments are used, so a change to a registered example also changes
    // the pins.
    test::RunRegisteredOpWith(host, c.op, test::SmallPhoto(), op->example, std::nullopt, {}, 11);
    // A missing or mismatched pin prints a ready-to-paste table line with the new hash and the
    // number of calls.
    const auto pin = kPins.find(name);
    ASSERT_NE(pin, kPins.end()) << "not pinned: {\"" << name << "\", " << host.hash() << "ull},  // "
                                << host.count() << " calls";
    EXPECT_EQ(host.hash(), pin->second) << "{\"" << name << "\", " << host.hash() << "ull},  // " << host.count()
                                        << " calls";
}

// 15 engines in four modes give 60 cases, and the seven preview operations run only in preview
// mode, giving 67 cases, one for each pin.
std::vector<CallCase> Cases() {
    const char* const engines[] = {"PaintMatchedBrushStrokes", "ExpressivePainting",      "PaintRandomStrokes",
                                   "PaintPencilStrokes",       "PaintWatercolour",        "PaintSimulatedBrushStrokes",
                                   "BilateralBlockSmooth",     "PaintBrush3DStrokes",     "effect:4",
                                   "effect:5",                 "effect:6",                "effect:15",
                                   "effect:16",                "effect:20",               "effect:28"};
    std::vector<CallCase> cases;
    for (const char* op : engines)
        for (const Mode mode : {Mode::FullRun, Mode::Preview, Mode::StoppedAtThirdPump, Mode::Retouch})
            cases.push_back({op, mode});
    for (const char* op : {"preview:4", "preview:5", "preview:6", "preview:15", "preview:16", "preview:20",
                           "preview:28"})
        cases.push_back({op, Mode::Preview});
    return cases;
}

// Naming cases with CaseName keeps the test names equal to the kPins keys.
INSTANTIATE_TEST_SUITE_P(BrushEngines, BrushHostCalls, testing::ValuesIn(Cases()),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace mq
