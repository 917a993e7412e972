// mq-render's text finish: the options and their refusals, the text
// written where its preset or position puts it, with its shadow, a text far
// wider than the picture drawn at the cost of the picture, and a text too
// long to be drawn refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>

#include <QGuiApplication>

#include "cli/command_line.h"
#include "cli/text_finish.h"
#include "imaging/codecs/picture_file.h"
#include "rendertext/write_text_finish.h"
#include "support/case_name.h"
#include "support/mq_render_process.h"
#include "support/peak_memory.h"
#include "support/render_files.h"
#include "support/uniform_picture.h"
#include "textdraw/anti_alias_text.h"

namespace mq::cli {
namespace {

QGuiApplication& Fonts() {
    static int argc = 1;
    static char name[] = "cli-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

constexpr Rgb kGround{30, 120, 60};

Bitmap Ground(int width, int height) { return test::Uniform(width, height, kGround); }

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool black = false, coloured = false;
};

Ink InkOf(const Bitmap& bmp, Rgb colour) {
    Ink ink;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const Rgb c = GetRgb(bmp, x, y);
            if (c == kGround) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                   std::max(ink.bottom, y), ink.black || c == Rgb{0, 0, 0}, ink.coloured || c == colour};
        }
    return ink;
}

TEST(TextFinishOptions, AreReadAndRefusedWithTheirNames) {
    const CommandLine cl = ParseCommandLine({"effect:14", "--text", "Grüße", "--text-preset", "1", "--text-size",
                                             "20", "--text-bold", "--text-colour", "255,0,0", "in.png", "out.png"});
    ASSERT_TRUE(cl.text.text);
    EXPECT_EQ(*cl.text.text, "Grüße");
    EXPECT_EQ(cl.text.preset, 1);
    EXPECT_EQ(cl.text.size, 20);
    EXPECT_TRUE(cl.text.bold);
    EXPECT_EQ(cl.text.colour, (Rgb{255, 0, 0}));
    const std::vector<std::vector<std::string>> refused = {
        {"effect:14", "--text-preset", "3", "in.png", "out.png"},
        {"effect:14", "--text", "a", "--text-preset", "10", "in.png", "out.png"},
        {"effect:14", "--text", "a", "--text-colour", "1,2", "in.png", "out.png"},
        {"effect:14", "--text", "a", "--out-dir", "d", "in.png", "in2.png"},
        {"effect:14", "in.png", "out.png", "--text"},
    };
    for (const auto& args : refused) EXPECT_THROW(ParseCommandLine(args), UsageError) << args[1] << " " << args[2];
}

TEST(TextFinish, APresetPutsTheTextInItsCornerWithItsShadow) {
    Fonts();
    TextFinish text;
    text.text = "Corner";
    text.colour = {255, 255, 0};
    Bitmap topLeft = Ground(400, 200);
    text.preset = 1;
    WriteTextFinish(topLeft, text);
    const Ink a = InkOf(topLeft, text.colour);
    EXPECT_TRUE(a.black);
    EXPECT_TRUE(a.coloured);
    EXPECT_LT(a.left, 12);
    EXPECT_LT(a.top, 20);

    Bitmap bottomRight = Ground(400, 200);
    text.preset = 9;
    WriteTextFinish(bottomRight, text);
    const Ink b = InkOf(bottomRight, text.colour);
    EXPECT_GT(b.left, 250);
    EXPECT_GT(b.right, 380);
    EXPECT_LE(b.right, 399);
    EXPECT_GT(b.top, 170);
}

TEST(TextFinish, PresetZeroTakesThePositionAndNoShadowWhenAsked) {
    Fonts();
    TextFinish text;
    text.text = "Here";
    text.preset = 0;
    text.x = 101;
    text.y = 65;
    text.shadow = false;
    Bitmap bmp = Ground(300, 150);
    WriteTextFinish(bmp, text);
    const Ink ink = InkOf(bmp, text.colour);
    EXPECT_FALSE(ink.black);
    EXPECT_GE(ink.left, 99);
    EXPECT_LT(ink.left, 106);
    EXPECT_GE(ink.top, 60);
    EXPECT_LT(ink.top, 75);
}

