/*
 * Fills the triangle by shading each run that ShadeTriangleRows hands out straight into the
 * bitmap, from its first pixel.
 */
#include "imaging/shapes/shaded_triangle.h"

namespace mq {

void ShadeTriangle(Bitmap& bmp, TShadedTriangle triangle) {
    ShadeTriangleRows(bmp.width(), bmp.height(), triangle,
                      [&](const ShadedSpan& span) { ShadeSpan(span, bmp.pixel(span.first, span.y)); });
}

}  // namespace mq
