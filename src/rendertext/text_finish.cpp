#include <algorithm>

#include <QColor>
#include <QFont>

#include "rendertext/write_text_finish.h"
#include "textdraw/anti_alias_text.h"
#include "textdraw/text_placement.h"

namespace mq::cli {

void WriteTextFinish(Bitmap& result, const TextFinish& t) {
    if (!t.text) return;
    QFont font(QString::fromStdString(t.font), t.size);
    font.setBold(t.bold);
    font.setItalic(t.italic);
    const QString text = QString::fromStdString(*t.text);
    const QSize extent = TextExtent(font, text);
    const QSize size(result.width(), result.height());
    QPoint position(t.x, t.y);
    if (t.preset > 0) position = PresetPosition(t.preset, {size, size, false, extent, RightWidth(font, text)});
    // The position scroll bars' ranges: from -150 % of the text's size up to the picture's.
    const int x = std::clamp(position.x(), LowestPosition(extent.width()), size.width());
    const int y = std::clamp(position.y(), LowestPosition(extent.height()), size.height());
    // The text's corner lies one pixel left of and five above the positions.
    const int X = x - 1, Y = y - 5;
    const QString drawn = text + QStringLiteral(" ");
    if (t.shadow) WriteAntiAlias(result, font, Qt::black, X + 1, Y + 1, drawn);
    WriteAntiAlias(result, font, QColor(t.colour.r, t.colour.g, t.colour.b), X, Y, drawn);
}

}  // namespace mq::cli
