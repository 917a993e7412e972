// What the retouch-brush window, the settings panel's retouch switch and
// the main window's result pane do to each other.
#pragma once

namespace mq {

class TForm1;
class TForm4;
class TForm13;

TForm13* LinkRetouchBrush(TForm13* brush, TForm1& main, TForm4& panel);

}  // namespace mq
