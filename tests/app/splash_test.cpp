#include "windows/splash_window.h"

#include <gtest/gtest.h>

#include <vector>

#include <QLabel>

#include "support/fake_loop.h"
#include "support/qt_app.h"

namespace mq {
namespace {

TEST(SplashTest, IsABlackStayOnTopWindowWithTheVersionAndItsTwoTexts) {
    test::QtApp();
    SplashWindow splash;
    EXPECT_EQ(splash.size(), QSize(410, 138));
    EXPECT_TRUE(splash.stayOnTop());
    EXPECT_EQ(splash.Label1->text(), "Version 3.40 ");
    EXPECT_FALSE(splash.Label1->isVisibleTo(&splash));
    EXPECT_EQ(splash.Label2->pos(), QPoint(155, 95));
    EXPECT_EQ(splash.Image3.size(), QSize(124, 124));
}

TEST(SplashTest, CreationAnimationSleeps834MsAndEndsWithTheTextInPlace) {
    test::QtApp();
    SplashWindow splash;
    test::FakeLoop loop;
    int pumps = 0;
    const QImage before = splash.Image2->pixmap().toImage();
    splash.PlayCreationAnimation(loop, [&] { ++pumps; });
    EXPECT_EQ(loop.slept, 834);
    EXPECT_EQ(pumps, 1 + 451 + 126);
    EXPECT_TRUE(splash.Label1->isVisibleTo(&splash));
    EXPECT_EQ(splash.Label1->x(), 318);
    EXPECT_TRUE(splash.Label1->styleSheet().contains(QColor(210, 210, 210).name()));
    EXPECT_NE(splash.Image2->pixmap().toImage(), before);  // the emblem has built up
}

// Every pump of the text's run finds it in the look of its step i (a
// multiple of 35): grey i / 85 + 25 and left edge i / 250 + 255.
TEST(SplashTest, EachPumpOfTheTextsRunShowsTheLookOfItsStep) {
    test::QtApp();
    SplashWindow splash;
    test::FakeLoop loop;
    int pumps = 0;
    std::vector<int> wrongSteps;
    splash.PlayCreationAnimation(loop, [&] {
        const int step = 35 * (pumps++ - 1);
        if (step < 0 || step > 15750) return;  // the pump before the run, the emblem's
        const int grey = step / 85 + 25;
        if (!splash.Label1->styleSheet().contains(QColor(grey, grey, grey).name()) ||
            splash.Label1->x() != step / 250 + 255)
            wrongSteps.push_back(step);
    });
    EXPECT_TRUE(wrongSteps.empty()) << wrongSteps.size() << " steps, the first " << wrongSteps.front();
}

}  // namespace
}  // namespace mq
