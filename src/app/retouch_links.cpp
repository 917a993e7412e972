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
        panel.CreateCursor(main.ZoomSlider.Position(), brush->SizeSlider->value(), brush->DoubleBox->isChecked());
        if (main.ManualBrushMode) main.ResultImage->setCursor(panel.BrushCursor);
    };
    brush->MainTopLeft = [&main] { return main.pos(); };
    brush->DropCursor = [&main] {
        if (main.ManualBrushMode) main.ResultImage->setCursor(Qt::OpenHandCursor);
    };
    brush->RebuildCursor = rebuild;
    brush->EndRetouchMode = [&main, &panel] {
        main.program.run.CancelRequested = true;
        main.ManualBrushMode = false;
        main.Retouch.mask.clear();
        panel.BrushCursor = QCursor();
        main.ResultImage->setCursor(Qt::OpenHandCursor);
        panel.show();
    };
    panel.ToggleRetouch = [brush, &main, &panel, rebuild] {
        if (main.ManualBrushMode) {
            brush->close();  // which ends retouch mode
            return;
        }
        panel.RetouchButton->repaint();
        brush->show();
        panel.hide();  // the brush window takes the panel's place while it is open
        main.ManualBrushMode = true;
        rebuild();
        main.Retouch.mask.reset(main.ResultImage->Picture.width(), main.ResultImage->Picture.height());
        main.SaveToHistory(2);
    };
    panel.BrushFolder = [&main] { return main.BrushFolder; };
    panel.SetBrushFolder = [&main](const QString& folder) { main.BrushFolder = folder; };
    main.ZoomSlider.OnChange = [zoomChanged = main.ZoomSlider.OnChange, &main, rebuild] {
        if (zoomChanged) zoomChanged();
        if (main.ManualBrushMode) rebuild();
    };
    return brush;
}

}  // namespace mq
