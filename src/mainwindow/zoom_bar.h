// ZoomBar (the main window's ZoomSlider): the holder of the view zoom in
// percent for both pictures. It keeps every position within 5 .. 1000 and
// tells its handler when the position changes; other parts of the program
// change the zoom only by setting the position.
#pragma once

#include <functional>

#include "mainwindow/pane_geometry.h"

namespace mq {

class ZoomBar {
public:
    int Position() const { return position_; }
    void setPosition(int zoom) {
        const int clamped = ClampZoom(zoom);
        if (clamped == position_) return;
        position_ = clamped;
        if (OnChange) OnChange();
    }

    std::function<void()> OnChange;

private:
    int position_ = 100;
};

}  // namespace mq
