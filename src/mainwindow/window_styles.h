// The three window styles: Qt style sheets over the Fusion style, with a
// matching palette so that what the sheets do not reach (dialogs, system
// boxes) agrees with them.
#pragma once

#include <QColor>
#include <QString>

namespace mq {

constexpr int kCharcoalStyle = 1;  // "Charcoal Dark Slate"
constexpr int kSlateStyle = 2;     // "Emerald Light Slate"
constexpr int kObsidianStyle = 3;  // "Obsidian"

// The style's name for a style number 1..3; empty for any other number.
QString StyleName(int styleNumber);

// Puts the Fusion-based program style in place once; call after the
// application object exists.
void InstallProgramStyle();

// Selects a style by its name for the whole application; false when there is
// no style of that name (or its sheet is missing), and nothing changes then.
bool SelectStyle(const QString& name);

// The Insert key's cycle: Charcoal -> Obsidian -> Slate -> Charcoal.
int InsertCycleTarget(int checkedStyle);

// The picture panes' background in a style.
QColor PaneBackground(int styleNumber);

// The wait before a hint shows, in milliseconds (500 at start).
void SetHintPause(int ms);

}  // namespace mq
