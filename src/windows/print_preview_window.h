// PrintPreviewWindow: the print preview. It shows a small picture of the page with the
// result picture placed on it, lets the user choose the printer, the
// orientation, the scale and the position, and prints the result on one
// page. Not modal; it stays on top.
#pragma once

#include <functional>
#include <memory>

#include "imaging/picture.h"
#include "runtime/interval_timer.h"
#include "windows/form_base.h"
#include "windows/print_geometry.h"
#include "windows/printer_backend.h"
#include "windows/program_context.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace mq {

class UpDown;

// What the print preview prints and whom it tells that there is no printer.
struct PrintSubject {
    std::function<const Bitmap*()> picture;     // the result picture, null when none
    std::function<void()> disablePrintCommand;  // the main window's print command
};

class PrintPreviewWindow final : public FormBase {
    Q_OBJECT
public:
    PrintPreviewWindow(ProgramContext& program, std::unique_ptr<PrinterBackend> printer);
    ~PrintPreviewWindow() override;

    PrintSubject subject;
    bool NoPrinter = false;  // no printer could be chosen at creation

    QLabel* Label1;        // "Printer"
    QLineEdit* Memo1;      // the chosen printer's name
    QPushButton* BitBtn1;  // printer set-up
    QGroupBox* RadioGroup1;
    QRadioButton* RadioButton4;  // portrait
    QRadioButton* RadioButton5;  // landscape
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;  // full page
    QRadioButton* RadioButton2;  // centre the picture
    QRadioButton* RadioButton3;  // user-defined position
    QLabel* Label2;              // "Image scale"
    QLineEdit* Edit1;            // the scale with "%" behind
    UpDown* UpDown1;             // scale 5..1000
    UpDown* UpDown2;             // horizontal offset -200..200
    UpDown* UpDown3;             // vertical offset -200..200
    QLabel* Label3;              // the horizontal offset
    QLabel* Label4;              // the vertical offset
    QLabel* Image1;              // the page picture
    QFrame* Shape1;              // its shadow
    QPushButton* Button2;        // OK: print
    QPushButton* Button3;        // close
    IntervalTimer Timer1;        // redraws the page picture every 500 ms while shown

    void FormShow();
    void FormActivate();  // draws the page picture
    void BitBtn1Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void UpDown1Click();
    void UpDown2Click();
    void UpDown3Click();
    void Edit1Change();
    void Timer1Timer();
    void Button2Click();

    // The chosen printer's page and its printer pixels per screen pixel.
    PrintDevice Device() const;
    PrintPlacement Placement() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildControls();
    void buildPlacementControls();
    QSize resultSize() const;

    ProgramContext& program_;
    std::unique_ptr<PrinterBackend> printer_;
};

}  // namespace mq
