/*
 * Creates the pencil stroke cache together with the caches, but builds the gradient angle table
 * only on its first request, keeping both for the instance's life.
 */
#include "imaging/engine_caches.h"

#include "imaging/sketch/gradient_angle_table.h"
#include "imaging/sketch/pencil_stroke_cache.h"

namespace mq {

EngineCaches::EngineCaches() : pencilStrokes_(std::make_unique<PencilStrokeCache>()) {}

EngineCaches::~EngineCaches() = default;

GradientAngleTable& EngineCaches::gradientAngles() {
    if (!gradientAngles_) gradientAngles_ = std::make_unique<GradientAngleTable>();
    return *gradientAngles_;
}

}  // namespace mq
