// A libFuzzer target for mq-render's text finish and the smoothed text it
// draws with. The input gives the text (UTF-8, any bytes), its size 1..1000
// points, bold, italic, the shadow, the font, the preset, the position and
// the picture's size; the text is written as mq-render writes it. Every
// input must write the text or refuse it as too long for its size, leaving
// the picture as it was. Then the text is drawn at a position of the input
// with only the glyphs that reach the picture, and whole on a larger picture
// holding the same pixels where the two meet: cut back, the two must be
// equal, unless the text holds control characters (other than tabs) or line
// and paragraph separators, where the glyph drawing is known to lay the line
// out otherwise (doubled_text.h). Anything else (a crash, a sanitizer
// report, another exception, a difference) is a finding.
//
// Input: 12 bytes of settings, then the text.
//   0-1 size, 2 flags (bold, italic, no shadow, font), 3 preset,
//   4-6 x, 7-9 y (24-bit, signed), 10 width, 11 height (1..64).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QGuiApplication>

#include "cli/text_finish.h"
#include "support/gradient_picture.h"
#include "textdraw/anti_alias_text.h"
#include "textdraw/doubled_text.h"

namespace {

const char* const kFonts[] = {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "No Such Font"};
// The whole drawing is made only for texts whose rectangle is at most this
// many pixels, to keep each input quick.
constexpr long long kMostWholePixels = 1 << 20;

int Signed24(const std::uint8_t* p) {
    const int v = p[0] | p[1] << 8 | p[2] << 16;
    return v >= 1 << 23 ? v - (1 << 24) : v;
}

// `inner` copied into a picture `left`, `top`, `right` and `bottom` pixels
// larger, the margins white.
mq::Bitmap Surrounded(const mq::Bitmap& inner, int left, int top, int right, int bottom) {
    mq::Bitmap outer(inner.width() + left + right, inner.height() + top + bottom);
    for (int y = 0; y < inner.height(); ++y)
        std::memcpy(outer.pixel(left, top + y), inner.row(y), 3 * static_cast<std::size_t>(inner.width()));
    return outer;
}

bool SameAsPart(const mq::Bitmap& part, const mq::Bitmap& whole, int left, int top) {
    for (int y = 0; y < part.height(); ++y)
        if (std::memcmp(part.row(y), whole.pixel(left, top + y), 3 * static_cast<std::size_t>(part.width())) != 0)
            return false;
    return true;
}

// Control characters other than tabs, line and paragraph separators.
bool BreaksTheLineLayout(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Category category = c.category();
        return (category == QChar::Other_Control && c != u'\t') || category == QChar::Separator_Line ||
               category == QChar::Separator_Paragraph;
    });
}

// Where a text of extent w (or h) meets a picture side of W: -w .. W.
int Meeting(int value, int w, int W) {
    const int span = w + W + 1;
    return (value % span + span) % span - w;
}

// The glyphs that reach the picture, at a place the input chooses where the
// text meets it, draw what the whole text draws there.
void CheckAgainstWholeDrawing(const QFont& font, const QString& text, int W, int H, int x, int y) {
    const QSize extent = mq::TextExtent(font, text);
    const int w = extent.width() + 10, h = extent.height();
    const int X = Meeting(x, w, W), Y = Meeting(y, h, H);
    const int left = std::max(0, -X), top = std::max(0, -Y);
    const int right = std::max(0, X + w - W), bottom = std::max(0, Y + h - H);
    if (static_cast<long long>(W + left + right) * (H + top + bottom) > kMostWholePixels) return;
    mq::Bitmap part = mq::test::Gradient(W, H, 5);
    mq::Bitmap whole = Surrounded(part, left, top, right, bottom);
    mq::WriteReachingGlyphs(part, font, QColor(250, 200, 40), X, Y, text, extent);
    mq::WriteWholeDoubled(whole, font, QColor(250, 200, 40), X + left, Y + top, text, extent);
    if (!SameAsPart(part, whole, left, top)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "fuzz-text";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);  // lives as long as the fuzzer
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    mq::cli::TextFinish finish;
    finish.text = std::string(reinterpret_cast<const char*>(data) + 12, size - 12);
    finish.size = 1 + (data[0] | data[1] << 8) % 1000;
    finish.bold = data[2] & 1;
    finish.italic = data[2] & 2;
    finish.shadow = !(data[2] & 4);
    finish.font = kFonts[(data[2] >> 3) & 3];
    finish.preset = data[3] % 10;
    finish.x = std::clamp(Signed24(data + 4), -1000000, 1000000);
    finish.y = std::clamp(Signed24(data + 7), -1000000, 1000000);
    const int W = 1 + data[10] % 64, H = 1 + data[11] % 64;

    const mq::Bitmap ground = mq::test::Gradient(W, H, 3);
    mq::Bitmap picture = ground;
    QFont font(QString::fromStdString(finish.font), finish.size);
    font.setBold(finish.bold);
    font.setItalic(finish.italic);
    const QString text = QString::fromStdString(*finish.text) + QStringLiteral(" ");
    try {
        mq::cli::WriteTextFinish(picture, finish);
    } catch (const mq::TextTooWideError&) {
        if (!(picture == ground) || mq::TextFits(font, text)) __builtin_trap();
        return 0;
    }
    if (picture.width() != W || picture.height() != H) __builtin_trap();
    if (!BreaksTheLineLayout(text)) CheckAgainstWholeDrawing(font, text, W, H, finish.x, finish.y);
    return 0;
}
