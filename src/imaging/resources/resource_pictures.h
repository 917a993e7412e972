// The resource pictures the engines stamp, tile and blend, synthesised in
// code. Each maker builds its picture anew, the same pixels every time; the
// catalogue (catalogue.h) builds each once and hands out the cached copy.
#pragma once

#include "imaging/picture.h"

namespace mq::resources {

// Paper ------------------------------------------------------------------

// Grey paper pictures of 1024 x 768 whose red channel fills the paper tables.
// The painters read them at (x mod 1023, y mod 767), so both repeat with that
// period: their last column and row repeat the first.
inline constexpr int kPaperWidth = 1024;
inline constexpr int kPaperHeight = 768;
Bitmap MakeWatercolorPaper();  // cold-pressed watercolour paper
Bitmap MakeImpastoPaper();     // coarse canvas-like painting paper

// The aged, mottled paper of the vintage photo: grey, 1452 x 1032, around
// the engine's reference grey of 190; the engine reads it whole as its grain.
inline constexpr int kAgedPaperWidth = 1452;
inline constexpr int kAgedPaperHeight = 1032;
inline constexpr int kAgedPaperGrey = 190;
Bitmap MakeAgedPaper();

// Ten embossed paper textures of 256 x 256 around mid-grey (128, neutral in
// the texture step), five a row in a 1280 x 512 strip; each repeats every 255
// pixels, the tile period of the finish.
inline constexpr int kEmbossedTileSize = 256;
inline constexpr int kEmbossedColumns = 5;
inline constexpr int kEmbossedCount = 10;
Bitmap MakeEmbossedTextureStrip();

// Pen and pencil --------------------------------------------------------

// Nine pen-hatching tiles of 100 x 200, three a row in a 300 x 600 strip,
// from the densest cross-hatching (tile 0, top left) to sparse horizontal
// lines (tile 8, bottom right); each repeats every 100 x 200 pixels.
inline constexpr int kPenTileWidth = 100;
inline constexpr int kPenTileHeight = 200;
inline constexpr int kPenColumns = 3;
inline constexpr int kPenTileCount = 9;
Bitmap MakePenHatchingStrip();

// Ten graphite-hatching textures of 256 x 205, five a row in a 1280 x 410
// strip, from darkest to lightest at the mean greys the shading expects;
// each repeats every 256 x 205 pixels.
inline constexpr int kPencilTileWidth = 256;
inline constexpr int kPencilTileHeight = 205;
inline constexpr int kPencilColumns = 5;
inline constexpr int kPencilTileCount = 10;
inline constexpr int kPencilTileMeans[kPencilTileCount] = {48, 58, 72, 111, 144,
                                                           198, 209, 231, 245, 251};
Bitmap MakePencilHatchingStrip();

// The grain picture of the first pencil sketch: 512 x 166 of graphite
// hatching whose tone runs from black at the left to white at the right, the
// mean of column x about x / 2 (the engine reads column 2 L for a tone L).
inline constexpr int kGrainWidth = 512;
inline constexpr int kGrainHeight = 166;
Bitmap MakeGrainPicture();

// Single dark pencil strokes on white, 100 x 100, lying across the middle
// and clear of the corners, so that any turn about the centre keeps them.
inline constexpr int kPencilStrokeSize = 100;
Bitmap MakePencilStroke();
Bitmap MakePencilStroke2();

// The pencil tip of the pencil-stroke painter: a graphite mark on white,
// 250 x 250, clear of the corners.
inline constexpr int kPencilTipSize = 250;
Bitmap MakePencilTip();

// Brushes ----------------------------------------------------------------

// The sheet of brush-stroke tips: 1250 x 2000, cells of 250 x 250, five a
// row, eight rows; tips 0..37 are dark bristled marks on white, clear of the
// cell's corners; the last two cells are white. Tip 11 is a dark grey
// tapered stroke from the lower left up to the right, tip 36 a lighter,
// streaky stroke from the upper left down to the right.
inline constexpr int kBrushCellSize = 250;
inline constexpr int kBrushColumns = 5;
inline constexpr int kBrushRows = 8;
inline constexpr int kBrushTipCount = 38;
Bitmap MakeBrushTipSheet();

// The custom brush until the user loads one: a 64 x 64 round bristle dab.
inline constexpr int kCustomBrushSize = 64;
Bitmap MakeCustomBrushDefault();

// The built-in 3-D brush: 94 x 95, black, its alpha a flat brush's imprint of
// irregular bristles fading to 0 at the edges.
inline constexpr int kBrush3DWidth = 94;
inline constexpr int kBrush3DHeight = 95;
BrushBitmap MakePaintBrush3D();

// The large, medium and small brushes of the simulated brush strokes: round
// bristled dabs with soft alpha edges, 80 x 80, 54 x 56 and 38 x 39.
enum class SimulatedBrush { Large, Medium, Small };
BrushBitmap MakeSimulatedBrush(SimulatedBrush which);

// Frames -----------------------------------------------------------------

// The frames window's picture frames, numbered 1..14 (Frame1 .. Frame11,
// frame12 .. frame14): landscape pictures of an empty moulded frame whose
// opening is the light colour (246, 244, 238); no moulding pixel has a blue
// byte above 200, so the light test ($D2F000 or more as $00BBGGRR) finds
// exactly the opening. Frame1 .. Frame5 are 1500 x 1125, Frame6 2551 x 1945,
// Frame7 892 x 600, Frame8 and Frame9 (the same picture) 799 x 598, Frame10
// 1800 x 1453, Frame11 1796 x 1496, frame12 1800 x 1475, frame13 1800 x 1514,
// frame14 1800 x 1466. The moulding is at most a fifth of the height wide.
inline constexpr int kFramePictureCount = 14;
Bitmap MakeFramePicture(int number);

}  // namespace mq::resources
