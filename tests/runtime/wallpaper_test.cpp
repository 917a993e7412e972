/*
 * Tests SetDesktopWallpaper through a fake DesktopSession that logs each program run and Plasma
 * call as one pipe-joined string and answers from fields the test sets. The desktop names choose
 * the route. A GNOME name leads to gsettings: the background schema's keys are listed first, then
 * the picture URI is set for each picture key present, followed by the stretched option. KDE leads
 * to a single Plasma call covering every screen. Failures on either route, an unknown desktop and
 * no desktop at all come back with done false and a message.
 */
#include "runtime/wallpaper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/case_name.h"

namespace mq {
namespace {

using ::testing::HasSubstr;

// Records every program run and Plasma call; answers from its settings.
class FakeSession final : public DesktopSession {
public:
    QString desktopNames() const override { return names; }
    ProcessOutcome run(const QString& program, const QStringList& arguments) override {
        // Joining the program and its arguments with '|' makes each call one string the
        // expectations can compare exactly, such as
        // gsettings|list-keys|org.gnome.desktop.background.
        calls << (QStringList{program} + arguments).join(QLatin1Char('|'));
        // Only list-keys gets the key list as output. Every other run answers with empty output
        // but the same start flag, exit code and error text.
        if (arguments.value(0) == QLatin1String("list-keys"))
            return {gsettingsStarts, gsettingsExit, keys, errors};
        return {gsettingsStarts, gsettingsExit, {}, errors};
    }
    QString setPlasmaWallpaper(const QString& imageUrl, int screens) override {
        calls << QStringLiteral("plasma|%1|%2").arg(imageUrl).arg(screens);
        return plasmaError;
    }

    QString names;
    // By default all three keys exist, so the GNOME route sets both picture keys.
    QString keys = QStringLiteral("picture-uri\npicture-uri-dark\npicture-options\n");
    bool gsettingsStarts = true;
    int gsettingsExit = 0;
    QString errors;
    QString plasmaError;
    QStringList calls;
};

const QString kPicture = QStringLiteral("/home/ann/Documents/Marbeloquint.bmp");
// The URI is quoted as a GVariant string because gsettings set takes a serialized value.
const QString kUri = QStringLiteral("'file:///home/ann/Documents/Marbeloquint.bmp'");
const QString kSet = QStringLiteral("gsettings|set|org.gnome.desktop.background|");
const QString kListKeys = QStringLiteral("gsettings|list-keys|org.gnome.desktop.background");

TEST(Wallpaper, GnomeSetsBothPictureKeysStretched) {
    FakeSession session;
    session.names = QStringLiteral("ubuntu:GNOME");
    const WallpaperOutcome outcome = SetDesktopWallpaper(session, kPicture, 2);
    EXPECT_TRUE(outcome.done) << outcome.message.toStdString();
    // The keys are listed before anything is set. The screen count plays no part on GNOME.
    EXPECT_EQ(session.calls, QStringList({kListKeys, kSet + "picture-uri|" + kUri,
                                          kSet + "picture-uri-dark|" + kUri,
                                          kSet + "picture-options|'stretched'"}));
}

TEST(Wallpaper, AGnomeWithoutTheDarkKeySetsOnlyTheOther) {
    FakeSession session;
    session.names = QStringLiteral("Budgie:GNOME");
    session.keys = QStringLiteral("picture-uri\npicture-options\n");
    // With picture-uri-dark missing from the listing, no set for it is attempted.
    EXPECT_TRUE(SetDesktopWallpaper(session, kPicture, 1).done);
    EXPECT_EQ(session.calls, QStringList({kListKeys, kSet + "picture-uri|" + kUri,
                                          kSet + "picture-options|'stretched'"}));
}

TEST(Wallpaper, PlasmaIsAskedOverTheBusForEveryScreen) {
    FakeSession session;
    session.names = QStringLiteral("KDE");
    EXPECT_TRUE(SetDesktopWallpaper(session, kPicture, 3).done);
    // Plasma gets the unquoted URI and the screen count, and no program is run.
    EXPECT_EQ(session.calls,
              QStringList{QStringLiteral("plasma|file:///home/ann/Documents/Marbeloquint.bmp|3")});
}

// One failing setup: the desktop names, whether gsettings starts, its exit code, Plasma's error,
// and a piece of the expected message.
struct Failure {
    const char* name;
    const char* desktop;
    bool starts;
    int exitCode;
    const char* plasmaError;
    const char* message;
};

class WallpaperFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(WallpaperFailures, AreReportedAsFailures) {
    const Failure& c = GetParam();
    FakeSession session;
    session.names = QString::fromLatin1(c.desktop);
    session.gsettingsStarts = c.starts;
    session.gsettingsExit = c.exitCode;
    // Every case gets the same error text, so the refused list-keys case can show that gsettings'
    // own error reaches the message.
    session.errors = QStringLiteral("No such schema\n");
    session.plasmaError = QString::fromLatin1(c.plasmaError);
    const WallpaperOutcome outcome = SetDesktopWallpaper(session, kPicture, 1);
    EXPECT_FALSE(outcome.done);
    EXPECT_THAT(outcome.message.toStdString(), HasSubstr(c.message));
}

// An unknown desktop is told that no way exists to set the wallpaper. With no desktop names at
// all, the message instead says where the picture was saved.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallpaperFailures,
    ::testing::Values(
        Failure{"GsettingsMissing", "GNOME", false, 0, "",
                "The wallpaper could not be set: gsettings could not be started"},
        Failure{"GsettingsRefuses", "GNOME", true, 1, "",
                "The wallpaper could not be set: gsettings list-keys failed: No such schema"},
        Failure{"PlasmaRefuses", "KDE", true, 0, "The name is not activatable",
                "The wallpaper could not be set: The name is not activatable"},
        Failure{"AnotherDesktop", "XFCE", true, 0, "",
                "This desktop offers no way to set the wallpaper"},
        Failure{"NoDesktop", "", true, 0, "", "The picture is saved as /home/ann/Documents/"}),
    test::CaseName());

TEST(Wallpaper, APathWithQuotesStaysOneQuotedValue) {
    FakeSession session;
    session.names = QStringLiteral("GNOME");
    // The path holds a quote, spaces and a backslash. The URI percent-encodes the spaces and the
    // backslash, and the GVariant quoting escapes the quote, so the value stays one quoted
    // argument.
    EXPECT_TRUE(SetDesktopWallpaper(session, QStringLiteral("/home/o'neil/My \\ Pictures/M.bmp"), 1).done);
    // Index 1 is the first set, right after list-keys.
    EXPECT_EQ(session.calls.value(1),
              kSet + QStringLiteral("picture-uri|'file:///home/o\\'neil/My%20%5C%20Pictures/M.bmp'"));
}

TEST(Wallpaper, GVariantStringsEscapeQuotesAndBackslashes) {
    EXPECT_EQ(GVariantString(QStringLiteral("plain")), QStringLiteral("'plain'"));
    // Backslashes are doubled and quotes escaped, so a'b\c becomes 'a\'b\\c'.
    EXPECT_EQ(GVariantString(QStringLiteral("a'b\\c")), QStringLiteral("'a\\'b\\\\c'"));
}

}  // namespace
}  // namespace mq
