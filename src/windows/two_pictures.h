// The main window as the windows below it reach it: its two pictures (the
// source on the left, the result on the right) with the commands on them,
// the wait pictures over the result, and the launcher that draws the current
// effect. The main window implements it; the script window drives its steps
// through it and the frame tools read the source through it.
#pragma once

#include <functional>

#include <QSize>
#include <QString>

#include "imaging/ops/colour.h"
#include "imaging/picture.h"

class QWidget;

namespace mq {

class IntervalTimer;

class TwoPictures {
public:
    virtual ~TwoPictures() = default;

    virtual const Bitmap& SourcePicture() const = 0;
    virtual const Bitmap& ResultPicture() const = 0;
    // The source's size at 100 % as the main window records it.
    virtual QSize SourceSize() const = 0;
    // The source's mean colour, renewed with every new source.
    virtual MeanColour SourceMean() const = 0;
    // Changes the source picture where it stands and repaints its pane.
    virtual void ChangeSource(const std::function<void(Bitmap&)>& change) = 0;
    // Gives a pane a new picture at 100 % and sizes it at the zoom.
    virtual void ShowSourcePicture(Bitmap picture) = 0;
    virtual void ShowResultPicture(Bitmap picture) = 0;
    // Stores a step of the undo history: 1 the source, 2 the result.
    virtual void SaveToHistory(int Kind) = 0;
    virtual void WriteStatusLine() = 0;
    // The view zoom of both panes in percent.
    virtual int Zoom() const = 0;
    virtual void SetZoom(int percent) = 0;
    // Where the settings panel's live preview square starts.
    virtual void SetPreviewOrigin(int left, int top, bool newPicture) = 0;
    // The picture commands of the menus.
    virtual void swapimages() = 0;
    virtual void Rotateleft1Click() = 0;
    virtual void Rotateright1Click() = 0;
    virtual void NegativeImages() = 0;

    // The wait picture over the result pane, and the cover that hides the
    // result while a frame is painted on it.
    virtual void ShowWaitPicture(bool shown) = 0;
    virtual void CoverResult(bool covered) = 0;
    // The launcher's timer: once it fires, the current effect draws.
    virtual IntervalTimer& Launcher() = 0;
    // The "save while drawing" command, which a script run takes away.
    virtual void EnableSaveInProgress(bool enabled) = 0;
    // The folder the picture dialogs open in.
    virtual QString PictureFolder() const = 0;
    // The frames window's style as the settings file keeps it.
    virtual int& StoredFrameStyle() = 0;
    // The main window itself, to be shown, raised and activated.
    virtual QWidget& Window() = 0;
};

}  // namespace mq
