/*
 * Converts parameter files between their text lines and the values of effects 0..28 plus the
 * effect-list row, and loads or saves them with the messages the panel shows. ReadParameterLines
 * checks every line before handing anything back. Held supplies the text a short file repeats, and
 * NotANumber words a fault according to whether the bad text stands on its own line or is a
 * repeated last line. LoadParameterFile and SaveParameterFile wrap these line routines with file
 * access and turn faults and failures into sentences.
 */
#include "panel/parameter_file.h"

#include <QFile>
#include <QFileInfo>

#include "runtime/text_format.h"

namespace mq {
namespace {

// Line n of the file as the reader sees it: beyond the end, the text of the
// last line (or "0" for an empty file), and which real line that text is.
struct HeldLine {
    QString text;
    int source;  // 1-based line the text comes from, 0 for an empty file
};

HeldLine Held(const QStringList& lines, int n) {
    const int count = static_cast<int>(lines.size());
    if (n <= count) return {lines[n - 1], n};
    if (count == 0) return {QStringLiteral("0"), 0};
    return {lines.last(), count};
}

ParameterFileFault NotANumber(const HeldLine& held, int n) {
    // When the text is line n's own, that line is named; otherwise the fault blames the repeated
    // last line by its own number.
    if (held.source == n) {
        return {n, QStringLiteral("line %1 (\"%2\") is not a whole number").arg(n).arg(ShortQuote(held.text))};
    }
    return {held.source, QStringLiteral("the file ends at line %1 (\"%2\"), which cannot stand for the "
                                        "numbers of the lines after it")
                             .arg(held.source)
                             .arg(ShortQuote(held.text))};
}

}  // namespace

ParameterFileReading ReadParameterLines(const QStringList& lines) {
    ParameterFileContents contents;
    for (int n = 1; n <= kParameterFileLines; ++n) {
        const bool header = n % 6 == 1 && n != kParameterFileLines;
        if (header) continue;  // "[i]": its text is not examined
        const HeldLine held = Held(lines, n);
        const std::optional<int> value = ParseDecimal(held.text);
        if (!value) return NotANumber(held, n);
        if (n == kParameterFileLines) {
            if (*value < 0 || *value >= runs::kRowCount) {
                return ParameterFileFault{
                    held.source, QStringLiteral("line %1 gives the row %2, but the effect list has the "
                                                "rows 0 to 35")
                                     .arg(held.source)
                                     .arg(*value)};
            }
            contents.row = *value;
        } else {
            contents.values[(n - 1) / 6][(n - 1) % 6 - 1] = *value;
        }
    }
    // Contents are returned only after all 175 lines pass, so a refused file changes nothing.
    return contents;
}

QStringList WriteParameterLines(const runs::ParamTable& params, int row) {
    QStringList lines;
    for (int effect = 0; effect < kStoredEffects; ++effect) {
        // Each effect is written as its "[i]" header followed by its values, and the row is
        // written last.
        lines << QStringLiteral("[%1]").arg(effect);
        for (int value : params[effect]) lines << QString::number(value);
    }
    lines << QString::number(row);
    return lines;
}

QString ParameterFileName(const QString& chosen) {
    const QString extension = QStringLiteral(".mbq");
    // The match is case-sensitive, so "a.MBQ" becomes "a.MBQ.mbq".
    return chosen.endsWith(extension, Qt::CaseSensitive) ? chosen : chosen + extension;
}

std::variant<ParameterFileContents, QString> LoadParameterFile(const QString& path) {
    // A missing path or a folder is refused before any read.
    if (!QFileInfo(path).isFile()) return QStringLiteral("File not found");
    const std::optional<QStringList> lines = ReadTextLines(path);
    const QString name = QFileInfo(path).fileName();
    // Messages name only the file, not its folder.
    if (!lines) return QStringLiteral("The parameter file \"%1\" could not be read.").arg(name);
    ParameterFileReading reading = ReadParameterLines(*lines);
    if (const auto* fault = std::get_if<ParameterFileFault>(&reading)) {
        return QStringLiteral("The parameter file \"%1\" was not loaded: %2. No parameter was changed.")
            .arg(name, fault->reason);
    }
    return std::get<ParameterFileContents>(reading);
}

std::optional<QString> SaveParameterFile(const QString& path, const runs::ParamTable& params,
                                         int row) {
    QString error;
    // The error text comes from SaveTextLines when the save fails.
    if (SaveTextLines(path, WriteParameterLines(params, row), &error)) return std::nullopt;
    return QStringLiteral("The parameter file \"%1\" could not be saved: %2.")
        .arg(QFileInfo(path).fileName(), error);
}

}  // namespace mq
