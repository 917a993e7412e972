// The dialogs the program opens over its windows show above all of them,
// above the windows kept on top too (the batch and script windows, the
// print preview): under one of them a dialog takes the input of the whole
// program unseen.
#include "windows/dialog_on_top.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "support/case_name.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "windows/file_dialogs.h"
#include "windows/message_asker.h"
#include "windows/printer_backend.h"

namespace mq {
namespace {

struct DialogCase {
    const char* name;
    void (*open)();  // opens the dialog and returns once it is answered
};

class DialogOnTop : public testing::TestWithParam<DialogCase> {
protected:
    DialogOnTop() { test::QtApp(); }
};

TEST_P(DialogOnTop, ShowsAboveTheWindowsKeptOnTop) {
    int seen = 0;
    bool onTop = false;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        ++seen;
        onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dialog->reject();
    });
    answer.start();
    GetParam().open();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(onTop);
}

const char kFilter[] = "Image files (*.png)|*.png";

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogOnTop,
    testing::Values(
        DialogCase{"open_one_file",
                   [] { DesktopFileChooser().chooseOpenFile(QString(), QString::fromLatin1(kFilter)); }},
        DialogCase{"open_files",
                   [] { DesktopFileChooser().chooseOpenFiles(QString(), QString::fromLatin1(kFilter)); }},
        DialogCase{"choose_folder", [] { DesktopFileChooser().chooseFolder(QStringLiteral("Select a directory")); }},
        DialogCase{"save_file",
                   [] {
                       DesktopFileChooser().chooseSaveFile(QString(), QString::fromLatin1(kFilter),
                                                           QStringLiteral("a.png"), 1);
                   }},
        DialogCase{"printer_set_up",
                   [] {
                       const test::TempFolder folder;
                       MakePdfPrinter(QString::fromStdString(folder.file("page.pdf")))->runSetup(nullptr);
                   }},
        DialogCase{"message_box", [] { MessageBoxAsker().tell(QStringLiteral("Refused"), QString(), AskIcon::Error); }},
        DialogCase{"question", [] { MessageBoxAsker().askOkCancel(QStringLiteral("Go on?"), QString(), AskIcon::Question); }}),
    test::CaseName{});

}  // namespace
}  // namespace mq
