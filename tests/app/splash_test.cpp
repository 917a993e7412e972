#include "windows/splash_window.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <QImage>

#include "support/fake_loop.h"
#include "support/qt_app.h"

namespace mq {
namespace {

TEST(SplashTest, IsABlackStayOnTopWindowWithTheVersionAndItsTwoTexts) {
    test::QtApp();
    SplashWindow splash;
    EXPECT_EQ(splash.size(), QSize(410, 138));
    EXPECT_TRUE(splash.stayOnTop());
    EXPECT_EQ(splash.Label1.laid.text(), "Version 3.40 ");
    EXPECT_FALSE(splash.Label1.shown);
    EXPECT_EQ(splash.Label2.at, QPoint(155, 95));
    EXPECT_EQ(splash.Image3.size(), QSize(124, 124));
}

TEST(SplashTest, CreationAnimationSleeps834MsAndEndsWithTheTextInPlace) {
    test::QtApp();
    SplashWindow splash;
    test::FakeLoop loop;
    int pumps = 0;
    const QImage before = splash.Image2();
    splash.PlayCreationAnimation(loop, [&] { ++pumps; });
    EXPECT_EQ(loop.slept, 834);
    EXPECT_EQ(pumps, 1 + 451 + 126);
    EXPECT_TRUE(splash.Label1.shown);
    EXPECT_EQ(splash.Label1.at, QPoint(318, 95));
    EXPECT_EQ(splash.Label1.colour, QColor(210, 210, 210));
    EXPECT_NE(splash.Image2(), before);  // the emblem has built up
}

// The window shows its picture at (3, 8) on black, and its percentage in
// light grey where its label stands.
TEST(SplashTest, PaintsThePictureOnBlackAndThePercentageOverIt) {
    test::QtApp();
    SplashWindow splash;
    splash.setPercentText(QStringLiteral("50 %"));
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(410, 138));
    EXPECT_EQ(shown.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(200, 135), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(100, 20), splash.Image2().pixel(97, 12));
    int lightPixels = 0;
    for (int y = 95; y < 110; ++y)
        for (int x = 155; x < 185; ++x)
            if (qGray(shown.pixel(x, y)) > 150 && qGray(splash.Image2().pixel(x - 3, y - 8)) < 100) ++lightPixels;
    EXPECT_GT(lightPixels, 10);
}

// Every pump of the text's run finds it in the look of its step i (a
// multiple of 35): grey i / 85 + 25 and left edge i / 250 + 255; at the
// first step, one halfway and the last that is grey 25 at 255, 125 at 289
// and 210 at 318.
TEST(SplashTest, EachPumpOfTheTextsRunShowsTheLookOfItsStep) {
    test::QtApp();
    SplashWindow splash;
    test::FakeLoop loop;
    int pumps = 0;
    std::vector<int> wrongSteps;
    std::map<int, std::pair<int, int>> looks;  // step: grey, left edge
    splash.PlayCreationAnimation(loop, [&] {
        const int step = 35 * (pumps++ - 1);
        if (step < 0 || step > 15750) return;  // the pump before the run, the emblem's
        const int grey = step / 85 + 25;
        if (splash.Label1.colour != QColor(grey, grey, grey) || splash.Label1.at.x() != step / 250 + 255)
            wrongSteps.push_back(step);
        looks[step] = {splash.Label1.colour.red(), splash.Label1.at.x()};
    });
    EXPECT_TRUE(wrongSteps.empty()) << wrongSteps.size() << " steps, the first " << wrongSteps.front();
    EXPECT_EQ(looks[0], (std::pair{25, 255}));
    EXPECT_EQ(looks[8505], (std::pair{125, 289}));
    EXPECT_EQ(looks[15750], (std::pair{210, 318}));
}

}  // namespace
}  // namespace mq
