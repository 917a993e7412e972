// The finish as the settings panel holds it, for the windows below the
// panel: the frame's fill and line colours that the frames window chooses
// (0xBBGGRR values) and whether the panel is on screen, which puts the
// engines that paint a frame's strokes into preview mode. The settings panel
// implements it.
#pragma once

namespace mq {

class FinishingChoices {
public:
    virtual ~FinishingChoices() = default;

    virtual int& StoredFrameFill() = 0;
    virtual int& StoredFrameLine() = 0;
    virtual bool PanelShown() const = 0;
};

}  // namespace mq
