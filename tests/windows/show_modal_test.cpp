// A window shown modally stays modal until it is closed: hiding it for a
// nested dialog or switching its stay-on-top on the way does not end the
// modal run. Once it has closed, the call returns and no window of the
// program is left modal.
#include "windows/show_modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "automation/batch_window.h"
#include "panel/settings_panel.h"
#include "support/case_name.h"
#include "support/program_fixture.h"
#include "tools/frames_window.h"
#include "tools/text_window.h"
#include "windows/colour_swatch.h"
#include "windows/form_base.h"
#include "windows/message_asker.h"

namespace mq {
namespace {

bool NoModalWindowLeft() {
    return QApplication::activeModalWidget() == nullptr && QGuiApplication::modalWindow() == nullptr;
}

// Runs `step` in a later turn of the event loop than the one that asks for
// it: a modal run that ends on the way has returned by then.
template <class Step>
void Later(QObject& context, Step step) {
    QTimer::singleShot(10, &context, step);
}

// Runs `step` once `window` has become the application's modal window.
template <class Step>
void WhenModal(QWidget& window, Step step, int tries = 100) {
    QTimer::singleShot(1, &window, [&window, step, tries] {
        if (QApplication::activeModalWidget() == &window || tries == 0) return step();
        WhenModal(window, step, tries - 1);
    });
}

// A window that refuses the first close it is asked for.
class RefusingWindow final : public FormBase {
public:
    RefusingWindow() : FormBase(QStringLiteral("Refusing"), QStringLiteral("Refusing"), QSize(120, 80)) {}
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse) {
            refuse = false;
            event->ignore();
            return;
        }
        FormBase::closeEvent(event);
    }
};

struct MeanwhileCase {
    const char* name;
    void (*meanwhile)(RefusingWindow&);  // what happens during the modal run, before the close
};

class ShowModalMeanwhile : public testing::TestWithParam<MeanwhileCase> {
protected:
    ShowModalMeanwhile() { test::QtApp(); }
};

TEST_P(ShowModalMeanwhile, ReturnsOnlyOnceTheWindowIsClosed) {
    RefusingWindow window;
    bool closedInside = false;
    WhenModal(window, [&] {
        GetParam().meanwhile(window);
        Later(window, [&] {
            closedInside = true;
            window.close();
        });
    });
    ShowModal(window);
    EXPECT_TRUE(closedInside);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    EXPECT_TRUE(NoModalWindowLeft());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowModalMeanwhile,
    testing::Values(MeanwhileCase{"nothing", [](RefusingWindow&) {}},
                    MeanwhileCase{"hidden_and_shown_again",
                                  [](RefusingWindow& w) {
                                      w.hide();
                                      w.show();
                                  }},
                    MeanwhileCase{"stay_on_top_switched_on", [](RefusingWindow& w) { w.setStayOnTop(true); }},
                    MeanwhileCase{"stay_on_top_switched_off",
                                  [](RefusingWindow& w) {
                                      w.setStayOnTop(true);
                                      w.setStayOnTop(false);
                                  }},
                    MeanwhileCase{"a_close_refused",
                                  [](RefusingWindow& w) {
                                      w.refuse = true;
                                      w.close();
                                  }}),
    test::CaseName{});

// A modal window of the program, how the program shows it, one of its nested
// dialogs and its OK.
struct NestedCase {
    const char* name;
    QWidget* (*window)(const Forms&);
    void (*open)(const Forms&);
    void (*nested)(const Forms&);
    void (*ok)(const Forms&);
};

void Press(QWidget* target) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// The frames window from the settings panel's "...".
void OpenFrames(const Forms& f) { f.panel->Button2Click(); }
// The text window and the settings panel are modal while the batch window
// is shown.
void OpenTextBesideBatch(const Forms& f) {
    f.batch->show();
    f.panel->Button3Click();
}
void OpenPanelFromBatch(const Forms& f) {
    // The panel's first activation reads the paper textures and lets events
    // in meanwhile, which would run the test's own steps inside it; as for a
    // user, that is over before the nested dialog is opened.
    f.panel->show();
    f.panel->activateWindow();
    QCoreApplication::processEvents();
    f.panel->hide();
    f.batch->show();
    f.batch->ChooseEffect();
}

class NestedDialog : public testing::TestWithParam<NestedCase>, public test::ProgramFixture {
protected:
    QWidget& window() { return *GetParam().window(forms()); }
};

