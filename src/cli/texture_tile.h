// The texture tile mq-render's operations press in: paper --texture N cut
// from the strip of embossed papers, as the settings panel cuts it.
#pragma once

#include "cli/op_registry.h"
#include "imaging/ops/soften_and_texture.h"

namespace mq::cli {

Bitmap TextureTile(const FinishOptions& finish);

// The finishing options of a run with the tile they point at, for the
// engines that apply their own finish; the tile is cut only when the
// texture option is on.
class FinishTile {
public:
    explicit FinishTile(const FinishOptions& finish);
    FinishTile(const FinishTile&) = delete;
    FinishTile& operator=(const FinishTile&) = delete;

    const FinishingOptions& options() const { return options_; }

private:
    Bitmap tile_;
    FinishingOptions options_;
};

}  // namespace mq::cli
