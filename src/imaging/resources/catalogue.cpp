/*
 * Maps resource names to pictures obtained on first use. Each entry of a fixed table points into a
 * Kept instantiation keyed by name and maker. Its picture() reads or makes the picture once
 * through ReadOrMake and keeps it in a function-local static. FindPicture and FindBrush look a
 * name up, check the entry's kind, then call its getter. IsAtHand only reads the flag that the
 * getter sets, so it never causes loading.
 */
#include "imaging/resources/catalogue.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "imaging/resources/resource_cache.h"
#include "imaging/resources/resource_pictures.h"

namespace mq::resources {

namespace {

// A name usable as a template argument.
template <std::size_t N>
struct FixedName {
    // Copies the whole literal, including its terminating null, so N counts that null.
    constexpr FixedName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    // N - 1 leaves the terminating null out of the view.
    constexpr std::string_view view() const { return {chars, N - 1}; }
    char chars[N];
};

// Reads the picture from the cache folder, or makes it, on first use; later
// calls hand out the same one.
template <FixedName Name, auto Make>
struct Kept {
    static const auto& picture() {
        // A function-local static is initialised once, even when first calls run concurrently, and
        // every later call returns the same object.
        static const auto picture = ReadOrMake(ResourceCacheFolder(), Name.view(), Make);
        // The release store pairs with the acquire load in atHand, so a true result means the
        // picture's construction is visible.
        held.store(true, std::memory_order_release);
        return picture;
    }
    // Reports true only after some picture() call has run. It does not load the picture.
    static bool atHand() { return held.load(std::memory_order_acquire); }

