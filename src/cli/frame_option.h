// mq-render's frame, the finishing option of whole effects: --frame STYLE
// and the frames window's values as flags.
//   --frame 0..5          solid, lined, realistic, coloured, triptych, brush strokes
//   --margin M            0..1000, 150 by default
//   --picture-frame N     1..12, the realistic frame's picture
//   --coloured-frame N    1..5, the coloured frame's picture
//   --offsets R,G,B       -255..255 each, the coloured frame's tint
//   --panel-distance D    0..500, the triptych's gap, 75 by default
//   --fill RRGGBB         the fill colour, 000000 by default
//   --line RRGGBB         the lined frame's line colour, FFFFFF by default
#pragma once

#include <functional>
#include <string>

#include "imaging/finish/frame_tools.h"

namespace mq::cli {

struct FrameOptions {
    bool valuesGiven = false;  // any of the other frame flags
    FrameChoice choice;         // addFrame: --frame was given; without it no frame is added
    FrameWindowValues values;
};

// Takes `option` when it is one of the frame flags, reading its value with
// `value`; false for any other option. Throws UsageError on a bad value.
bool ParseFrameOption(const std::string& option, const std::function<const std::string&()>& value,
                      FrameOptions& frame);

// Throws UsageError when frame values were given without --frame.
void CheckFrameOptions(const FrameOptions& frame);

// The lines of --help that describe the flags.
std::string FrameHelpText();

// The last step of a completed run on `result`: the margin picture at the
// source's size plus the margin and the frame of the flags; without --frame
// the result at the source's size only.
void FrameRunResult(Bitmap& result, const Bitmap& source, const FrameOptions& frame, const RunContext& run);

}  // namespace mq::cli
