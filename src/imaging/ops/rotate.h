// Rotation by a whole number of degrees, nearest neighbour, white outside.
//
// Positive angles turn the picture clockwise on screen. Every destination
// pixel samples the source through doubled, odd coordinates, which put the
// turning centre between pixels (at W div 2, H div 2 of the source). Rows are
// filled from the bottom up and the stop flag is tested before each row, so a
// stopped rotation leaves the lower rows filled and the others as they were.
// Between two meetings with the host the columns of the rows in between are
// shared by a TileTeam; the host is met on the calling thread only.
// `src` and `dst` must be different pictures.
#pragma once

#include "imaging/host.h"

namespace mq {

// The size of the picture turned by `angle`: the bounding box
// |Nearest(H·S)| + |Nearest(W·C)| by |Nearest(W·S)| + |Nearest(H·C)|, with S
// and C the sine and cosine of -angle degrees.
struct RotatedSize {
    int width, height;
    bool operator==(const RotatedSize&) const = default;
};
RotatedSize RotatedBoundingBox(int width, int height, int angle);

// Gives `dst` the bounding box for an angle of exactly 40 and the size of
// `src` for every other angle (brush tips turn at unchanged size), then
// fills it. Outside preview mode it pumps every 50 rows, reporting progress
// for 40 (first of three passes) and -40 (third pass). When memory runs out
// it tells the host, ends the progress display and returns normally; the
// host raises the stop flag. Any other failure reaches the caller.
void RotateBitmap(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle);

// Gives `dst` the bounding box for every angle, then fills it as RotateBitmap
// does. It pumps every 50 rows; outside preview mode it reports progress
// (first of three passes for angle > 0, the third up to 95 % otherwise), in
// preview mode it draws the preview progress line every 10 rows: the left
// half for angle > 0, the right half otherwise.
void RotateBitmapWithPreviewBar(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle);

// The same turns when only the centre of the turned picture is wanted: `dst`
// becomes the block of the `kept` size that starts at ((W' - width) div 2,
// (H' - height) div 2) of the picture the turn above gives (W' x H'), white
// where the block reaches beyond it, and rows a stopped turn did not reach
// hold what that turn leaves there. The host sees every row of the turned
// picture as above; only the block's pixels are computed.
void RotateBitmapCentre(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle, RotatedSize kept);
void RotateBitmapWithPreviewBarCentre(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle,
                                      RotatedSize kept);

}  // namespace mq
