// What the drivers and previews of the region painters share.
#pragma once

#include <string_view>

#include "imaging/effect_run.h"
#include "imaging/ops/paper_texture.h"

namespace mq {

// The paper table a region run of the texture `textureName` ("Watercolor"
// or "Impasto") reads, filled from the run's paper picture as the program
// fills its own when the settings panel first shows; the other table, which
// the run never reads, stays zero and its picture unread. `host` lets its
// events in while a picture not in memory yet is fetched.
PaperTextures RunPaperTextures(const RunResources& resources, std::string_view textureName, RenderHost& host);

// The paper of effect 8 ("Watercolor") and of effect 9 ("Impasto").
std::string_view RegionPaperName(int effect);

}  // namespace mq
