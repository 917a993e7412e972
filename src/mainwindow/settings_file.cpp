/*
 * Turns a SettingsRecord into the lines of the settings file and back by means of one table,
 * Rules(), which holds one LineRule per file line in file order. A rule with no writer and no
 * reader is a section line: writing outputs its header text, and reading requires the line to
 * match that text exactly. Value rules write a field as text and read it through NumberedLines,
 * which also gathers the failures that the reading returns. The table is built once on first use,
 * and reading and writing walk it in the same order, so a line's position alone gives its meaning.
 */
#include "mainwindow/settings_file.h"

#include <array>
#include <cstdio>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mq {
namespace {

using Writer = std::function<QString(const SettingsRecord&)>;
using Reader = std::function<void(NumberedLines&, int line, SettingsRecord&)>;

// One line of the file: a section line (header set) or a value line.
struct LineRule {
    // Set only for section lines; value lines leave it empty and rely on write and read.
    QString header;
    Writer write;
    Reader read;
};

QString TrueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

LineRule Header(const char* text) { return {QString::fromLatin1(text), {}, {}}; }

// When numberIn yields no value (the line is not a number or lies outside min..max), the field
// keeps the value it already holds.
LineRule Number(int SettingsRecord::*field, int min, int max) {
    return {{},
            [field](const SettingsRecord& r) { return QString::number(r.*field); },
            [field, min, max](NumberedLines& lines, int line, SettingsRecord& r) {
                if (auto value = lines.numberIn(line, min, max)) r.*field = *value;
            }};
}

// The line is taken as it stands, with no check, so an empty or missing line gives whatever text
// NumberedLines returns for it.
LineRule Text(QString SettingsRecord::*field) {
    return {{},
            [field](const SettingsRecord& r) { return r.*field; },
            [field](NumberedLines& lines, int line, SettingsRecord& r) { r.*field = lines.text(line); }};
}

// "True" or "False"; anything but "True" reads as false.
LineRule Switch(bool SettingsRecord::*field) {
    return {{},
            [field](const SettingsRecord& r) { return TrueFalse(r.*field); },
            [field](NumberedLines& lines, int line, SettingsRecord& r) {
                r.*field = lines.text(line) == QStringLiteral("True");
            }};
}

// Only the exact texts "1", "2" and "3" are taken. " 2" or "4" leaves the default in place and,
// unlike Number, is not passed to reject.
LineRule StyleLine() {
    return {{},
            [](const SettingsRecord& r) { return QString::number(r.styleNumber); },
            [](NumberedLines& lines, int line, SettingsRecord& r) {
                const QString text = lines.text(line);
                if (text == u"1" || text == u"2" || text == u"3") r.styleNumber = text.toInt();
            }};
}

// Any number is accepted, negative ones included; there is no range to check.
LineRule Position(int StoredBounds::*field) {
    return {{},
            [field](const SettingsRecord& r) { return QString::number(r.window.*field); },
            [field](NumberedLines& lines, int line, SettingsRecord& r) {
                if (auto value = lines.number(line)) r.window.*field = *value;
            }};
}

// A width or height: a positive number, or -1 for a maximised window. A
// stored width of -1 makes the height -1 as well.
LineRule Extent(int StoredBounds::*field) {
    return {{},
            [field](const SettingsRecord& r) { return QString::number(r.window.*field); },
            [field](NumberedLines& lines, int line, SettingsRecord& r) {
                const auto value = lines.number(line);
                if (!value) return;
                if (*value == 0 || *value < -1) {
                    lines.reject(line);
                    return;
                }
                if (*value == -1 && field == &StoredBounds::height) return;
                r.window.*field = *value;
                if (*value == -1) r.window.height = -1;
            }};
}

// Writes "Checked" or "Unchecked"; the reader never touches addFrame.
LineRule AddFrameLine() {
    return {{},
            [](const SettingsRecord& r) {
                return r.addFrame ? QStringLiteral("Checked") : QStringLiteral("Unchecked");
            },
            [](NumberedLines&, int, SettingsRecord&) {}};
}

// The order of this array is the order in which the words are written.
constexpr std::array<std::pair<const char*, bool FontStyles::*>, 4> kStyleWords{{
    {"Bold", &FontStyles::bold},
    {"Italic", &FontStyles::italic},
    {"Underline", &FontStyles::underline},
    {"Strikeout", &FontStyles::strikeout},
}};

LineRule StyleWordsLine() {
    return {{},
            [](const SettingsRecord& r) {
                // Each set style adds its word followed by a space, so bold with italic gives
                // "Bold Italic ", and no styles give an empty line.
                QString words;
                for (const auto& [word, flag] : kStyleWords) {
                    if (r.fontStyles.*flag) words += QString::fromLatin1(word) + u' ';
                }
                return words;
            },
            [](NumberedLines& lines, int line, SettingsRecord& r) {
                // Each word is searched for as a case-sensitive substring, and a match only sets
                // its flag. Flags that are already true in the defaults therefore stay true.
                const QString text = lines.text(line);
                for (const auto& [word, flag] : kStyleWords) {
                    if (text.contains(QString::fromLatin1(word), Qt::CaseSensitive)) {
                        r.fontStyles.*flag = true;
                    }
                }
            }};
}

// The table holds 43 rules, one per line, in the same count as kSettingsLineCount; moving a rule
// moves its line in the file.
const std::vector<LineRule>& Rules() {
    using R = SettingsRecord;
    static const std::vector<LineRule> rules{
        Header("[Skin number]"),
        StyleLine(),
        Header("[Main window size and position]"),
        Position(&StoredBounds::left),
        Position(&StoredBounds::top),
        Extent(&StoredBounds::width),
        Extent(&StoredBounds::height),
        Header("[Language]"),
        Text(&R::languageName),
        Header("[Directories]"),
        Text(&R::openFolder),
        Text(&R::brushFolder),
        Header("[Frames]"),
        Number(&R::frameStyle, 0, 5),
        Number(&R::pictureFrame, 1, 12),
        Number(&R::colouredFrame, 1, 5),
        Number(&R::spareFrameNumber, 1, 5),
        Number(&R::redOffset, -255, 255),
        Number(&R::greenOffset, -255, 255),
        Number(&R::blueOffset, -255, 255),
        Number(&R::frameFillColor, 0, 0xFFFFFF),
        Number(&R::frameLineColor, 0, 0xFFFFFF),
        Number(&R::frameMargin, 0, 1000),
        Number(&R::panelDistance, 0, 500),
        AddFrameLine(),
        Header("[Text]"),
        Text(&R::text),
        Number(&R::textPosition, -1, 9),
        Number(&R::userTextX, -1000000, 1000000),
        Number(&R::userTextY, -1000000, 1000000),
        Text(&R::fontName),
        Number(&R::fontSize, -1, 999),
        StyleWordsLine(),
        Number(&R::textColor, -1, 0xFFFFFF),
        Header("[Texture]"),
        Number(&R::textureIndex, -1, 9),
        Number(&R::textureStrength, -1, 2),
        Header("[Update]"),
        Switch(&R::checkUpdateAtStart),
        Header("[Preview]"),
        Switch(&R::showPreview),
        Header("[SaveParametersInFilename]"),
        Switch(&R::longFileNames),
    };
    return rules;
}

}  // namespace