TEST_P(NestedDialog, LeavesTheWindowModalUntilItsOkAndNoModalWindowAfter) {
    const NestedCase& c = GetParam();
    main().FrameStyle = 1;  // the lined frame shows both colour swatches
    // Every dialog a window opens of its own is cancelled as soon as it shows.
    QTimer canceller;
    canceller.setInterval(5);
    int cancelled = 0;
    bool dialogOnTop = false;  // above the windows kept on top, the batch window among them
    QObject::connect(&canceller, &QTimer::timeout, [&cancelled, &dialogOnTop] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogOnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dialog->reject();
            ++cancelled;
        }
    });
    bool modalBefore = false, okInside = false, callerBackBeforeOk = false, panelBackBeforeOk = false;
    bool callerBack = false;
    WhenModal(window(), [&] {
        modalBefore = window().isVisible() && QApplication::activeModalWidget() == &window();
        canceller.start();
        c.nested(forms());
        canceller.stop();
        Later(window(), [&] {
            okInside = true;
            callerBackBeforeOk = callerBack;
            // The settings panel waits hidden for the frames and text windows.
            panelBackBeforeOk = &window() != forms().panel && forms().panel->isVisible();
            c.ok(forms());
        });
    });
    // A guard, never reached when the window stays modal to its close.
    QTimer::singleShot(5000, &window(), [&] { window().close(); });
    c.open(forms());
    callerBack = true;
    EXPECT_TRUE(modalBefore);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(dialogOnTop);
    EXPECT_TRUE(okInside) << "the modal run ended before OK";
    EXPECT_FALSE(callerBackBeforeOk);
    EXPECT_FALSE(panelBackBeforeOk);
    EXPECT_FALSE(window().isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(NoModalWindowLeft());
    forms().batch->close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NestedDialog,
    testing::Values(
        NestedCase{"frames_fill_colour", [](const Forms& f) -> QWidget* { return f.frames; }, OpenFrames,
                   [](const Forms& f) { Press(f.frames->FillSwatch); },
                   [](const Forms& f) { f.frames->Button1->click(); }},
        NestedCase{"frames_line_colour", [](const Forms& f) -> QWidget* { return f.frames; }, OpenFrames,
                   [](const Forms& f) { Press(f.frames->LineSwatch); },
                   [](const Forms& f) { f.frames->Button1->click(); }},
        NestedCase{"text_font", [](const Forms& f) -> QWidget* { return f.text; }, OpenTextBesideBatch,
                   [](const Forms& f) { f.text->BitBtn1->click(); },
                   [](const Forms& f) { f.text->Button1->click(); }},
        NestedCase{"text_colour", [](const Forms& f) -> QWidget* { return f.text; }, OpenTextBesideBatch,
                   [](const Forms& f) { f.text->BitBtn2->click(); },
                   [](const Forms& f) { f.text->Button1->click(); }},
        NestedCase{"panel_custom_brush", [](const Forms& f) -> QWidget* { return f.panel; }, OpenPanelFromBatch,
                   [](const Forms& f) { f.panel->CustomBrushButton->click(); },
                   [](const Forms& f) { f.panel->DrawButton->click(); }},
        NestedCase{"panel_3d_brush", [](const Forms& f) -> QWidget* { return f.panel; }, OpenPanelFromBatch,
                   [](const Forms& f) { f.panel->Brush3DButtonClick(); },
                   [](const Forms& f) { f.panel->DrawButton->click(); }},
        NestedCase{"panel_load_parameters", [](const Forms& f) -> QWidget* { return f.panel; }, OpenPanelFromBatch,
                   [](const Forms& f) { f.panel->Loadparameters1Click(); },
                   [](const Forms& f) { f.panel->DrawButton->click(); }},
        NestedCase{"panel_save_parameters", [](const Forms& f) -> QWidget* { return f.panel; }, OpenPanelFromBatch,
                   [](const Forms& f) { f.panel->Saveparameters1Click(); },
                   [](const Forms& f) { f.panel->DrawButton->click(); }},
        NestedCase{"panel_message_box", [](const Forms& f) -> QWidget* { return f.panel; }, OpenPanelFromBatch,
                   [](const Forms&) { MessageBoxAsker().tell(QStringLiteral("Refused"), QString(), AskIcon::Error); },
                   [](const Forms& f) { f.panel->DrawButton->click(); }},
        NestedCase{"frames_message_box", [](const Forms& f) -> QWidget* { return f.frames; }, OpenFrames,
                   [](const Forms&) { MessageBoxAsker().tell(QStringLiteral("Refused"), QString(), AskIcon::Error); },
                   [](const Forms& f) { f.frames->Button1->click(); }}),
    test::CaseName{});

}  // namespace
}  // namespace mq
