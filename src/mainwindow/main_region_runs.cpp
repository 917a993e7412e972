// The main window's wrappers of the region painters' drivers: effects 8 and
// 9 (one driver, the effect choosing the paper) and 17, the cartoon.
#include "imaging/runs/drivers.h"
#include "mainwindow/U_Main.h"

namespace mq {

void TForm1::ProcessRegionGrowing() {
    RunEffectDriver(RunPanel.effectIndex() == 8 ? RegionGrowingOf<8> : RegionGrowingOf<9>);
}
void TForm1::ProcessCartoonify() { RunEffectDriver(mq::ProcessCartoonify); }

}  // namespace mq
