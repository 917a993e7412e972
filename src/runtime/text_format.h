// Line-oriented text formats: the settings file, parameter files, scripts
// and language tables are lists of lines whose position is their meaning.
//
// Every number in them is read through ParseDecimal, and a reader that meets
// a line that is not a number records which line it was, so the caller can
// say exactly where a file went wrong.
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace mq {

// A signed decimal integer: an optional '+' or '-' and at least one digit,
// nothing else (no blanks, no hex), within the range of a 32-bit int.
std::optional<int> ParseDecimal(QStringView text);

// The lines of a UTF-8 text whose lines end in CR LF or LF; a last line
// without an ending counts, an ending at the very end adds no empty line.
QStringList SplitLines(const QByteArray& utf8);

// The lines of a UTF-8 text file (or resource, a path starting with ':'),
// read as SplitLines reads them; nothing when it cannot be opened, also for
// an empty path, and nothing for anything but a regular file of at most
// `maxBytes` (a FIFO, a device, a link to one, a huge file).
inline constexpr qint64 kMaxTextFileBytes = 1 << 20;

std::optional<QStringList> ReadTextLines(const QString& path, qint64 maxBytes = kMaxTextFileBytes);

// The lines as UTF-8, each followed by CR LF.
QByteArray JoinLinesCrLf(const QStringList& lines);

// Writes the bytes to a temporary file beside path, takes them to disk and
// renames it over path, as pictures are saved (ReplaceFile), so a failed
// write leaves the old file whole and a save ended by a signal leaves no
// temporary. On failure the reason goes to *error (when given).
bool SaveFileBytes(const QString& path, QByteArrayView bytes, QString* error);

// Saves the lines (CR LF) as SaveFileBytes does.
bool SaveTextLines(const QString& path, const QStringList& lines, QString* error);

// What a message quotes of a line: its start, control characters escaped,
// with an ellipsis when it goes on (cli::ShortQuote); a long line is not
// read past the quoted part.
QString ShortQuote(QStringView line);

struct LineFailure {
    int line;      // 1-based
    QString text;  // what the line held
    bool operator==(const LineFailure&) const = default;
};

// Reads a list of lines by 1-based number; lines beyond the end read as
// empty. number() and numberIn() record the lines they could not use.
class NumberedLines {
public:
    explicit NumberedLines(QStringList lines) : lines_(std::move(lines)) {}

    int count() const { return static_cast<int>(lines_.size()); }
    QString text(int line) const;
    std::optional<int> number(int line);
    // A number that must lie in min..max; anything else is a failure.
    std::optional<int> numberIn(int line, int min, int max);
    // Records a line whose number the caller cannot use.
    void reject(int line) { failures_.push_back({line, text(line)}); }

    const std::vector<LineFailure>& failures() const { return failures_; }

private:
    QStringList lines_;
    std::vector<LineFailure> failures_;
};

}  // namespace mq
