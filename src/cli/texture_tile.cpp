/*
 * Cuts the chosen paper texture tile from a resource strip and keeps it together with the
 * finishing options that point at it.
 */
#include "cli/texture_tile.h"

#include "imaging/resources/catalogue.h"

namespace mq::cli {

Bitmap TextureTile(const FinishOptions& finish) {
    return BuildTextureTile(resources::FindPicture("Repository.Form4ImageList1"), finish.textureIndex);
}

FinishTile::FinishTile(const FinishOptions& finish) {
    if (finish.texture) tile_ = TextureTile(finish);
    // options_ holds a pointer into tile_, which is why FinishTile cannot be copied.
    options_ = {.soften = finish.soften,
                .texture = finish.texture,
                .strengthIndex = finish.strength,
                .tile = finish.texture ? &tile_ : nullptr};
}

}  // namespace mq::cli
