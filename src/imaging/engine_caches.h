// The tables and pictures engines build once and the program keeps for its
// whole life: the turned pencil strokes of the stroke-cache pencil sketch
// and the stroke directions of the edge-stroke engines. One instance
// belongs to the program (see run_context.h); each is built when an engine
// first asks for it.
//
// A new program-owned cache joins here as a member with an accessor, so
// that every caller's RunContext carries it.
#pragma once

#include <memory>

namespace mq {

// Held by pointer: a caller that reads a cache includes its header itself.
class GradientAngleTable;
class PencilStrokeCache;

class EngineCaches {
public:
    EngineCaches();
    ~EngineCaches();
    EngineCaches(const EngineCaches&) = delete;
    EngineCaches& operator=(const EngineCaches&) = delete;

    // The 360 turned strokes; the sketch fills the empty slots itself
    // (PencilStrokeCache::build), and later runs find them built.
    PencilStrokeCache& pencilStrokes() { return *pencilStrokes_; }

    // The stroke direction of every Sobel gradient, made on first use; its
    // entries are worked out as they are asked for.
    GradientAngleTable& gradientAngles();

private:
    std::unique_ptr<PencilStrokeCache> pencilStrokes_;
    std::unique_ptr<GradientAngleTable> gradientAngles_;
};

}  // namespace mq
