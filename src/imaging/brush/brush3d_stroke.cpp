#include "imaging/brush/brush3d_stroke.h"

#include "imaging/brush/brush3d_stamp_forms.h"
#include "imaging/brush/brush3d_stroke_walk.h"

namespace mq {

namespace {

// The one-at-a-time form of a row.
struct PlainRows {
    const StampPaint& paint;
    bool row(const StampRow& row, int from, int to, int, std::int64_t& mismatches) const {
        return StampPixels(row, paint, from, to, mismatches);
    }
};

}  // namespace

bool PaintStroke(VectorWidth vectors, const StampCanvas& canvas, const StrokeStamps& stroke, const StampPaint& paint,
                 std::int64_t& mismatches) {
#if defined(__x86_64__)
    if (vectors == VectorWidth::Bytes64) return PaintStrokeWidest(canvas, stroke, paint, mismatches);
    if (vectors == VectorWidth::Bytes32) return PaintStrokeWide(canvas, stroke, paint, mismatches);
#endif
    return WalkStroke(PlainRows{paint}, canvas, stroke, paint, mismatches);
}

}  // namespace mq
