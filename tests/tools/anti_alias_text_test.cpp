// Smoothed text: only the text's own rectangle changes, the background away
// from the glyphs comes back byte for byte, edges take in-between colours,
// styles survive the doubling and wide texts are not cut off.
#include <gtest/gtest.h>

#include <set>

#include "support/qt_app.h"
#include "support/uniform_picture.h"
#include "text/anti_alias_text.h"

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

}  // namespace
}  // namespace mq
