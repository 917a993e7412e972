// ResizeWindow: the resize window. The new size of the source picture in pixels
// or per cent, with the ratio kept or the desktop's size taken; OK resizes
// both pictures through the main window.
#pragma once

#include <functional>

#include <QSize>

#include "tools/resize_fields.h"
#include "windows/form_base.h"

class QCheckBox;
class QLineEdit;
class QScrollBar;

namespace mq {

struct ProgramContext;

class ResizeWindow final : public FormBase {
    Q_OBJECT
public:
    explicit ResizeWindow(ProgramContext& program);

    // What the window needs of the main window, linked by it: the source's
    // size, the desktop's, closing the other windows that work on the
    // pictures, and the resize itself.
    std::function<QSize()> SourceSize;
    std::function<QSize()> DesktopSize;
    std::function<void()> CloseOtherTools;
    std::function<void(int width, int height)> ResizeSource;
    std::function<void(bool shown)> ShowSettingsPanel;

    // The fields as the rules see them, and back.
    ResizeFields Fields() const;
    void ShowFields(const ResizeFields& f);

    void FormActivate();
    void Button1Click();  // OK
    void Edit1KeyUp();
    void Edit2KeyUp();
    void Edit3KeyUp();
    void Edit4KeyUp();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void CheckBox1Click();
    void CheckBox2Click();

    QLineEdit* Edit1;  // width in pixels
    QLineEdit* Edit2;  // height in pixels
    QLineEdit* Edit3;  // width in per cent
    QLineEdit* Edit4;  // height in per cent
    QScrollBar* ScrollBar1;
    QScrollBar* ScrollBar2;
    QCheckBox* CheckBox1;  // "Keep image ratio"
    QCheckBox* CheckBox2;  // "Desktop size"

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Applies one rule to the fields as they stand and shows the outcome.
    void Apply(const std::function<void(ResizeFields&, int sw, int sh)>& rule);
    QSize Source() const;

    ProgramContext& program;
    bool showing_ = false;  // the fields are being written by code
};

}  // namespace mq
