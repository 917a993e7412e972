#include "app/program_identity.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QWidget>

#include "support/qt_app.h"

namespace mq {
namespace {

const QString kDesktopFolder = QStringLiteral(MQ_SOURCE_DIR "/resources/desktop/");

// The desktop matches a running window to the installed entry of that name,
// and shows the window's own icon in its title bar, taskbar and dock.
TEST(ProgramIdentity, NamesTheInstalledEntryAndGivesEveryWindowTheProgramIcon) {
    test::QtApp();
    SetProgramIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), kDesktopEntryName);
    EXPECT_TRUE(QFile::exists(kDesktopFolder + kDesktopEntryName + ".desktop"));

    const QImage shipped = QIcon(kDesktopFolder + "marbeloquint.svg").pixmap(48).toImage();
    ASSERT_FALSE(shipped.isNull()) << "the icon cannot be drawn (is Qt's SVG support installed?)";
    QWidget window;
    const QImage shown = window.windowIcon().pixmap(48).toImage();
    EXPECT_EQ(shown, shipped);
}

}  // namespace
}  // namespace mq
