/*
 * Helpers a sketch engine calls around its drawing: an optional paper-texture pass, and a white
 * destination sheet sized like the source.
 */
#include "imaging/sketch/sketch_steps.h"

#include <stdexcept>

namespace mq {

void ApplyTextureOption(Bitmap& bmp, const FinishingOptions& options, const TextureStrengths& strengths,
                        TexturePeriod period) {
    if (!options.texture) return;
    if (!options.tile) throw std::invalid_argument("the texture option needs a texture tile");
    ApplyPaperTexture(bmp, *options.tile, strengths, options.strengthIndex, period);
}

void MakeWhiteSheet(const Bitmap& src, Bitmap& dst) {
    // A dst that already has src's size is whitened in place and keeps its buffer; any other dst
    // is replaced by a new Bitmap of src's size.
    if (dst.width() == src.width() && dst.height() == src.height())
        dst.fill(255);
    else
        dst = Bitmap(src.width(), src.height());
}

}  // namespace mq
