/*
 * The resize dialog's widgets built around the ResizeFields rules. Every change reads all the
 * widgets into a ResizeFields, runs one rule with the source's size, and writes the result back
 * with showing_ set, so the scroll bar signals raised by those writes are ignored. Activation
 * resets the fields to the source's size. OK checks them with SizeToApply and either shows the
 * refusal or closes the window and calls ResizeSource. Everything the window needs from the main
 * window comes through std::function members, each checked before it is called.
 */
#include "tools/resize_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "runtime/idle.h"
#include "windows/named_control.h"
#include "windows/product_name.h"
#include "windows/program_context.h"

namespace mq {
namespace {

// A key released in a field runs its rule once the user has changed the
// field's text; a key that changed nothing (Tab, whose release lands in the
// next field, the arrows, Shift) runs nothing, so a typed value is never
// derived back from the other field. Enter is swallowed and presses OK;
// other keys type as usual.
class FieldKeys final : public QObject {
public:
    // Parented to the field, so the filter is destroyed with it. textEdited is raised only by user
    // edits, not by setText, so text written by ShowFields never arms a rule.
    FieldKeys(QLineEdit* field, std::function<void()> onRelease, std::function<void()> onEnter)
        : QObject(field), onRelease_(std::move(onRelease)), onEnter_(std::move(onEnter)) {
        connect(field, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        if (event->type() == QEvent::KeyRelease && edited_) {
            edited_ = false;
            onRelease_();
        }
        // Returning false lets the field handle every key except Enter, including the release that
        // runs the rule.
        return false;
    }

private:
    std::function<void()> onRelease_;
    std::function<void()> onEnter_;
    bool edited_ = false;  // the user changed the text since the rule last ran
};

}  // namespace

ResizeWindow::ResizeWindow(ProgramContext& program)
    : FormBase(QStringLiteral("Form10"), QStringLiteral("Resize Image"), QSize(340, 190), Qt::Dialog),
      program(program) {
    const auto MakeField = [this](const char* name, std::function<void()> onRelease) {
        auto* field = MakeNamed<QLineEdit>(name, this);
        // Enter in any field runs the same OK handler as the button.
        field->installEventFilter(new FieldKeys(field, std::move(onRelease), [this] { Button1Click(); }));
        return field;
    };
    Edit1 = MakeField("Edit1", [this] { Edit1KeyUp(); });
    Edit2 = MakeField("Edit2", [this] { Edit2KeyUp(); });
    Edit3 = MakeField("Edit3", [this] { Edit3KeyUp(); });
    Edit4 = MakeField("Edit4", [this] { Edit4KeyUp(); });
    ScrollBar1 = MakeNamed<QScrollBar>("ScrollBar1", Qt::Horizontal, this);
    ScrollBar2 = MakeNamed<QScrollBar>("ScrollBar2", Qt::Horizontal, this);
    // The minimum of 1 matches OnBar's range; the maxima are set at each activation from the
    // source's size.
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) bar->setMinimum(1);
    // valueChanged fires for setValue calls as well as for the user; the handlers filter out the
    // former.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &ResizeWindow::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &ResizeWindow::ScrollBar2Change);
    CheckBox1 = MakeNamed<QCheckBox>("CheckBox1", QStringLiteral("Keep image ratio "), this);
    CheckBox2 = MakeNamed<QCheckBox>("CheckBox2", QStringLiteral("Desktop size "), this);
    connect(CheckBox1, &QCheckBox::clicked, this, &ResizeWindow::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &ResizeWindow::CheckBox2Click);
    auto* ok = MakeNamed<QPushButton>("Button1", QStringLiteral("OK"), this);
    auto* cancel = MakeNamed<QPushButton>("Button2", QStringLiteral("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, &ResizeWindow::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeNamed<QLabel>("Label1", QStringLiteral("Width "), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Edit3, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("%  "), this), 0, 3);
    grid->addWidget(ScrollBar1, 1, 0, 1, 4);
    grid->addWidget(MakeNamed<QLabel>("Label2", QStringLiteral("Height "), this), 2, 0);
    grid->addWidget(Edit2, 2, 1);
    grid->addWidget(Edit4, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("%  "), this), 2, 3);
    grid->addWidget(ScrollBar2, 3, 0, 1, 4);
    grid->addWidget(CheckBox1, 4, 0, 1, 2);
    grid->addWidget(CheckBox2, 4, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 5, 0, 1, 4);
    setLayout(grid);
}

// With no callback linked the source counts as 1 x 1.
QSize ResizeWindow::Source() const { return SourceSize ? SourceSize() : QSize(1, 1); }

// The values follow ResizeFields' member order: pixels, per cent, bars, then the two boxes.
ResizeFields ResizeWindow::Fields() const {
    return {Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString(),
            Edit4->text().toStdString(), ScrollBar1->value(), ScrollBar2->value(),
            CheckBox1->isChecked(), CheckBox2->isChecked()};
}

// A line edit's text is replaced only when it differs, so the field being typed in is not
// rewritten with its own text.
void ResizeWindow::ShowFields(const ResizeFields& f) {
    showing_ = true;
    const auto show = [](QLineEdit* edit, const std::string& text) {
        if (edit->text().toStdString() != text) edit->setText(QString::fromStdString(text));
    };
    show(Edit1, f.width);
    show(Edit2, f.height);
    show(Edit3, f.widthPercent);
    show(Edit4, f.heightPercent);
    ScrollBar1->setValue(f.widthBar);
    ScrollBar2->setValue(f.heightBar);
    CheckBox1->setChecked(f.keepRatio);
    CheckBox2->setChecked(f.desktopSize);
    showing_ = false;
}

void ResizeWindow::Apply(const std::function<void(ResizeFields&, int, int)>& rule) {
    const QSize source = Source();
    ResizeFields f = Fields();
    rule(f, source.width(), source.height());
    ShowFields(f);
}

bool ResizeWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return FormBase::event(event);
}

// Runs on every activation: it requests that any run be cancelled, closes the other tools, and
// resets all fields to the source at 100 %, so values typed before the window lost focus are
// replaced. Focusing and selecting the width per cent lets the first keystroke replace it.
void ResizeWindow::FormActivate() {
    program.run.CancelRequested = true;
    Pump();
    if (CloseOtherTools) CloseOtherTools();
    const QSize source = Source();
    ScrollBar1->setMaximum(MaxWidth(source.width()));
    ScrollBar2->setMaximum(MaxHeight(source.height()));
    ShowFields(OpenedFields(source.width(), source.height()));
    Edit3->setFocus();
    Edit3->selectAll();
}

// Enter pressed anywhere outside the four fields also presses OK.
void ResizeWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return Button1Click();
    FormBase::keyPressEvent(event);
}

