// What batch conversion writes for each input file: the output's name and
// format, the rule for files already there, and the tally of a whole batch.
// The batch window and mq-render's --out-dir share these rules.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "imaging/codecs/picture_file.h"
#include "imaging/picture.h"

namespace mq {

// The input's file name with "_Marbeloquint" before its last "." (cat.jpg
// gives cat_Marbeloquint.jpg, A.JPG gives A_Marbeloquint.JPG). A name whose
// extension is not .jpg, .jpeg, .png or .bmp is written as BMP, so ".bmp"
// is added after it (x.tif gives x_Marbeloquint.tif.bmp): its bytes never
// carry a foreign extension, and it cannot meet the output of x.bmp.
std::string BatchOutputName(const std::string& inputPath);

// The folder, a "/" when it does not end with one, and the output name; an
// empty folder gives the bare name (the current folder).
std::string BatchOutputPath(const std::string& folder, const std::string& inputPath);

// JPEG for .jpg and .jpeg, PNG for .png, BMP for anything else.
PictureFormat BatchOutputFormat(const std::string& outputPath);

// Whether the file for this output path is left alone: one is already there
// and overwriting is not allowed.
bool BatchSkips(const std::string& outputPath, bool overwrite);

// Whether converting `input`, written to `output`, must wait until
// `earlierOutput`, the output of an earlier input, is written: that output
// is the input or its output (or may be, when the names cannot be resolved).
bool BatchFileMeets(const std::string& input, const std::string& output, const std::string& earlierOutput);

// The output names one batch run has given out, each to the first input
// that maps to it (a/x.png and b/x.png both map to x_Marbeloquint.png): a
// later input with the same name would write over that input's result, so
// it fails instead, whether or not the result was written.
class BatchOutputNames {
public:
    // The earlier input that holds this input's output name, or nothing
    // when the name is free; a free name is then held for this input.
    std::optional<std::string> take(const std::string& input);
    // The earlier input that holds this input's output name, without taking it.
    std::optional<std::string> holder(const std::string& input) const;

private:
    std::map<std::string, std::string> holders_;  // output name -> input
};

enum class BatchFileEnd { Converted, Skipped, Failed };

// Writes the result for one input into the folder: JPEG at quality 95 with
// the encoder's own density, PNG at level 3 with an opaque alpha channel, or
// BMP, through a temporary file and a rename. A file already at the output
// path is left untouched (Skipped) unless `overwrite`. Throws PictureError
// naming the output file when it cannot be written.
BatchFileEnd WriteBatchResult(const Bitmap& result, const std::string& folder,
                              const std::string& inputPath, bool overwrite);

// How a batch ended, file by file.
struct BatchTally {
    int converted = 0;
    int skipped = 0;
    int failed = 0;

    void count(BatchFileEnd end);
    int total() const { return converted + skipped + failed; }
};

// "3 converted, 1 skipped, 1 failed"
std::string BatchSummary(const BatchTally& tally);

}  // namespace mq