// mq-render as a terminal starts it writes its text through its text module,
// with a fonts application of the module's own.
TEST(TextFinish, MqRenderWritesTheTextOfTheFinish) {
    Fonts();
    test::TempFolder folder;
    const std::string in = folder.file("in.png"), out = folder.file("out.png");
    WritePictureFile(in, Ground(120, 60));
    const pid_t child = test::StartMqRender(
        {"effect:14", "--text", "Grüße", "--text-size", "20", "--text-colour", "250,200,10", in, out},
        folder.file("err.txt"));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    TextFinish text;
    text.text = "Grüße";
    text.size = 20;
    text.colour = {250, 200, 10};
    Bitmap expected = Ground(120, 60);
    WriteTextFinish(expected, text);
    ASSERT_NE(expected, Ground(120, 60));
    EXPECT_EQ(ReadPictureFile(out), expected);
}

TEST(TextFinish, NoTextLeavesThePictureAlone) {
    Bitmap bmp = Ground(50, 30);
    WriteTextFinish(bmp, TextFinish{});
    EXPECT_EQ(bmp, Ground(50, 30));
}

struct WideCase {
    const char* name;
    int letters;  // an even number
    int points;
};

class FarWiderText : public testing::TestWithParam<WideCase> {};

// A text of many W placed so that its last two letters stand where a text
// of two W stands: the picture looks as if those two alone had been written,
// and the doubled drawing covers the picture, not the text. The letters are
// placed at twice the size, so the doubled letter's advance decides where
// the last two stand.
TEST_P(FarWiderText, ShowsWhatReachesThePictureAtThePicturesCost) {
    Fonts();
    const WideCase& c = GetParam();
    TextFinish text;
    text.size = c.points;
    text.preset = 0;
    const QFont font(QString::fromStdString(text.font), text.size);
    const QFont twice(QString::fromStdString(text.font), 2 * text.size);
    const QSize letter = TextExtent(font, QStringLiteral("W"));
    text.text = "WW";
    text.x = 32 - letter.width() - letter.width() / 10;  // the second W's first stroke in sight
    text.y = -letter.height() / 2;
    Bitmap expected = Ground(64, 60);
    WriteTextFinish(expected, text);
    ASSERT_NE(expected, Ground(64, 60));

    text.text = std::string(c.letters, 'W');
    const int doubled = TextExtent(twice, QStringLiteral("W")).width();
    ASSERT_EQ(TextExtent(twice, QString::fromStdString(*text.text)).width(), c.letters * doubled);
    text.x -= (c.letters - 2) * doubled / 2;
    Bitmap bmp = Ground(64, 60);
    const long before = test::PeakMegabytes();
    WriteTextFinish(bmp, text);
    EXPECT_LT(test::PeakMegabytes() - before, 100);
    EXPECT_EQ(bmp, expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, FarWiderText,
                         testing::Values(WideCase{"w200_at_1000_points", 200, 1000},
                                         WideCase{"w2000_at_100_points", 2000, 100},
                                         WideCase{"w2000_at_1000_points", 2000, 1000}),
                         test::CaseName{});

TEST(TextFinish, ATextTooLongToBeDrawnIsRefusedAndWritesNothing) {
    Fonts();
    const std::string letters(12000, 'W');
    TextFinish text;
    text.text = letters;
    text.size = 1000;
    Bitmap bmp = Ground(64, 60);
    EXPECT_THROW(WriteTextFinish(bmp, text), TextTooWideError);
    EXPECT_EQ(bmp, Ground(64, 60));

    test::RenderFiles files(Ground(64, 60));
    try {
        files.run({"effect:14", "--text", letters, "--text-size", "1000"});
        ADD_FAILURE() << "the text was taken";
    } catch (const std::exception& refused) {
        EXPECT_STREQ(refused.what(),
                     "The text is too long to be drawn at 1000 points: shorten it or choose a smaller size.");
    }
    EXPECT_FALSE(std::filesystem::exists(files.out));
}

}  // namespace
}  // namespace mq::cli
