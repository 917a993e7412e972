// The shapes of the emergence scheme: what each draws from the generator
// around a spot, how it paints straight into the picture, and what a trial
// of it in a window measures.
#pragma once

#include <memory>

#include "imaging/canvas24.h"
#include "imaging/random.h"
#include "imaging/shapes/emergence.h"

namespace mq {

// The summed channel distances to the source over the trial window, before
// and after the shape: only the pixels the shape paints count, since every
// other pixel adds the same to both.
struct TrialErrors {
    long long before = 0, after = 0;
};

class EmergenceShapes {
public:
    virtual ~EmergenceShapes() = default;
    // Draws the next shape's vertices, span d (half = d shr 1) around the
    // spot (x, y), and takes its colours from the source.
    virtual void draw(int x, int y, int d, int half) = 0;
    // Paints it into the picture, or keeps it to be painted by settle().
    virtual void paint() = 0;
    // The painting's pixel (bytes B G R) as every shape painted so far
    // leaves it.
    virtual const std::uint8_t* pixel(int x, int y) = 0;
    // Brings the shapes kept by paint() into the picture.
    virtual void settle() {}
    // The errors over `window` of the shape drawn into the d x d tile whose
    // top-left corner is `tile`'s (the tile's parts outside the picture are
    // never read back), and, when kept, the tile drawn back.
    virtual TrialErrors trial(const Rect& window, const Rect& tile) = 0;
    virtual void commit(const Rect& tile) = 0;
};

// The shapes over Src (as the scheme has changed it) and Dst. With
// `keepPainted`, shapes painted untried are kept and laid at settle(), the
// last first onto what no later one covers, so a small picture that large
// shapes cover many times over is painted about once.
std::unique_ptr<EmergenceShapes> MakeEmergenceShapes(EmergenceShape kind, const Bitmap& src, Bitmap& dst,
                                                     RandomGenerator& random, bool keepPainted = false);

}  // namespace mq
