#include "app/retouch_links.h"

#include <QPushButton>
#include <QSlider>
#include <QCheckBox>

#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"
#include "tools/retouch_brush_window.h"

namespace mq {

RetouchBrushWindow* LinkRetouchBrush(RetouchBrushWindow* brush, MainWindow& main, SettingsPanel& panel) {
    // The brush cursor at the view zoom, the window's size and "X 2", given
    // to the result picture while retouch mode is on.
    const auto rebuild = [brush, &main, &panel] {
        panel.CreateCursor(main.TrackBar3.Position(), brush->TrackBar1->value(), brush->CheckBox1->isChecked());
        if (main.ManualBrushMode) main.Image2->setCursor(panel.BrushCursor);
    };
    brush->MainTopLeft = [&main] { return main.pos(); };
    brush->DropCursor = [&main] {
        if (main.ManualBrushMode) main.Image2->setCursor(Qt::OpenHandCursor);
    };
    brush->RebuildCursor = rebuild;
    brush->EndRetouchMode = [&main, &panel] {
        main.program.run.CancelRequested = true;
        main.ManualBrushMode = false;
        main.Retouch.mask.clear();
        panel.BrushCursor = QCursor();
        main.Image2->setCursor(Qt::OpenHandCursor);
        panel.show();
    };
    panel.ToggleRetouch = [brush, &main, &panel, rebuild] {
        if (main.ManualBrushMode) {
            brush->close();  // which ends retouch mode
            return;
        }
        panel.Button4->repaint();
        brush->show();
        panel.hide();  // the brush window takes the panel's place while it is open
        main.ManualBrushMode = true;
        rebuild();
        main.Retouch.mask.reset(main.Image2->Picture.width(), main.Image2->Picture.height());
        main.SaveToHistory(2);
    };
    panel.BrushFolder = [&main] { return main.BrushFolder; };
    panel.SetBrushFolder = [&main](const QString& folder) { main.BrushFolder = folder; };
    main.TrackBar3.OnChange = [zoomChanged = main.TrackBar3.OnChange, &main, rebuild] {
        if (zoomChanged) zoomChanged();
        if (main.ManualBrushMode) rebuild();
    };
    return brush;
}

}  // namespace mq
