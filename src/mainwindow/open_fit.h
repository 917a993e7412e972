// The zoom at which the open command shows a new picture: the whole picture
// in the pane's paint box, never above 100 %.
#pragma once

#include <QSize>

namespace mq {

// B = box width x 100 div picture width, A likewise for the heights; the
// smaller of the two, and 100 when that is above 99. The zoom slider limits
// the result to 5 .. 1000 as for every zoom. An empty picture gives 100.
int OpenFitZoom(QSize box, QSize picture);

}  // namespace mq
