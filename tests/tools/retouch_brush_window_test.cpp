// The retouch-brush window: its sliders' ranges, the mouse wheel on the
// brush size, the tip preview and the first showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QSlider>
#include <QWheelEvent>

#include "imaging/brush/retouch_stroke.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"
#include "tools/retouch_brush_window.h"
#include "windows/preview_picture.h"

namespace mq {
namespace {

class RetouchWindow : public testing::Test, public test::ProgramFixture {
public:
    // Reaches the program's one retouch-brush window through the fixture's forms.
    RetouchBrushWindow& brush() { return *forms().retouchBrush; }
    void wheel(int delta) {
        // A vertical wheel turn of the given delta at (10, 10), sent to the window itself, not to
        // the slider; the window steps the size.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&brush(), &event);
    }
};

TEST_F(RetouchWindow, StartsAtSize99AndFullOpacityWithinTheirRanges) {
    // The size slider runs 5 to 199 and opens at 99; opacity runs 5 to 100 and opens at 100.
    EXPECT_EQ(brush().SizeSlider->value(), 99);
    EXPECT_EQ(brush().SizeSlider->minimum(), 5);
    EXPECT_EQ(brush().SizeSlider->maximum(), 199);
    EXPECT_EQ(brush().OpacitySlider->value(), 100);
    EXPECT_EQ(brush().OpacitySlider->minimum(), 5);
    EXPECT_EQ(brush().OpacitySlider->maximum(), 100);
    EXPECT_FALSE(brush().DoubleBox->isChecked());
    EXPECT_EQ(brush().windowTitle(), QStringLiteral("Retouch brush"));
}

struct WheelCase {
    const char* name;
    // Start size, wheel delta, and the size expected after one turn.
    int size, delta, after;
};

class BrushWheel : public RetouchWindow, public testing::WithParamInterface<WheelCase> {};

TEST_P(BrushWheel, StepsTheSizeByFive) {
    brush().SizeSlider->setValue(GetParam().size);
    wheel(GetParam().delta);
    EXPECT_EQ(brush().SizeSlider->value(), GetParam().after);
}

// A delta of 120 takes 5 off, −120 adds 5, and both stop at the slider's ends: 9 goes to 5, not 4,
// and 197 to 199, not 202.
INSTANTIATE_TEST_SUITE_P(Turns, BrushWheel,
                         testing::Values(WheelCase{"AwayShrinks", 50, 120, 45}, WheelCase{"AwayStopsAtFive", 9, 120, 5},
                                         WheelCase{"TowardGrows", 50, -120, 55},
                                         WheelCase{"TowardStopsAt199", 197, -120, 199}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RetouchWindow, TheFirstShowingPlacesTheWindowAndDrawsTheTipPreview) {
    main().move(40, 30);
    brush().SizeSlider->setValue(60);
    brush().show();
    EXPECT_TRUE(brush().FirstRun);
    // The first showing puts the window 25 right and 140 down from the main window's corner.
    EXPECT_EQ(brush().pos(), main().pos() + QPoint(25, 140));
    EXPECT_EQ(brush().Image1->Picture, TipPreview(brush().TipPicture, 60, 100));
    brush().OpacitySlider->setValue(30);
    // Changing the opacity redraws the preview with the new value while the size stays 60.
    EXPECT_EQ(brush().Image1->Picture, TipPreview(brush().TipPicture, 60, 30)) << "the opacity fades the preview";
    brush().hide();
    brush().move(300, 300);
    brush().show();
    // After it was moved by hand, a second showing keeps the window where it was.
    EXPECT_EQ(brush().pos(), QPoint(300, 300)) << "only the first showing places it";
}

}  // namespace
}  // namespace mq
