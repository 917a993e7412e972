// Where mq-render writes, checked before anything is read or drawn, so that a
// name the writer cannot use is refused at once and not after a long run.
#pragma once

#include <string>

namespace mq::cli {

// Throws PictureError naming `path` when the writer cannot write a picture
// there: its extension names no format it writes (.jpg, .jpeg, .png, .bmp),
// it is a folder, or the folder that would hold it is missing, is no folder
// or cannot be written into.
void CheckOutputFile(const std::string& path);

// The batch's output folder, made when it is missing and the folder that
// would hold it exists. Throws UsageError naming the folder when it is no
// folder, cannot be made or cannot be written into.
void PrepareOutputFolder(const std::string& folder);

}  // namespace mq::cli
