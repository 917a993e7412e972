// Smoothed text: only the text's own rectangle changes, the background away
// from the glyphs comes back byte for byte, edges take in-between colours,
// styles survive the doubling and wide texts are not cut off, a text that
// meets the canvas's edges leaves the pixels it always left, and drawing only
// the glyphs that reach the canvas gives the pixels of the whole text.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <utility>

#include "support/case_name.h"
#include "support/gradient_picture.h"
#include "support/picture_hash.h"
#include "support/qt_app.h"
#include "support/uniform_picture.h"
#include "textdraw/anti_alias_text.h"
#include "textdraw/doubled_text.h"

namespace mq {
namespace {

constexpr Rgb kGround{40, 90, 160};

Bitmap Ground(int width, int height) { return test::Uniform(width, height, kGround); }

QFont Sans(int points) { return QFont(QStringLiteral("Liberation Sans"), points); }

// The pixels that differ from the uniform ground.
std::set<std::pair<int, int>> Ink(const Bitmap& bmp) {
    std::set<std::pair<int, int>> ink;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            if (GetRgb(bmp, x, y) != kGround) ink.insert({x, y});
    return ink;
}

TEST(WriteAntiAlias, OnlyTheGlyphsChangeAUniformGround) {
    test::QtApp();
    Bitmap bmp = Ground(300, 80);
    const QString text = QStringLiteral("Hello ");
    const QSize extent = TextExtent(Sans(14), text);
    ASSERT_GT(extent.width(), 20);
    WriteAntiAlias(bmp, Sans(14), Qt::white, 50, 20, text);

    const auto ink = Ink(bmp);
    ASSERT_FALSE(ink.empty());
    for (const auto& [x, y] : ink) {
        // The text lands one pixel left of X and within its measured box;
        // the ten extra columns and the trailing blank stay background.
        EXPECT_GE(x, 49);
        EXPECT_LT(x, 50 + extent.width());
        EXPECT_GE(y, 20);
        EXPECT_LT(y, 20 + extent.height());
    }
}

TEST(WriteAntiAlias, EdgesTakeColoursBetweenGroundAndText) {
    test::QtApp();
    Bitmap bmp = Ground(200, 60);
    WriteAntiAlias(bmp, Sans(16), QColor(255, 255, 255), 5, 5, QStringLiteral("Wave"));
    bool full = false, between = false;
    for (const auto& [x, y] : Ink(bmp)) {
        const Rgb c = GetRgb(bmp, x, y);
        if (c == Rgb{255, 255, 255}) full = true;
        else if (c.r > kGround.r && c.r < 255) between = true;
    }
    EXPECT_TRUE(full);
    EXPECT_TRUE(between);
}

TEST(WriteAntiAlias, BoldAndItalicDifferFromTheRegularFont) {
    test::QtApp();
    const QString text = QStringLiteral("Italic bold");
    auto draw = [&](bool bold, bool italic) {
        QFont font = Sans(14);
        font.setBold(bold);
        font.setItalic(italic);
        Bitmap bmp = Ground(260, 50);
        WriteAntiAlias(bmp, font, Qt::black, 4, 4, text);
        return bmp;
    };
    const Bitmap regular = draw(false, false), bold = draw(true, false), italic = draw(false, true);
    EXPECT_NE(regular, bold);
    EXPECT_NE(regular, italic);
    EXPECT_NE(bold, italic);
    // Bold strokes cover more of the ground.
    EXPECT_GT(Ink(bold).size(), Ink(regular).size());
}

TEST(WriteAntiAlias, ClipsAtTheCanvasEdges) {
    test::QtApp();
    Bitmap bmp = Ground(40, 20);
    WriteAntiAlias(bmp, Sans(20), Qt::white, -15, -8, QStringLiteral("Clip"));
    WriteAntiAlias(bmp, Sans(20), Qt::white, 30, 12, QStringLiteral("Clip"));
    EXPECT_FALSE(Ink(bmp).empty());
}

TEST(WriteAntiAlias, ATextWiderThanSixteenBitRowsIsDrawnToItsEnd) {
    test::QtApp();
    QString text;
    while (TextExtent(Sans(12), text).width() < 11500) text += QStringLiteral("MW ");
    text += QStringLiteral("END");
    const int width = TextExtent(Sans(12), text).width() + 20;
    Bitmap bmp = Ground(width, 30);
    WriteAntiAlias(bmp, Sans(12), Qt::white, 2, 2, text);
    int lastInk = -1;
    for (const auto& [x, y] : Ink(bmp)) lastInk = std::max(lastInk, x);
    EXPECT_GT(lastInk, 11000);
}

TEST(WriteAntiAlias, ATextTooWideForTheLayoutIsRefusedAndDrawsNothing) {
    test::QtApp();
    const QString fits(2000, QChar(u'W')), tooWide(12000, QChar(u'W'));
    EXPECT_TRUE(TextFits(Sans(1000), fits));
    EXPECT_TRUE(TextFits(Sans(100), tooWide));
    EXPECT_FALSE(TextFits(Sans(1000), tooWide));
    Bitmap bmp = Ground(64, 60);
    EXPECT_THROW(TextExtent(Sans(1000), tooWide), TextTooWideError);
    EXPECT_THROW(WriteAntiAlias(bmp, Sans(1000), Qt::white, -20000, -300, tooWide), TextTooWideError);
    EXPECT_EQ(bmp, Ground(64, 60));
}

// A text with its black shadow, as the text tool writes it, at (x, y) on a
// picture whose every pixel differs from its neighbours.
struct TextCase {
    const char* name;
    int points;
    bool bold;
    bool italic;
    QString text;
    int width, height;  // the picture's size
    int x, y;
    std::uint64_t hash = 0;  // of the picture afterwards, where it is pinned

