/*
 * Keeps a table of the three styles, each with its resource sheet and palette colours, and looks
 * rows up by number or by name. The application style is a proxy over Fusion whose tooltip delay
 * is read from a shared variable, so SetHintPause takes effect without installing the style again.
 * SelectStyle lays a palette and a sheet over that style. PaneBackground reads a colour that is
 * kept out of the palette.
 */
#include "mainwindow/window_styles.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace mq {
namespace {

struct StyleRow {
    int number;
    const char* name;
    const char* sheet;
    QColor window, base, text, button, highlight, pane;
};

// Numbers and names must stay unique, because the lookups return the first match.
const StyleRow kStyles[] = {
    {kCharcoalStyle, "Charcoal Dark Slate", ":/styles/charcoal.qss", QColor(0x33, 0x38, 0x3d),
     QColor(0x26, 0x2a, 0x2e), QColor(0xe3, 0xe6, 0xe8), QColor(0x43, 0x4a, 0x51),
     QColor(0x4f, 0x64, 0x78), QColor(0x3b, 0x41, 0x47)},
    {kSlateStyle, "Emerald Light Slate", ":/styles/emerald.qss", QColor(0xdd, 0xe3, 0xe6),
     QColor(0xff, 0xff, 0xff), QColor(0x1f, 0x2a, 0x30), QColor(0xf4, 0xf7, 0xf8),
     QColor(0x1f, 0x8a, 0x62), QColor(0xc9, 0xd2, 0xd6)},
    {kObsidianStyle, "Obsidian", ":/styles/obsidian.qss", QColor(0x14, 0x15, 0x18),
     QColor(0x0b, 0x0c, 0x0e), QColor(0xd8, 0xda, 0xde), QColor(0x20, 0x22, 0x27),
     QColor(0x34, 0x46, 0x5a), QColor(0x1b, 0x1c, 0x20)},
};

// This is a linear search; an unknown number gives nullptr, which the callers turn into an empty
// name or gray.
const StyleRow* RowByNumber(int number) {
    for (const StyleRow& row : kStyles) {
        if (row.number == number) return &row;
    }
    return nullptr;
}

const StyleRow* RowByName(const QString& name) {
    for (const StyleRow& row : kStyles) {
        if (name == QLatin1String(row.name)) return &row;
    }
    return nullptr;
}

QPalette PaletteOf(const StyleRow& row) {
    QPalette palette;
    palette.setColor(QPalette::Window, row.window);
    palette.setColor(QPalette::WindowText, row.text);
    palette.setColor(QPalette::Base, row.base);
    // Alternate rows use the window colour rather than a separate shade.
    palette.setColor(QPalette::AlternateBase, row.window);
    palette.setColor(QPalette::Text, row.text);
    palette.setColor(QPalette::Button, row.button);
    palette.setColor(QPalette::ButtonText, row.text);
    palette.setColor(QPalette::Highlight, row.highlight);
    // Highlighted text and tooltip colours are the same in every style.
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xed, 0xed, 0xed));
    palette.setColor(QPalette::ToolTipText, QColor(0x1a, 0x1a, 0x1a));
    return palette;
}

int g_hintPause = 500;  // the application's hint pause, shared by every window

// Fusion, with the program's own hint pause.
class ProgramStyle final : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // The pause is read on every query, so a new value applies to the next tooltip.
        if (hint == SH_ToolTip_WakeUpDelay) return g_hintPause;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

QString StyleName(int styleNumber) {
    const StyleRow* row = RowByNumber(styleNumber);
    return row ? QString::fromLatin1(row->name) : QString();
}

// QApplication takes ownership of the style object.
void InstallProgramStyle() { QApplication::setStyle(new ProgramStyle); }

bool SelectStyle(const QString& name) {
    const StyleRow* row = RowByName(name);
    if (!row) return false;
    QFile sheet(QString::fromLatin1(row->sheet));
    // The sheet is opened before anything is set, so a missing resource leaves both the palette
    // and the sheet as they were.
    if (!sheet.open(QIODevice::ReadOnly)) return false;
    // The palette comes first and then the sheet, whose rules take precedence for the widgets they
    // cover.
    QApplication::setPalette(PaletteOf(*row));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

int InsertCycleTarget(int checkedStyle) {
    if (checkedStyle == kCharcoalStyle) return kObsidianStyle;
    if (checkedStyle == kObsidianStyle) return kSlateStyle;
    // Slate and any unknown number both lead to Charcoal.
    return kCharcoalStyle;
}

QColor PaneBackground(int styleNumber) {
    const StyleRow* row = RowByNumber(styleNumber);
    return row ? row->pane : QColor(Qt::gray);
}

void SetHintPause(int ms) { g_hintPause = ms; }

}  // namespace mq
