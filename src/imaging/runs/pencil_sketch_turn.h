// The turn pencil sketch 1 draws its sketch on: the source turned by this
// many degrees, so that its hatching lies slanted, then turned back.
#pragma once

namespace mq {

inline constexpr int kPencilSketchTurn = 40;

}  // namespace mq