    QFont font() const {
        QFont f = Sans(points);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    }
};

class TextAtTheEdges : public testing::TestWithParam<TextCase> {};

TEST_P(TextAtTheEdges, LeavesThePixelsItAlwaysLeft) {
    test::QtApp();
    const TextCase& c = GetParam();
    Bitmap bmp = test::Gradient(c.width, c.height, 7);
    WriteAntiAlias(bmp, c.font(), Qt::black, c.x + 1, c.y + 1, c.text);
    WriteAntiAlias(bmp, c.font(), QColor(250, 200, 40), c.x, c.y, c.text);
    EXPECT_EQ(test::PictureHash(bmp), c.hash);
}

const QString kWord = QStringLiteral("Marbeloquint ");

INSTANTIATE_TEST_SUITE_P(
    Places, TextAtTheEdges,
    testing::Values(
        TextCase{"inside", 14, false, false, kWord, 160, 40, 10, 8, 4043922532204968325u},
        TextCase{"out_on_the_left", 14, false, false, kWord, 160, 40, -37, 8, 12630292605751302033u},
        TextCase{"out_on_the_right", 14, false, false, kWord, 160, 40, 121, 8, 14748016722707894618u},
        TextCase{"out_at_the_top", 14, false, false, kWord, 160, 40, 10, -11, 16109691913658413991u},
        TextCase{"out_at_the_bottom", 14, false, false, kWord, 160, 40, 10, 29, 2955199356860397875u},
        TextCase{"out_on_every_side", 14, true, false, kWord, 40, 9, -23, -7, 9375995634775340190u},
        TextCase{"only_the_shadow_from_above", 14, false, false, kWord, 160, 40, 10, -21, 16325314646964422541u},
        TextCase{"only_the_shadow_from_the_left", 14, false, false, QStringLiteral("l "), 30, 30, -2, 4,
                 13049392378865205261u},
        TextCase{"beyond_the_right", 14, false, false, kWord, 160, 40, 160, 8, 18321461838870131789u},
        TextCase{"large_bold_across_a_corner", 60, true, false, QStringLiteral("Wg "), 70, 50, -41, 9,
                 1092498509486340180u},
        TextCase{"large_from_top_to_bottom", 90, false, false, QStringLiteral("Wg "), 120, 150, -37, 4,
                 3659766511896177336u},
        TextCase{"large_italic_at_the_right", 40, false, true, QStringLiteral("fly "), 90, 60, 52, -14,
                 14174868245465750926u},
        TextCase{"long_text_far_to_the_left", 12, false, false, QString(600, QChar(u'W')) + u' ', 50, 30, -6893, 3,
                 10163230397241316031u},
        TextCase{"long_large_text_far_to_the_left", 100, false, false, QString(60, QChar(u'W')) + u' ', 64, 60,
                 -5000, -40, 2194934226743308472u}),
    test::CaseName{});

// Both ways of doubling, with the shadow and the text, on a small picture
// where the text's rectangle passes its edges.
class GlyphsThatReachThePicture : public testing::TestWithParam<TextCase> {};

TEST_P(GlyphsThatReachThePicture, DrawWhatTheWholeTextDraws) {
    test::QtApp();
    const TextCase& c = GetParam();
    const QSize extent = TextExtent(c.font(), c.text);
    Bitmap whole = test::Gradient(c.width, c.height, 7), part = whole;
    for (const auto& [colour, dx] : {std::pair{QColor(Qt::black), 1}, std::pair{QColor(250, 200, 40), 0}}) {
        WriteWholeDoubled(whole, c.font(), colour, c.x + dx, c.y + dx, c.text, extent);
        WriteReachingGlyphs(part, c.font(), colour, c.x + dx, c.y + dx, c.text, extent);
    }
    ASSERT_NE(whole, test::Gradient(c.width, c.height, 7));
    EXPECT_EQ(part, whole);
}

const QString kMixed = QStringLiteral("Grüße – 日本 ✓ مرحبا שלום ");

// Found by fuzzing: control characters and bytes that were no UTF-8 (now
// U+FFFD), in italic; cutting the whole line at the picture's edge moved a
// pixel of it.
QString Fuzzed() {
    static const char16_t units[] = u"cp\0'\0\x02\x05\0\xfffd\0\0\x7f\xfffd\x0bocp\0x\x0bpX\xfffd\xfffd\xfffd$\0\x7f"
                                    u"aix\x0bpX\xfffd\xfffd\xfffd$\0\x7f"
                                    u"ai2\xfffdt ";
    return QString::fromUtf16(units, std::size(units) - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Places, GlyphsThatReachThePicture,
    testing::Values(
        TextCase{"small_out_on_the_left", 14, false, false, kWord, 60, 30, -37, 4},
        TextCase{"small_out_on_the_right", 14, false, false, kWord, 60, 30, 20, 4},
        TextCase{"large_italic_out_on_the_left", 160, false, true, QStringLiteral("AVWvwxyz "), 40, 120, -300, -40},
        TextCase{"large_italic_out_on_both_sides", 160, false, true, QStringLiteral("fly AVW "), 30, 150, -140, -20},
        TextCase{"large_bold_out_at_top_and_bottom", 120, true, false, QStringLiteral("Qg Wj "), 120, 40, -10, -70},
        TextCase{"descenders_from_above", 90, false, false, QStringLiteral("Wq "), 200, 30, 0, -118},
        TextCase{"mixed_scripts_in_the_middle", 80, false, true, kMixed, 60, 50, -400, -30},
        // Found by fuzzing: a text that starts right to left.
        TextCase{"right_to_left_first", 40, true, false, QStringLiteral("\u05DD 12 \u05D0\u05D1 abc "), 47, 22, 8, -32},
        TextCase{"longer_than_a_band_of_columns", 60, false, false, QString(40, QChar(u'W')) + u' ', 700, 60, -900,
                 -10},
        TextCase{"huge_letters", 700, false, false, QStringLiteral("WA "), 64, 60, -1300, -450},
        TextCase{"control_characters_found_by_fuzzing", 40, false, true, Fuzzed(), 12, 48, -544, 21}),
    test::CaseName{});

}  // namespace
}  // namespace mq
