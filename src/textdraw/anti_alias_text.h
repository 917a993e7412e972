// Text on a 24-bit picture with smoothed edges, drawn through the plain
// (not anti-aliased) text output of Qt: the text is drawn at twice the size
// over a doubled copy of the background, and every 2 x 2 block is averaged
// back to one pixel. Fonts are measured and drawn at a fixed 96 dpi with
// full hinting, so the pixels do not depend on the screen or the desktop's
// font settings.
#pragma once

#include <stdexcept>

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include "imaging/picture.h"

namespace mq {

// A text too wide to be measured or drawn in its font (see TextFits).
class TextTooWideError : public std::runtime_error {
public:
    explicit TextTooWideError(const QFont& font);
};

// Whether a text can be measured and drawn in a font: drawn at twice the
// size, its width must stay within what Qt's text layout can place.
bool TextFits(const QFont& font, const QString& text);

// The width (advance) and height (ascent + descent) of a text in a font, as
// the picture's canvas measures it. Throws TextTooWideError for a text that
// does not fit.
QSize TextExtent(const QFont& font, const QString& text);

// The width a right-edge preset keeps for a text: with its trailing blank
// when the font's style is exactly italic, else the text's own width.
int RightWidth(const QFont& font, const QString& text);

// Draws Text onto canvas with its top-left corner at (X, Y), in the given
// font and colour. Only the rectangle (X, Y) .. (X + text width + 10,
// Y + text height) is read and written, clipped to the canvas; the text
// itself lands one pixel left of X. A text whose doubled rectangle is large
// is doubled only where it meets the canvas, with the glyphs that reach
// there, so the work follows the canvas's size and the font's, not the
// text's length (doubled_text.h). Throws TextTooWideError for a text that
// does not fit, std::bad_alloc when the doubled picture cannot be made.
void WriteAntiAlias(Bitmap& canvas, const QFont& font, const QColor& colour, int X, int Y,
                    const QString& Text);

}  // namespace mq
