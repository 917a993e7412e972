// The picture files, clipboard pictures and downloads of the main window's
// open and save commands, with the program's file names (any characters,
// any length) as QString.
#pragma once

#include <string>

#include <QImage>
#include <QString>

#include "imaging/picture.h"
#include "runtime/download.h"

namespace mq {

// A file name as the system takes it.
std::string LocalPath(const QString& path);

// Whether the shared file loader takes a file by its name: .jpg, .jpeg, .bmp
// or .png in any case.
bool LoaderAccepts(const QString& path);
bool HasJpegExtension(const QString& path);

// Reads a picture file by the format its content announces. Throws
// PictureError (the file's name and the reason) for a file that is not a
// picture, is broken, or declares a size beyond the working-picture limits;
// such a file is refused before it is decoded.
Bitmap LoadPictureFile(const QString& path);

// Writes the result picture in the format of the save dialog's filter (1
// JPEG at quality 95 with `dpi` in its JFIF header, 2 opaque PNG, otherwise
// BMP) to a temporary file that then replaces `path`, so a save that fails
// leaves the old file whole. Throws PictureError naming the file and the reason.
void SaveResultPicture(const QString& path, const Bitmap& picture, int filterIndex, int dpi);

// A picture on the clipboard or from Qt's readers: translucent parts are
// laid onto white. Throws PictureError for a picture beyond the limits.
Bitmap BitmapFromImage(const QImage& image, const std::string& name);
// A copy of the picture for the clipboard.
QImage ImageFromBitmap(const Bitmap& picture);

// Fetches `url` and decodes it by its first bytes: BMP, GIF (the first
// frame), PNG or JPEG. Throws FetchError when the download fails and
// PictureError ("Unrecognized file format!") for anything else.
Bitmap DownloadImage(const QString& url, const FetchLimits& limits = {});

}  // namespace mq
