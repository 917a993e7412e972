#include "imaging/resources/catalogue.h"

#include <stdexcept>
#include <string>

#include "imaging/resources/resource_pictures.h"

namespace mq::resources {

namespace {

// Builds the picture on first use; later calls hand out the same one.
template <auto Make>
const auto& Cached() {
    static const auto picture = Make();
    return picture;
}

BrushBitmap MakeLargeBrush() { return MakeSimulatedBrush(SimulatedBrush::Large); }
BrushBitmap MakeMediumBrush() { return MakeSimulatedBrush(SimulatedBrush::Medium); }
BrushBitmap MakeSmallBrush() { return MakeSimulatedBrush(SimulatedBrush::Small); }

template <int N>
Bitmap MakeFrame() {
    return MakeFramePicture(N);
}

constexpr ResourceEntry kResources[] = {
    {"paper.watercolour", "watercolour paper, 1024 x 768, the watercolour paper table",
     &Cached<&MakeWatercolorPaper>},
    {"paper.impasto", "impasto paper, 1024 x 768, the impasto paper table",
     &Cached<&MakeImpastoPaper>},
    {"paper.textures",
     "ten embossed paper textures of 256 x 256 around mid-grey, five a row (texture tiles 0..9)",
     &Cached<&MakeEmbossedTextureStrip>},
    {"paper.aged", "aged, mottled paper, 1452 x 1032, for the vintage photo",
     &Cached<&MakeAgedPaper>},
    {"pen.hatching",
     "nine pen-hatching tiles of 100 x 200, three a row, densest top left to sparsest bottom right",
     &Cached<&MakePenHatchingStrip>},
    {"pencil.hatching",
     "ten pencil-hatching textures of 256 x 205, five a row, darkest to lightest",
     &Cached<&MakePencilHatchingStrip>},
    {"pencil.grain", "grain picture of pencil sketch 1, 512 x 166, black at the left to white at the right",
     &Cached<&MakeGrainPicture>},
    {"pencil.stroke", "a pencil stroke on white, 100 x 100", &Cached<&MakePencilStroke>},
    {"pencil.stroke2", "a second pencil stroke on white, 100 x 100", &Cached<&MakePencilStroke2>},
    {"pencil.tip", "the pencil tip of the pencil strokes, 250 x 250", &Cached<&MakePencilTip>},
    {"brush.tips",
     "38 brush-stroke tips in cells of 250 x 250, five a row, eight rows, the last two cells white",
     &Cached<&MakeBrushTipSheet>},
    {"brush.custom", "the custom brush tip until one is loaded, 64 x 64",
     &Cached<&MakeCustomBrushDefault>},
    {"brush.3d", "the 3-D brush, 94 x 95, black with bristled alpha", nullptr,
     &Cached<&MakePaintBrush3D>},
    {"brush.3d.builtin", "the built-in 3-D brush, the same picture", nullptr,
     &Cached<&MakePaintBrush3D>},
    {"brush.simulated.large", "large simulated brush, 80 x 80, soft alpha", nullptr,
     &Cached<&MakeLargeBrush>},
    {"brush.simulated.medium", "medium simulated brush, 54 x 56, soft alpha", nullptr,
     &Cached<&MakeMediumBrush>},
    {"brush.simulated.small", "small simulated brush, 38 x 39, soft alpha", nullptr,
     &Cached<&MakeSmallBrush>},
    {"frame.1", "picture frame 1, walnut, 1500 x 1125", &Cached<&MakeFrame<1>>},
    {"frame.2", "picture frame 2, gilded, beaded, 1500 x 1125", &Cached<&MakeFrame<2>>},
    {"frame.3", "picture frame 3, narrow black, 1500 x 1125", &Cached<&MakeFrame<3>>},
    {"frame.4", "picture frame 4, limed oak, 1500 x 1125", &Cached<&MakeFrame<4>>},
    {"frame.5", "picture frame 5, wide mahogany, 1500 x 1125", &Cached<&MakeFrame<5>>},
    {"frame.6", "picture frame 6, wide antique gold, beaded, 2551 x 1945", &Cached<&MakeFrame<6>>},
    {"frame.7", "picture frame 7, silver, 892 x 600", &Cached<&MakeFrame<7>>},
    {"frame.8", "picture frame 8, green paint, gold bead, 799 x 598", &Cached<&MakeFrame<8>>},
    {"frame.9", "picture frame 9, the same as frame 8, never used, 799 x 598", &Cached<&MakeFrame<9>>},
    {"frame.10", "picture frame 10, cherry, 1800 x 1453", &Cached<&MakeFrame<10>>},
    {"frame.11", "picture frame 11, ebony, gold lip, 1796 x 1496", &Cached<&MakeFrame<11>>},
    {"frame.12", "picture frame 12, pine, 1800 x 1475", &Cached<&MakeFrame<12>>},
    {"frame.13", "picture frame 13, bronze, beaded, 1800 x 1514", &Cached<&MakeFrame<13>>},
    {"frame.14", "picture frame 14, red lacquer, gold lip, 1800 x 1466", &Cached<&MakeFrame<14>>},
};

const ResourceEntry& Find(std::string_view name) {
    for (const ResourceEntry& entry : kResources)
        if (entry.name == name) return entry;
    throw std::out_of_range("no resource picture named " + std::string(name));
}

}  // namespace

std::span<const ResourceEntry> AllResources() { return kResources; }

const Bitmap& FindPicture(std::string_view name) {
    const ResourceEntry& entry = Find(name);
    if (!entry.picture) throw std::out_of_range(std::string(name) + " is a brush with alpha");
    return entry.picture();
}

const BrushBitmap& FindBrush(std::string_view name) {
    const ResourceEntry& entry = Find(name);
    if (!entry.brush) throw std::out_of_range(std::string(name) + " is a 24-bit picture");
    return entry.brush();
}

}  // namespace mq::resources
