// The resource pictures by name: what the picture is, qualified by its kind
// ("paper.watercolour", "brush.3d", "frame.7"). Each picture is read from the
// cache folder (resource_cache.h) on first use, or synthesised and kept
// there, and then kept unchanged for the rest of the run; the pictures a
// user can replace (the custom brush and the current 3-D brush) are copied
// from here by whoever holds the replaceable one.
#pragma once

#include <span>
#include <string_view>

#include "imaging/picture.h"

namespace mq::resources {

struct ResourceEntry {
    std::string_view name;
    std::string_view description;
    // Exactly one of the two is set: a 24-bit picture or a brush with alpha.
    const Bitmap& (*picture)() = nullptr;
    const BrushBitmap& (*brush)() = nullptr;
    // Whether the picture is in memory already, read or made earlier.
    bool (*atHand)() = nullptr;
};

// Every resource picture, in the order the resource page shows them.
std::span<const ResourceEntry> AllResources();

// The named picture; std::out_of_range for a name the catalogue does not
// hold, or one that names a brush with alpha (FindPicture) or a 24-bit
// picture (FindBrush).
const Bitmap& FindPicture(std::string_view name);
const BrushBitmap& FindBrush(std::string_view name);

// Whether the named picture is in memory already; std::out_of_range for a
// name the catalogue does not hold.
bool IsAtHand(std::string_view name);

}  // namespace mq::resources
