// The busy veil covers the main window, follows it and guards the panes after.
#include <gtest/gtest.h>

#include <QLabel>

#include "support/program_fixture.h"
#include "windows/full_screen_window.h"

namespace mq {
namespace {

class VeilTest : public ::testing::Test, public test::ProgramFixture {
protected:
    // Showing the window at a known size before each test lets the veil's geometry and picture
    // rectangle be checked against fixed numbers.
    void SetUp() override {
        main().show();
        main().resize(981, 642);
    }
};

TEST_F(VeilTest, TheVeilCoversTheWindowFollowsItAndGuardsThePanesAfterwards) {
    FullScreenWindow& form7 = *forms().fullScreen;
    form7.ShowVeil(main(), 128, true);
    BusyVeil& veil = *form7.Veil();
    EXPECT_EQ(veil.geometry(), main().rect());
    EXPECT_EQ(veil.alpha(), 128);
    // The busy picture is 220 x 15, centred: 981 / 2 - 110 = 380 and 642 / 2 - 7 = 314.
    EXPECT_EQ(veil.busyPictureRect(), QRect(981 / 2 - 110, 642 / 2 - 7, 220, 15));
    main().resize(1001, 700);
    EXPECT_EQ(veil.geometry(), main().rect());
    EXPECT_EQ(veil.busyPictureRect(), QRect(1001 / 2 - 110, 700 / 2 - 7, 220, 15));
    // Panning is set before hiding so the test can see HideVeil clear it and set Timer2 to 300 ms.
    main().Panning = true;
    form7.HideVeil();
    EXPECT_FALSE(veil.isVisible());
    EXPECT_FALSE(main().Panning);
    EXPECT_EQ(main().Timer2.interval(), 300);
}

}  // namespace
}  // namespace mq
