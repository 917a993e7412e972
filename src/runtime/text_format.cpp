/*
 * Reads and writes the line lists of the line-oriented formats. Files are read into bytes,
 * refusing anything but a regular file within the size cap, and SplitLines turns the bytes into
 * lines. Lines are saved back as UTF-8 with CR LF endings through TryReplaceFile. NumberedLines
 * reads 1-based lines and parses them with ParseDecimal. Each line that number() or numberIn()
 * cannot use is recorded, so a caller can read every field first and then inspect failures().
 */
#include "runtime/text_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

#include <QFile>

#include "cli/terminal_text.h"
#include "imaging/codecs/file_io.h"

namespace mq {

std::optional<int> ParseDecimal(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // A lone sign or an empty text is no number.
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    // A negative magnitude may reach 2147483648, one past INT_MAX, so the limit is computed in
    // long long. With that, -2147483648 parses and 2147483648 does not.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // This is checked after every digit, so value never exceeds ten times the limit plus 9 and
        // cannot overflow long long, however many digits follow.
        if (value > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

QStringList SplitLines(const QByteArray& utf8) {
    QStringList lines = QString::fromUtf8(utf8).split(u'\n');
    // A final LF leaves an empty last piece, which is dropped: "a\nb\n" gives two lines, while
    // "a\n\n" gives "a" and one empty line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        // The CR is chopped after the split so that CR LF and LF endings read alike; a CR
        // elsewhere in a line stays.
        if (line.endsWith(u'\r')) line.chop(1);
    }
    return lines;
}

namespace {

// The bytes of a regular file of at most `maxBytes`. The file is opened
// without waiting, so a FIFO or a device named by the path is refused at
// once instead of blocking the program.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes) {
    // fstat runs on this same descriptor, so the file that is checked is the file that is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    QFile file;
    struct stat info {};
    // A failed check or a failed QFile::open closes fd here; once open succeeds, QFile owns the
    // descriptor and closes it.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // Asking for one byte past the cap is what lets the next line see a file that grew after
    // fstat.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) return std::nullopt;  // it grew while we read it
    return bytes;
}

}  // namespace

std::optional<QStringList> ReadTextLines(const QString& path, qint64 maxBytes) {
    // Resources skip the size cap and the regular-file check and are read whole.
    if (path.startsWith(u':')) {  // a resource built into the program
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly)) return std::nullopt;
        return SplitLines(resource.readAll());
    }
    const std::optional<QByteArray> bytes = ReadRegularFile(path, maxBytes);
    if (!bytes) return std::nullopt;
    return SplitLines(*bytes);
}

QByteArray JoinLinesCrLf(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += line.toUtf8();
        out += "\r\n";
    }
    return out;
}

bool SaveFileBytes(const QString& path, QByteArrayView bytes, QString* error) {
    // A nonzero result is treated as an errno value, which strerror turns into the message.
    const int failed = TryReplaceFile(QFile::encodeName(path).toStdString(),
                                      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                static_cast<std::size_t>(bytes.size())));
    if (failed && error) *error = QString::fromLocal8Bit(std::strerror(failed));
    return !failed;
}

bool SaveTextLines(const QString& path, const QStringList& lines, QString* error) {
    return SaveFileBytes(path, JoinLinesCrLf(lines), error);
}

QString ShortQuote(QStringView line) {
    // A character takes at most two UTF-16 units; one unit more shows that
    // the line goes on.
    const qsizetype units = std::min<qsizetype>(line.size(), 2 * cli::kQuotedCharacters + 1);
    const QByteArray start = line.first(units).toUtf8();
    return QString::fromStdString(cli::ShortQuote(std::string_view(start.constData(), start.size())));
}

QString NumberedLines::text(int line) const {
    return lines_.value(line - 1);
}

std::optional<int> NumberedLines::number(int line) {
    // The bounds span the whole int range, so only a missing or malformed number is rejected here.
    return numberIn(line, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

std::optional<int> NumberedLines::numberIn(int line, int min, int max) {
    const QString held = text(line);
    const std::optional<int> value = ParseDecimal(held);
    if (!value || *value < min || *value > max) {
        // An empty line or a line past the end fails too, because ParseDecimal refuses empty text,
        // and it is recorded with empty text.
        reject(line);
        return std::nullopt;
    }
    return value;
}

}  // namespace mq
