// The main window's drivers of the shape painters' effects: thin wrappers
// over the runs of imaging/runs/.
#include "imaging/runs/drivers.h"
#include "mainwindow/U_Main.h"

namespace mq {

void TForm1::ProcessColouredSquares() { RunEffectDriver(mq::ProcessColouredSquares); }
void TForm1::ProcessColouredCircles() { RunEffectDriver(mq::ProcessColouredCircles); }
void TForm1::ProcessRandomPolygons() { RunEffectDriver(mq::ProcessRandomPolygons); }
void TForm1::ProcessShadedTriangles() { RunEffectDriver(mq::ProcessShadedTriangles); }
void TForm1::ProcessPainting9() { RunEffectDriver(mq::ProcessPainting9); }
void TForm1::ProcessAbstract() { RunEffectDriver(mq::ProcessAbstract); }

}  // namespace mq
