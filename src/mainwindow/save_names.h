// The file names the save commands suggest and the names they finally write.
#pragma once

#include <QString>

#include "imaging/effect_parameters.h"

namespace mq {

// The save dialog's filters, in the order of their index (1 = JPEG).
enum SaveFilter { kSaveJpeg = 1, kSavePng = 2, kSaveBmp = 3 };

inline constexpr const char* kUnnamedSource = "Marbeloquint image";

// A source counts as named when it has a name other than the start name.
bool IsNamedSource(const QString& sourceName);

// The effect's name as a file name can hold it: "/" and the other
// characters a file name cannot hold on common file systems (\ : * ? " < >
// | and control characters) become "_", so the name never makes a folder.
QString FileNameSafe(const QString& text);

// The save command's suggestion: for a named source "photo_Marbeloquint.jpg",
// or with long names "Marbeloquint_photo_<effect>_P1_P2_P3_P4_P5.jpg";
// "Marbeloquint image.jpg" for an unnamed source.
QString SuggestedFileName(const QString& sourceName, bool longFileNames,
                          const QString& effectName, const EffectParameters& params);

// The suggestion of the save-in-progress command at a run's progress (0..100).
QString InProgressFileName(const QString& sourceName, int progress);

// The name a confirmed save dialog writes: a name typed without extension
// takes the chosen filter's; JPEG adds ".jpg" and PNG ".png" unless the name
// ends in it (any case; "x.jpeg" becomes "x.jpeg.jpg"); BMP keeps the name.
QString SaveFileName(const QString& chosen, int filterIndex);

}  // namespace mq
