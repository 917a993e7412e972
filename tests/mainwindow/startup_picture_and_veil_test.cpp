// The picture named on the command line arrives in the source pane, and the
// busy veil covers the main window, follows it and guards the panes after.
#include <gtest/gtest.h>

#include <fstream>

#include <QLabel>

#include "imaging/codecs/picture_file.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"
#include "support/uniform_picture.h"
#include "windows/U_Fullscreen.h"

namespace mq {
namespace {

// The fixture is a ProgramFixture itself, so main(), forms() and asker are used directly. SetUp
// shows the window at 981 x 642, and the veil test's expected rectangles are worked out from that
// size.
class StartupPictureTest : public ::testing::Test, public test::ProgramFixture {
protected:
    void SetUp() override {
        main().show();
        main().resize(981, 642);
    }
    test::TempFolder files;
};

TEST_F(StartupPictureTest, APictureFileShowsInTheSourcePaneWithItsName) {
    const std::string path = files.file("harbour.png");
    WritePictureFile(path, test::Uniform(120, 80, 60));
    main().LoadStartupPicture(QString::fromStdString(path));
    EXPECT_TRUE(main().Image1->isVisibleTo(&main()));
    EXPECT_EQ(main().Image1->Picture, test::Uniform(120, 80, 60));
    EXPECT_EQ(main().Image1->size(), QSize(120, 80));
    EXPECT_EQ(main().Label1->text(), "harbour - 120x80 - 300 dpi");
    EXPECT_TRUE(asker.notices.isEmpty());
}

TEST_F(StartupPictureTest, AFileThatIsNoPictureIsRefusedAndChangesNothing) {
    const std::string path = files.file("notes.jpg");
    // The file has a picture extension but holds only text, so reading it as a picture has to
    // fail.
    std::ofstream(path) << "not a picture";
    main().LoadStartupPicture(QString::fromStdString(path));
    EXPECT_EQ(asker.notices.size(), 1);
    EXPECT_FALSE(main().Image1->isVisibleTo(&main()));
    // The refused file leaves the default source name in place.
    EXPECT_EQ(main().SourceName, "Marbeloquint image");
    main().LoadStartupPicture(QString::fromStdString(files.file("missing.png")));
    EXPECT_EQ(asker.notices.size(), 1);  // an argument that names no file is left alone
}

TEST_F(StartupPictureTest, TheVeilCoversTheWindowFollowsItAndGuardsThePanesAfterwards) {
    TForm7& form7 = *forms().Form7;
    form7.ShowVeil(main(), 128, true);
    BusyVeil& veil = *form7.Veil();
    EXPECT_EQ(veil.geometry(), main().rect());
    EXPECT_EQ(veil.alpha(), 128);
    // The busy picture is 220 x 15, centred with integer division: 981 / 2 - 110 = 380 and 642 / 2
    // - 7 = 314.
    EXPECT_EQ(veil.busyPictureRect(), QRect(981 / 2 - 110, 642 / 2 - 7, 220, 15));
    // After the resize the veil must follow: 1001 / 2 - 110 = 390 and 700 / 2 - 7 = 343.
    main().resize(1001, 700);
    EXPECT_EQ(veil.geometry(), main().rect());
    EXPECT_EQ(veil.busyPictureRect(), QRect(1001 / 2 - 110, 700 / 2 - 7, 220, 15));
    // Panning is set just before HideVeil, so the check below shows that hiding the veil clears
    // it.
    main().Panning = true;
    form7.HideVeil();
    EXPECT_FALSE(veil.isVisible());
    EXPECT_FALSE(main().Panning);
    EXPECT_EQ(main().Timer2.interval(), 300);
}

}  // namespace
}  // namespace mq
