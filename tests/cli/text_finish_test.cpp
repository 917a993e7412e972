// mq-render's text finish: the options and their refusals, and the text
// written where its preset or position puts it, with its shadow.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "cli/command_line.h"
#include "cli/text_finish.h"
#include "support/uniform_picture.h"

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

TEST(TextFinish, NoTextLeavesThePictureAlone) {
    Bitmap bmp = Ground(50, 30);
    WriteTextFinish(bmp, TextFinish{});
    EXPECT_EQ(bmp, Ground(50, 30));
}

}  // namespace
}  // namespace mq::cli
