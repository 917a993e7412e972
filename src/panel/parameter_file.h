// Parameter files (".mbq"): the values of effects 0..28 and the chosen row of
// the effect list, 175 lines whose position is their meaning:
//
//   line 6i + 1        "[i]" for effect i = 0..28 (its text is not read)
//   lines 6i + 2..6i + 6  P1..P5 of effect i
//   line 175           the row of the effect list, 0..35
//
// Effect 29 is not stored. A file is read whole and checked before anything
// uses it: a file shorter than 175 lines repeats its last line for every
// line it lacks (an empty file reads as all zeros), as stored files rely on;
// any line that must be a number and is not, or a row outside 0..35, refuses
// the whole file with the line named.
#pragma once

#include <array>
#include <optional>
#include <variant>

#include <QString>
#include <QStringList>

#include "imaging/runs/effect_catalogue.h"

namespace mq {

inline constexpr int kStoredEffects = 29;
inline constexpr int kParameterFileLines = 6 * kStoredEffects + 1;  // 175

struct ParameterFileContents {
    std::array<runs::ParamRow, kStoredEffects> values{};
    int row = 0;
    bool operator==(const ParameterFileContents&) const = default;
};

// Why a file was refused: the line (1-based) whose text could not be used,
// and a sentence saying so.
struct ParameterFileFault {
    int line = 0;
    QString reason;
    bool operator==(const ParameterFileFault&) const = default;
};

using ParameterFileReading = std::variant<ParameterFileContents, ParameterFileFault>;

// Reads the lines of a parameter file.
ParameterFileReading ReadParameterLines(const QStringList& lines);

// The 175 lines that store the values of effects 0..28 and the row.
QStringList WriteParameterLines(const runs::ParamTable& params, int row);

// The name a chosen name is saved under: ".mbq" is added unless the name
// already ends in exactly ".mbq" (so "Portrait.MBQ" becomes
// "Portrait.MBQ.mbq").
QString ParameterFileName(const QString& chosen);

// Loads a file: its contents, or the message to show (naming the file, and
// the line when the file was refused; "File not found" for a missing file).
std::variant<ParameterFileContents, QString> LoadParameterFile(const QString& path);

// Saves through a temporary file renamed over the old one; on failure
// returns the message to show, and an old file stays as it was.
std::optional<QString> SaveParameterFile(const QString& path, const runs::ParamTable& params,
                                         int row);

}  // namespace mq
