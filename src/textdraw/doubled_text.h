// The two ways the smoothed text makes its doubled drawing. Qt draws large
// glyphs as outlines, and an outline reaching more than 64 pixels beyond the
// picture it is drawn on is cut at that picture's edge with rounded cut
// points, which moves pixels along the cut edges. So the doubled picture
// either holds the whole text, or holds whole glyphs: only those that reach
// a band of columns, each drawn where the whole line puts it, which gives the
// same pixels as the whole text in that band. The line is laid out by
// QTextLayout, which agrees with drawText except where the text holds
// control characters other than tabs, or line and paragraph separators:
// glyphs after those can stand elsewhere, or (after a line separator) be
// left out. Underlines and strike-outs go with the glyphs drawn, a line for
// each run of one font; in a text of several fonts or with tabs their ends
// can differ from the whole text's.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include "imaging/picture.h"

namespace mq {

// A picture of the canvas's resolution (96 dpi), which Qt measures and draws
// text on.
QImage CanvasImage(int width, int height);
// The font as the canvas draws it: plain pixels, full hinting.
QFont CanvasFont(QFont font);
// The canvas font at twice the size.
QFont DoubledCanvasFont(const QFont& font);

// Both draw Text (of the given extent) with its top-left corner at (X, Y)
// as WriteAntiAlias does, and write back the part on the canvas. The first
// doubles the text's whole rectangle at once; the second only the part on
// the canvas, a band of columns at a time.
void WriteWholeDoubled(Bitmap& canvas, const QFont& font, const QColor& colour, int X, int Y, const QString& Text,
                       QSize extent);
void WriteReachingGlyphs(Bitmap& canvas, const QFont& font, const QColor& colour, int X, int Y,
                         const QString& Text, QSize extent);

}  // namespace mq
