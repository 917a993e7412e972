/*
 * Decides once whether the result equals the source and keeps a copy only when they differ;
 * restore either copies the source back or moves the kept copy out.
 */
#include "mainwindow/result_before_run.h"

#include <utility>

namespace mq {

ResultBeforeRun::ResultBeforeRun(const Bitmap& result, const Bitmap& source)
    : wasSource_(result == source), copy_(wasSource_ ? Bitmap() : result) {}

void ResultBeforeRun::restore(Bitmap& result, const Bitmap& source) {
    if (wasSource_) {
        result = source;
    } else {
        result = std::move(copy_);
    }
}

}  // namespace mq
