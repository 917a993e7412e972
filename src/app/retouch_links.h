// What the retouch-brush window, the settings panel's retouch switch and
// the main window's result pane do to each other.
#pragma once

namespace mq {

class MainWindow;
class SettingsPanel;
class RetouchBrushWindow;

RetouchBrushWindow* LinkRetouchBrush(RetouchBrushWindow* brush, MainWindow& main, SettingsPanel& panel);

}  // namespace mq
