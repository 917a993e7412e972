// The settings file: 43 lines whose meaning is their position, with
// bracketed section lines between the groups. This codec turns a record of
// the remembered values into those lines and back; it knows nothing of the
// windows.
//
// Reading takes the values a line stands for when it is missing or unusable
// (the defaults) and replaces them line by line. A section line that differs
// from its text (also an empty or missing one) ends reading there: the
// values read so far stay, the later ones keep their defaults. A line that
// should hold a number but does not, or holds one out of its range, keeps its
// default and is reported; the lines after it are still read.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "runtime/text_format.h"

namespace mq {

constexpr int kSettingsLineCount = 43;

struct FontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const FontStyles&) const = default;
};

// The main window's bounds as stored: left, top, width, height; a width of
// -1 stands for a maximised window.
struct StoredBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximised() const { return width == -1; }
    bool operator==(const StoredBounds&) const = default;
};

struct SettingsRecord {
    int styleNumber = 3;  // 1 Charcoal, 2 Slate, 3 Obsidian
    StoredBounds window;
    QString languageName = QStringLiteral("void");
    QString openFolder;
    QString brushFolder;
    // Frames window.
    int frameStyle = 1;
    int pictureFrame = 1;
    int colouredFrame = 1;
    int spareFrameNumber = 1;
    int redOffset = 0;
    int greenOffset = 0;
    int blueOffset = 0;
    int frameFillColor = 0x000000;  // 0x00BBGGRR
    int frameLineColor = 0xFFFFFF;
    int frameMargin = 150;
    int panelDistance = 75;
    bool addFrame = false;  // written only; reading ignores it
    // Text window.
    QString text = QStringLiteral("Marbeloquint");
    int textPosition = -1;
    int userTextX = -1;
    int userTextY = -1;
    QString fontName = QStringLiteral("Liberation Sans");
    int fontSize = -1;
    FontStyles fontStyles;  // reading only adds styles to these
    int textColor = -1;
    // Settings panel.
    int textureIndex = -1;
    int textureStrength = -1;
    // Switches.
    bool checkUpdateAtStart = true;
    bool showPreview = true;
    bool longFileNames = false;

    bool operator==(const SettingsRecord&) const = default;
};

QStringList WriteSettingsLines(const SettingsRecord& record);

struct SettingsReading {
    SettingsRecord record;
    // Every line was read (or there was no file); only then does the reader
    // write the status line.
    bool complete = true;
    int stoppedAtLine = 0;              // the section line that ended reading
    std::vector<LineFailure> failures;  // value lines that kept their defaults
};

SettingsReading ReadSettingsLines(const QStringList& lines, const SettingsRecord& defaults);

// The file itself: UTF-8, CR LF written, CR LF or LF read. Loading gives
// nothing when there is no such file.
std::optional<QStringList> LoadSettingsFile(const QString& path);
// Written to a temporary file and renamed, so a failure leaves the old file
// whole; false with the reason otherwise.
bool SaveSettingsFile(const QString& path, const QStringList& lines, QString* error);

}  // namespace mq
