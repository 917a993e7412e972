// The about window's turning banner: a flat strip of 1225 x 110 pixels of
// which 361 columns at a time are shown wrapped around the front half of a
// cylinder 225 pixels wide, darker towards its edges; each frame starts one
// strip column further, so the strip scrolls round.
#pragma once

#include <array>

#include <QImage>
#include <QString>

#include "imaging/picture.h"

namespace mq {

inline constexpr int kBannerStripWidth = 1225;
inline constexpr int kBannerHeight = 110;
inline constexpr int kBannerFrameWidth = 235;

// T[k] = Floor(112 cos(k pi / 360)) for k = 0..360: 112 down to -112.
const std::array<int, 361>& CylinderTable();

// The strip: white, the splash picture at (250, 0), the version text in red
// on white at (535, 82) and the banner's grey line at (640, 40).
Bitmap MakeBannerStrip(const QImage& splashPicture, const QString& versionText);

// Draws frame C (0 .. 1224) into a 235 x 110 picture: for every row and for
// k from 360 down to 0, strip column (C + 360 - k) mod 1225, each channel
// lowered by |T[k]| div 2, goes to column 117 + T[k]; where several strip
// columns meet in one output column the last one stays. Columns 0..4 and
// 230..234 are left as they are.
void DrawBannerFrame(const Bitmap& strip, int C, Bitmap& frame);

}  // namespace mq