QStringList WriteSettingsLines(const SettingsRecord& record) {
    QStringList lines;
    // A rule without a writer is a section line and outputs its header text.
    for (const LineRule& rule : Rules()) lines << (rule.write ? rule.write(record) : rule.header);
    return lines;
}

// Reading starts from the defaults. The rule at index i reads file line i + 1. A section line that
// does not match ends the loop and records where it stopped, while the values read before it are
// kept and the failures gathered up to that point are still returned.
SettingsReading ReadSettingsLines(const QStringList& lines, const SettingsRecord& defaults) {
    SettingsReading reading;
    reading.record = defaults;
    NumberedLines numbered(lines);
    const std::vector<LineRule>& rules = Rules();
    for (int i = 0; i < static_cast<int>(rules.size()); ++i) {
        const int line = i + 1;
        if (!rules[i].read) {
            if (numbered.text(line) != rules[i].header) {
                reading.complete = false;
                reading.stoppedAtLine = line;
                break;
            }
            continue;
        }
        rules[i].read(numbered, line, reading.record);
    }
    reading.failures = numbered.failures();
    return reading;
}

std::optional<QStringList> LoadSettingsFile(const QString& path) {
    // A missing file and an unreadable one both give no lines. The message is printed only when
    // the path is non-empty and something exists there.
    std::optional<QStringList> lines = ReadTextLines(path);
    // A settings file that is there but is no regular file of sensible size
    // (a FIFO, a link to a device, a huge file) is passed over.
    if (!lines && !path.isEmpty() && QFileInfo::exists(path))
        std::fprintf(stderr, "Marbeloquint: %s is not a settings file of at most 1 MB; the defaults are used\n",
                     QFile::encodeName(path).constData());
    return lines;
}

bool SaveSettingsFile(const QString& path, const QStringList& lines, QString* error) {
    // The parent folder is created before the file is written through SaveTextLines; an empty path
    // fails with its own reason and nothing is written.
    if (!path.isEmpty()) QDir().mkpath(QFileInfo(path).absolutePath());
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("no configuration folder");
        return false;
    }
    return SaveTextLines(path, lines, error);
}

}  // namespace mq
