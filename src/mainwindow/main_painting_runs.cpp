// The main window's wrappers of the painting drivers of effects 4, 5, 6 and
// 28 (the watercolour, the simulated brush strokes, the median and block
// smoothing, the 3-D brush strokes).
#include "imaging/runs/drivers.h"
#include "mainwindow/U_Main.h"

namespace mq {

void TForm1::ProcessPainting() { RunEffectDriver(mq::ProcessPainting); }
void TForm1::ProcessPainting2() { RunEffectDriver(mq::ProcessPainting2); }
void TForm1::ProcessPainting3() { RunEffectDriver(mq::ProcessPainting3); }
void TForm1::ProcessPainting10() { RunEffectDriver(mq::ProcessPainting10); }

}  // namespace mq
