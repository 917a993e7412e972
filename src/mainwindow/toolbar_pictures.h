// The pictures of the icon toolbar: the icons from the desktop's icon theme
// (with the theme that set-up installs as the fallback on a machine without
// a desktop theme), the hover highlight and the mirrored reflection strips,
// both drawn in code.
#pragma once

#include <vector>

#include <QColor>
#include <QPixmap>
#include <QString>

namespace mq {

// Makes the icon theme installed with the program the fallback of the
// desktop's theme; call once after the application object exists.
void UseFallbackIconTheme();

// The 32 x 32 picture of a freedesktop icon name; an empty picture when no
// theme has it.
QPixmap ToolbarIcon(const QString& themeName);

// The 48 x 48 hover picture laid over an icon.
QPixmap HighlightPicture();

struct PlacedIcon {
    int left = 0;
    int top = 0;
    QPixmap picture;
};

// A strip `height` high under icons placed from `origin`: each icon's bottom
// rows mirrored and fading out, tinted with the style's colour.
QPixmap ReflectionStrip(const std::vector<PlacedIcon>& icons, int origin, int width, int height,
                        QColor tint);

}  // namespace mq