    // Each distinct Name and Make pair instantiates its own flag and its own kept picture.
    static inline std::atomic<bool> held{false};  // set once the picture is in memory
};

// The catalogue's entry for the 24-bit picture or the brush that Make makes.
template <FixedName Name, auto Make>
constexpr ResourceEntry PictureEntry(std::string_view description) {
    // Fills the 24-bit getter and leaves the brush getter null; FindPicture and FindBrush use this
    // to tell the kinds apart.
    return {Name.view(), description, &Kept<Name, Make>::picture, nullptr, &Kept<Name, Make>::atHand};
}
template <FixedName Name, auto Make>
constexpr ResourceEntry BrushEntry(std::string_view description) {
    return {Name.view(), description, nullptr, &Kept<Name, Make>::picture, &Kept<Name, Make>::atHand};
}

// The entry under another name, making and keeping the same picture.
constexpr ResourceEntry AlsoNamed(ResourceEntry entry, std::string_view name, std::string_view description) {
    // The getters are copied unchanged, so "brush.3d.builtin" shares the Kept instantiation of
    // "brush.3d", with one picture and one flag.
    entry.name = name;
    entry.description = description;
    return entry;
}

// These wrappers give each size a function with no arguments, as the Make template parameter
// needs.
BrushBitmap MakeLargeBrush() { return MakeSimulatedBrush(SimulatedBrush::Large); }
BrushBitmap MakeMediumBrush() { return MakeSimulatedBrush(SimulatedBrush::Medium); }
BrushBitmap MakeSmallBrush() { return MakeSimulatedBrush(SimulatedBrush::Small); }

// Each N is a separate function, so each frame gets its own Kept instantiation and cache name.
template <int N>
Bitmap MakeFrame() {
    return MakeFramePicture(N);
}

// The table's order is the order AllResources returns.
constexpr ResourceEntry kResources[] = {
    PictureEntry<"paper.watercolour", &MakeWatercolorPaper>(
        "watercolour paper, 1024 x 768, the watercolour paper table"),
    PictureEntry<"paper.impasto", &MakeImpastoPaper>("impasto paper, 1024 x 768, the impasto paper table"),
    PictureEntry<"paper.textures", &MakeEmbossedTextureStrip>(
        "ten embossed paper textures of 256 x 256 around mid-grey, five a row (texture tiles 0..9)"),
    PictureEntry<"paper.aged", &MakeAgedPaper>("aged, mottled paper, 1452 x 1032, for the vintage photo"),
    PictureEntry<"pen.hatching", &MakePenHatchingStrip>(
        "nine pen-hatching tiles of 100 x 200, three a row, densest top left to sparsest bottom right"),
    PictureEntry<"pencil.hatching", &MakePencilHatchingStrip>(
        "ten pencil-hatching textures of 256 x 205, five a row, darkest to lightest"),
    PictureEntry<"pencil.grain", &MakeGrainPicture>(
        "grain picture of pencil sketch 1, 512 x 166, black at the left to white at the right"),
    PictureEntry<"pencil.stroke", &MakePencilStroke>("a pencil stroke on white, 100 x 100"),
    PictureEntry<"pencil.stroke2", &MakePencilStroke2>("a second pencil stroke on white, 100 x 100"),
    PictureEntry<"pencil.tip", &MakePencilTip>("the pencil tip of the pencil strokes, 250 x 250"),
    PictureEntry<"brush.tips", &MakeBrushTipSheet>(
        "38 brush-stroke tips in cells of 250 x 250, five a row, eight rows, the last two cells white"),
    PictureEntry<"brush.custom", &MakeCustomBrushDefault>(
        "the custom brush tip until one is loaded, 64 x 64"),
    BrushEntry<"brush.3d", &MakePaintBrush3D>("the 3-D brush, 94 x 95, black with bristled alpha"),
    AlsoNamed(BrushEntry<"brush.3d", &MakePaintBrush3D>({}), "brush.3d.builtin",
              "the built-in 3-D brush, the same picture"),
    BrushEntry<"brush.simulated.large", &MakeLargeBrush>("large simulated brush, 80 x 80, soft alpha"),
    BrushEntry<"brush.simulated.medium", &MakeMediumBrush>("medium simulated brush, 54 x 56, soft alpha"),
    BrushEntry<"brush.simulated.small", &MakeSmallBrush>("small simulated brush, 38 x 39, soft alpha"),
    PictureEntry<"frame.1", &MakeFrame<1>>("picture frame 1, walnut, 1500 x 1125"),
    PictureEntry<"frame.2", &MakeFrame<2>>("picture frame 2, gilded, beaded, 1500 x 1125"),
    PictureEntry<"frame.3", &MakeFrame<3>>("picture frame 3, narrow black, 1500 x 1125"),
    PictureEntry<"frame.4", &MakeFrame<4>>("picture frame 4, limed oak, 1500 x 1125"),
    PictureEntry<"frame.5", &MakeFrame<5>>("picture frame 5, wide mahogany, 1500 x 1125"),
    PictureEntry<"frame.6", &MakeFrame<6>>("picture frame 6, wide antique gold, beaded, 2551 x 1945"),
    PictureEntry<"frame.7", &MakeFrame<7>>("picture frame 7, silver, 892 x 600"),
    PictureEntry<"frame.8", &MakeFrame<8>>("picture frame 8, green paint, gold bead, 799 x 598"),
    PictureEntry<"frame.9", &MakeFrame<9>>("picture frame 9, the same as frame 8, never used, 799 x 598"),
    PictureEntry<"frame.10", &MakeFrame<10>>("picture frame 10, cherry, 1800 x 1453"),
    PictureEntry<"frame.11", &MakeFrame<11>>("picture frame 11, ebony, gold lip, 1796 x 1496"),
    PictureEntry<"frame.12", &MakeFrame<12>>("picture frame 12, pine, 1800 x 1475"),
    PictureEntry<"frame.13", &MakeFrame<13>>("picture frame 13, bronze, beaded, 1800 x 1514"),
    PictureEntry<"frame.14", &MakeFrame<14>>("picture frame 14, red lacquer, gold lip, 1800 x 1466"),
};

// Searches linearly and returns the first entry whose name matches.
const ResourceEntry& Find(std::string_view name) {
    for (const ResourceEntry& entry : kResources)
        if (entry.name == name) return entry;
    // An unknown name throws instead of returning an empty entry.
    throw std::out_of_range("no resource picture named " + std::string(name));
}

}  // namespace

std::span<const ResourceEntry> AllResources() { return kResources; }

const Bitmap& FindPicture(std::string_view name) {
    const ResourceEntry& entry = Find(name);
    // A brush entry has a null picture getter, so asking for it as a 24-bit picture throws before
    // anything is loaded.
    if (!entry.picture) throw std::out_of_range(std::string(name) + " is a brush with alpha");
    return entry.picture();
}

const BrushBitmap& FindBrush(std::string_view name) {
    const ResourceEntry& entry = Find(name);
    // Likewise, a 24-bit entry has a null brush getter.
    if (!entry.brush) throw std::out_of_range(std::string(name) + " is a 24-bit picture");
    return entry.brush();
}

// An unknown name throws here too, through Find.
bool IsAtHand(std::string_view name) { return Find(name).atHand(); }

}  // namespace mq::resources
