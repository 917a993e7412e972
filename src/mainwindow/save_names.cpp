/*
 * Builds the names the save commands offer and write. Every suggestion is passed through EndInJpg,
 * which adds ".jpg" to a name without a dot and then replaces the name's last four characters with
 * ".jpg". SaveFileName adds the chosen filter's extension to what the user confirmed. Sources with
 * no name, or with the start name, use kUnnamedSource in place of a file name.
 */
#include "mainwindow/save_names.h"

#include <QFileInfo>

namespace mq {
namespace {

// The name without its last four characters, and those four.
QString WithoutLastFour(const QString& name) { return name.left(std::max(0, int(name.size()) - 4)); }
// A name shorter than four characters gives an empty WithoutLastFour and the whole name as
// LastFour.
QString LastFour(const QString& name) { return name.right(4); }

// Every suggestion ends in ".jpg", the preselected filter's extension.
QString EndInJpg(QString name) {
    // "photo" becomes "photo.jpg" and keeps that ending; "photo.png" becomes "photo.jpg".
    if (!name.contains(QLatin1Char('.'))) name += QStringLiteral(".jpg");
    return WithoutLastFour(name) + QStringLiteral(".jpg");
}

QString WithExtension(const QString& name, const char* extension) {
    const QString wanted = QString::fromLatin1(extension);
    // The ending is compared without regard to case against the four-character extension, so
    // "X.PNG" is kept as it is.
    if (LastFour(name).toLower() == wanted) return name;
    return name + wanted;
}

}  // namespace

bool IsNamedSource(const QString& sourceName) {
    return !sourceName.isEmpty() && sourceName != QLatin1String(kUnnamedSource);
}

QString FileNameSafe(const QString& text) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString safe = text;
    // Control characters below 0x20, DEL and the characters listed in `forbidden` are each
    // replaced in place by "_".
    for (QChar& c : safe)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c)) c = QLatin1Char('_');
    return safe;
}

QString SuggestedFileName(const QString& sourceName, bool longFileNames,
                          const QString& effectName, const EffectParameters& params) {
    // "Marbeloquint image.jpg" goes through EndInJpg, which cuts ".jpg" and adds it back, so the
    // result stays the same.
    if (!IsNamedSource(sourceName)) return EndInJpg(QLatin1String(kUnnamedSource) + QStringLiteral(".jpg"));
    const QString base = WithoutLastFour(sourceName);
    // "photo.png" becomes "photo_Marbeloquint.png" and then "photo_Marbeloquint.jpg".
    if (!longFileNames) return EndInJpg(base + QStringLiteral("_Marbeloquint") + LastFour(sourceName));
    // One arg() for all: a name holding "%3" is not taken for a place of
    // the values.
    return EndInJpg(QStringLiteral("Marbeloquint_%1_%2_%3_%4_%5_%6_%7")
                        .arg(base, FileNameSafe(effectName), QString::number(params.P1),
                             QString::number(params.P2), QString::number(params.P3), QString::number(params.P4),
                             QString::number(params.P5)));
}

QString InProgressFileName(const QString& sourceName, int progress) {
    if (!IsNamedSource(sourceName))
        return EndInJpg(QStringLiteral("%1 %2.jpg").arg(QLatin1String(kUnnamedSource)).arg(progress));
    // At 40 %, "photo.png" becomes "Marbeloquint 40 photo.png" and then "Marbeloquint 40
    // photo.jpg".
    return EndInJpg(QStringLiteral("Marbeloquint %1 %2").arg(progress).arg(sourceName));
}

QString SaveFileName(const QString& chosen, int filterIndex) {
    static const char* const extensions[] = {".jpg", ".png", ".bmp"};
    // Any index other than 1 or 2 counts as BMP (3), which keeps extensions[filter - 1] inside the
    // array.
    const int filter = filterIndex == kSaveJpeg || filterIndex == kSavePng ? filterIndex : kSaveBmp;
    QString name = chosen;
    // "x" saved as PNG becomes "x.png"; WithExtension then finds ".png" already there and adds
    // nothing more.
    if (QFileInfo(name).suffix().isEmpty())
        name += QString::fromLatin1(extensions[filter - 1]);
    if (filter == kSaveBmp) return name;
    return WithExtension(name, extensions[filter - 1]);
}

}  // namespace mq
