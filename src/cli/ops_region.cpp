// mq-render's region painters: the textured regions of paintings 5 and 6 on
// the paper chosen by the argument, and the cartoon, each drawing with the
// effect's defaults unless --params are given, without the finish, and busy
// as in a full run.
#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/busy_host.h"
#include "imaging/effect_run.h"
#include "imaging/region/cartoon.h"
#include "imaging/region/textured_regions.h"
#include "imaging/runs/region_runs.h"

namespace mq::cli {

namespace {

constexpr int kWatercolorRegions = 8, kImpastoRegions = 9, kCartoon = 17;

// The run context of a full run: the host says busy.
struct BusyRun {
    explicit BusyRun(const RunContext& run) : host(run.host), context{host, run.random, run.caches} {}
    BusyHost host;
    RunContext context;
};

Bitmap RunTexturedRegions(OpContext& c) {
    const std::string_view paper = RegionPaperName(c.args[0] == 0 ? kWatercolorRegions : kImpastoRegions);
    const RegionPaper pressed(RegionPaperPicture(RunResources::Catalogue(), paper, c.run.host), 2 * c.params.P5);
    const BusyRun busy(c.run);
    Bitmap result;
    PaintTexturedRegions(c.source, result, paper, c.params, pressed, busy.context);
    return result;
}

Bitmap RunCartoon(OpContext& c) {
    const BusyRun busy(c.run);
    Bitmap result;
    PaintCartoon(c.source, result, c.params, busy.context);
    return result;
}

}  // namespace

void RegisterRegionOps(OpRegistry& registry) {
    registry.add({"PaintTexturedRegions", {{"impasto", 0, 1}}, EffectSliders(kWatercolorRegions),
                  "paintings 5 and 6 without the finish: regions on watercolour paper (0) or impasto paper (1); "
                  "draws from --seed",
                  RunTexturedRegions, {0}});
    registry.add({"PaintCartoon", {}, EffectSliders(kCartoon), "cartoon 1 without the finish; draws from --seed",
                  RunCartoon});
}

}  // namespace mq::cli
