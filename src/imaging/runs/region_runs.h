// What the drivers and previews of the region painters share.
#pragma once

#include <string_view>

#include "imaging/effect_run.h"
#include "imaging/ops/paper_texture.h"

namespace mq {

// The two paper tables, filled from the run's watercolour and impasto paper
// pictures as the program fills its own when the settings panel first shows;
// `host` lets its events in while a picture not in memory yet is fetched.
PaperTextures RunPaperTextures(const RunResources& resources, RenderHost& host);

// The paper of effect 8 ("Watercolor") and of effect 9 ("Impasto").
std::string_view RegionPaperName(int effect);

}  // namespace mq