void ResizeWindow::closeEvent(QCloseEvent* event) {
    if (ShowSettingsPanel) ShowSettingsPanel(true);
    FormBase::closeEvent(event);
}

void ResizeWindow::Edit1KeyUp() { Apply(WidthTyped); }
void ResizeWindow::Edit2KeyUp() { Apply(HeightTyped); }
void ResizeWindow::Edit3KeyUp() { Apply(WidthPercentTyped); }
void ResizeWindow::Edit4KeyUp() { Apply(HeightPercentTyped); }

void ResizeWindow::ScrollBar1Change() {
    // A bar counts as moved by the user only when it has the focus and the fields are not being
    // written.
    if (showing_ || !ScrollBar1->hasFocus()) return;  // moved by code
    const int position = ScrollBar1->value();
    Apply([position](ResizeFields& f, int sw, int sh) { WidthBarMoved(f, position, sw, sh); });
}

void ResizeWindow::ScrollBar2Change() {
    if (showing_ || !ScrollBar2->hasFocus()) return;
    const int position = ScrollBar2->value();
    Apply([position](ResizeFields& f, int sw, int sh) { HeightBarMoved(f, position, sw, sh); });
}

void ResizeWindow::CheckBox1Click() {
    // Focusing ScrollBar1 when the box is ticked means a later move of that bar passes the focus
    // check in ScrollBar1Change.
    if (CheckBox1->isChecked()) ScrollBar1->setFocus();
    Apply(KeepRatioClicked);
}

void ResizeWindow::CheckBox2Click() {
    const QSize desktop = DesktopSize ? DesktopSize() : QSize(1, 1);
    Apply([desktop](ResizeFields& f, int sw, int sh) {
        DesktopSizeClicked(f, desktop.width(), desktop.height(), sw, sh);
    });
}

void ResizeWindow::Button1Click() {
    const QSize source = Source();
    const ChosenSize size = SizeToApply(Fields(), source.width(), source.height());
    // On a refusal the window stays open with its fields as typed. On success it closes first and
    // then resizes; non-digit fields resize to the source's own size.
    if (!size.width || !size.height) {
        program.asker.tell(QString::fromStdString(size.refusal), kProductName,
                           AskIcon::Warning);
        return;
    }
    close();
    if (ResizeSource) ResizeSource(*size.width, *size.height);
}

}  // namespace mq
