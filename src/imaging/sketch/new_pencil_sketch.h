// The stroke-cache pencil sketch: small pictures of real pencil strokes
// stamped onto a white page at randomly chosen points, turned along the edge
// where the source has a strong one, with light hatching elsewhere.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"
#include "imaging/sketch/pencil_stroke_cache.h"

namespace mq {

// The sketch's arguments as its callers pass them from the settings panel.
struct NewPencilSketchArguments {
    int P1 = 0;  // edge threshold, 0..255
    int N2 = 1;  // the "Number of iterations" slider plus one, 1..256
    int P3 = 0;  // stroke length, 0..100
    int P4 = 0;  // level of abstraction, 0..255 (255: no hatching)
    int P5 = 0;  // colour intensity, 0..255

    // Every caller passes the second slider plus one.
    static NewPencilSketchArguments FromParameters(const EffectParameters& p) {
        return {p.P1, p.P2 + 1, p.P3, p.P4, p.P5};
    }
};

// What the sketch does to the program: it makes its own effect the current
// one (the settings panel's effect index) when it starts.
struct NewPencilSketchResult {
    int effectIndex = 23;
};

// The samples of a sketch are numbered 0 .. (W H div 200)(N2 + P3 div 2),
// counted in 64 bits.
long long LastNewPencilSample(int width, int height, const NewPencilSketchArguments& args);

// The stroke length along the samples: it starts at P3 and shrinks by 5 %
// (L := L 95 div 100) at every sample whose number is a multiple of a
// twentieth of the last one, while it exceeds 10, the first time at sample
// 0. With fewer than 20 samples there is no twentieth and it stays at P3.
class StrokeLengthSchedule {
public:
    StrokeLengthSchedule(int strokeLength, long long lastSample)
        : length_(strokeLength), every_(lastSample / 20) {}

    // The length for sample k; samples come in order from 0.
    int forSample(long long k) {
        if (every_ > 0 && k % every_ == 0 && length_ > 10) length_ = length_ * 95 / 100;
        return length_;
    }

private:
    int length_;
    long long every_;
};

// Fills dst (given src's size) white and stamps (W H div 200)(N2 + P3 div 2)
// + 1 samples from the run's generator seeded with 1969, so two runs on the
// same picture give the same sketch. The first call builds the run's stroke
// cache (run.caches.pencilStrokes(); later calls find it built); a stop asked for meanwhile is honoured as soon
// as the cache is complete, before the first sample. The stroke length
// starts at P3 and shrinks by 5 % every twentieth of the samples while it
// exceeds 10 (it stays at P3 for pictures with fewer than 20 samples).
// Outside preview mode it reports progress as one pass and, on about one
// sample in 500, shows the result pane (a full run passes the result
// picture as dst); in preview mode it shows dst in the preview with the
// progress line instead. It pumps only then. The stop flag is tested after
// every sample; a stopped sketch keeps what it drew. A picture narrower or
// lower than 3 pixels stays white.
NewPencilSketchResult PaintNewPencilSketch(const Bitmap& src, Bitmap& dst,
                                           const NewPencilSketchArguments& args, const RunContext& run);

}  // namespace mq
