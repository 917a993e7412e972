// The sample popup: its fade-in against the fake clock, its place and sample
// beside the effect list, and the lists it follows.
#include "panel/effect_sample_popup.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>
#include <QListWidget>

#include "panel/settings_panel.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/effect_samples.h"
#include "languages/interface_language.h"
#include "support/program_fixture.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

class SamplePopup : public testing::Test {
protected:
    // English texts are applied first, so the list rows and popup texts come from the English
    // table.
    SamplePopup() { ApplyLanguageTexts(fixture.forms().textTables->EnglishText, *fixture.program); }

    EffectSamplePopup& popup() { return *fixture.forms().samplePopup; }
    SettingsPanel& panel() { return *fixture.forms().panel; }

    // The alpha value after each of `steps` periods of `ms`.
    std::vector<int> alphas(int steps, int ms) {
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            fixture.loop.advance(ms);
            seen.push_back(popup().AlphaBlendValue());
        }
        return seen;
    }

    test::ProgramFixture fixture;
};

TEST_F(SamplePopup, StaysInvisibleFor750msThenFadesTo225In44StepsOf30ms) {
    popup().show();
    // At 749 ms the first firing has not happened yet, and at 750 ms alpha reaches 5.
    fixture.loop.advance(749);
    EXPECT_EQ(popup().AlphaBlendValue(), 0);
    fixture.loop.advance(1);
    EXPECT_EQ(popup().AlphaBlendValue(), 5);
    std::vector<int> expected;
    // Each 30 ms step adds 5, so 44 steps go from 10 to 225, since 5 + 44 × 5 = 225.
    for (int alpha = 10; alpha <= 225; alpha += 5) expected.push_back(alpha);
    EXPECT_EQ(alphas(44, 30), expected);
    fixture.loop.advance(30);  // the firing that ends the fade
    EXPECT_FALSE(popup().Timer1.enabled());
    // Once the fade ends, the timer stops and its interval returns to 750, ready for the next
    // showing. Alpha then stays at 225.
    EXPECT_EQ(popup().Timer1.interval(), 750);
    fixture.loop.advance(5000);
    EXPECT_EQ(popup().AlphaBlendValue(), 225);
}

TEST_F(SamplePopup, HiddenDuringTheFadeAndShownAgainItStartsFromZeroAfter750ms) {
    popup().show();
    // 750 ms plus ten steps of 30 ms gives alpha 5 + 10 × 5 = 55.
    fixture.loop.advance(750 + 10 * 30);
    EXPECT_EQ(popup().AlphaBlendValue(), 55);
    // Hiding stops the timer and sets alpha to 0, so the next show waits the full 750 ms again.
    popup().hide();
    EXPECT_EQ(popup().AlphaBlendValue(), 0);
    EXPECT_FALSE(popup().Timer1.enabled());
    fixture.loop.advance(1000);
    popup().show();
    fixture.loop.advance(749);
    EXPECT_EQ(popup().AlphaBlendValue(), 0);
    fixture.loop.advance(1);
    EXPECT_EQ(popup().AlphaBlendValue(), 5);
}

TEST_F(SamplePopup, OpeningTheListShowsItOnlyWhenShowPreviewIsSet) {
    for (const bool showPreview : {true, false}) {
        panel().show();
        popup().ShowPreview = showPreview;
        // Clicking the edit opens the effect list. The popup opens with it only when ShowPreview
        // is set.
        panel().EffectNameEditClick();
        ASSERT_TRUE(panel().EffectListBox->isVisible());
        EXPECT_EQ(popup().isVisible(), showPreview);
        panel().EffectNameEditClick();  // the toggle closes both
        EXPECT_FALSE(popup().isVisible());
        EXPECT_FALSE(panel().EffectListBox->isVisible());
    }
}

TEST_F(SamplePopup, TheRowDrawingPlacesItBesideTheListAndShowsTheSelectedRowsSample) {
    panel().show();
    // ShowPreview is off, so the popup stays hidden, yet drawing the selected row still places it
    // and fills its sample.
    popup().ShowPreview = false;  // placed and filled while hidden too
    constexpr int kSobelRow = 2;
    panel().SelectRow(kSobelRow);
    panel().EffectListBoxDrawItem(kSobelRow);
    // The popup's left edge is 10 pixels past the list's right edge, and it is centred vertically
    // on the cursor.
    const QPoint beside = panel().EffectListBox->mapToGlobal(QPoint(panel().EffectListBox->width() + 10, 0));
    EXPECT_EQ(popup().x(), beside.x());
    EXPECT_EQ(popup().y(), QCursor::pos().y() - popup().height() / 2);
    // Row 2's sample is the drawing of effect 1 on the sample photograph.
    EXPECT_EQ(popup().Sample(), DrawEffectSample(1, SamplePhotograph(), fixture.program->engineCaches));
    const Bitmap shown = popup().Sample();
    panel().EffectListBoxDrawItem(kSobelRow + 1);  // another row's drawing leaves the sample
    EXPECT_EQ(popup().Sample(), shown);
}

TEST_F(SamplePopup, UpAndDownGoOnToTheEffectList) {
    panel().show();
    panel().SelectRow(2);
    panel().WriteRowText(2);
    // Down and Up pressed in the popup move the list's selection: row 2 goes to 3, then back to 1.
    // Left leaves it at 1, and the edit keeps showing row 1's text.
    popup().FormKeyDown(Qt::Key_Down);
    EXPECT_EQ(panel().SelectedRow(), 3);
    popup().FormKeyDown(Qt::Key_Up);
    popup().FormKeyDown(Qt::Key_Up);
    EXPECT_EQ(panel().SelectedRow(), 1);
    popup().FormKeyDown(Qt::Key_Left);
    EXPECT_EQ(panel().SelectedRow(), 1);
    EXPECT_EQ(panel().EffectNameEdit->text(), panel().RowText(1));
}

// An effect draws its sample from the one photograph, the same on every
// drawing.
TEST(EffectSamples, AreDrawnDeterministicallyAtTheSampleSize) {
    const Bitmap photo = SamplePhotograph();
    EXPECT_EQ(photo.width(), kSampleSide);
    // Two separate caches are used, so equal samples show that a drawing does not depend on what a
    // cache already holds.
    EngineCaches caches, others;
    for (const int effect : {0, 1, 7, 14, 26}) {
        const Bitmap sample = DrawEffectSample(effect, photo, caches);
        EXPECT_EQ(sample.width(), kSampleSide);
        EXPECT_EQ(sample.height(), kSampleSide);
        EXPECT_EQ(sample, DrawEffectSample(effect, photo, others)) << effect;
        // Every effect except 14 must change the photograph.
        if (effect != 14) {
            EXPECT_NE(sample, photo) << effect;
        }
    }
    // Drawing the samples leaves the photograph unchanged, and a new call returns the same
    // picture.
    EXPECT_EQ(photo, SamplePhotograph());
}

}  // namespace
}  // namespace mq
