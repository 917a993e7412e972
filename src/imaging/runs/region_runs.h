// What the drivers and previews of the region painters share.
#pragma once

#include <string_view>

#include "imaging/effect_run.h"

namespace mq {

// The paper picture a region run of the texture `textureName` ("Watercolor"
// or "Impasto") reads; the other paper stays unread. `host` lets its events
// in while a picture not in memory yet is fetched.
const Bitmap& RegionPaperPicture(const RunResources& resources, std::string_view textureName, RenderHost& host);

// The paper of effect 8 ("Watercolor") and of effect 9 ("Impasto").
std::string_view RegionPaperName(int effect);

}  // namespace mq
