// The result picture as a run found it, given back when the run fails. A
// result that holds the source's pixels, as after a picture is opened, is
// not copied: it is given back from the source, which no run changes.
// Comparing the two reads them where a copy would also write a fresh
// picture, whose first touch costs as much again.
#pragma once

#include "imaging/picture.h"

namespace mq {

class ResultBeforeRun {
public:
    ResultBeforeRun(const Bitmap& result, const Bitmap& source);

    // Puts the result back as it was before the run.
    void restore(Bitmap& result, const Bitmap& source);

private:
    bool wasSource_;
    Bitmap copy_;
};

}  // namespace mq
