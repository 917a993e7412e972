// The script's picture commands on the main window's two pictures: store
// one, put the stored one back, resize either, swap them, and put a given
// picture in the source pane. Each keeps the main window's sizes, status
// line and undo history current; those that replace the result clear the
// text tool's live text, whose saved area belongs to the old result.
#include "automation/script_window.h"
#include "cli/script_pictures.h"
#include "panel/settings_panel.h"
#include "runtime/idle.h"
#include "windows/program_context.h"
#include "windows/two_pictures.h"

namespace mq {
namespace {

// Events are handled once before a picture is resampled.
std::optional<Bitmap> Resampled(const Bitmap& picture, int width, int height) {
    if (width >= 2 && height >= 2) Pump();
    return ScriptResized(picture, width, height);
}

}  // namespace

void ScriptWindow::ReplaceSource(Bitmap picture) {
    Main().SetZoom(100);
    Main().ShowSourcePicture(std::move(picture));
}

void ScriptWindow::ReplaceResult(Bitmap picture) {
    Main().SetZoom(100);
    Main().ShowResultPicture(std::move(picture));  // clears the text tool's live text
}

void ScriptWindow::Storeimage(const Bitmap& picture) { StoredBitmap = picture; }

void ScriptWindow::Retrieveimage(const QString& side) {
    if (!StoredBitmap) return;
    if (side.compare(QStringLiteral("left"), Qt::CaseInsensitive) == 0) {
        ReplaceSource(*StoredBitmap);
        Main().SaveToHistory(1);
    } else if (side.compare(QStringLiteral("right"), Qt::CaseInsensitive) == 0) {
        ReplaceResult(*StoredBitmap);
        Main().SaveToHistory(2);
    }
}

void ScriptWindow::resizeleftimage(int width, int height) {
    TwoPictures& main = Main();
    main.SetZoom(100);
    std::optional<Bitmap> resized = Resampled(main.SourcePicture(), width, height);
    if (!resized) return;
    ReplaceSource(std::move(*resized));
    if (SettingsPanel* panel = Panel()) {
        panel->PreviewLeft = width <= 200 ? 0 : width / 2 - 100;
        panel->PreviewTop = 0;
    }
    main.WriteStatusLine();
    main.SaveToHistory(1);
}

void ScriptWindow::resizerightimage(int width, int height) {
    TwoPictures& main = Main();
    main.SetZoom(100);
    std::optional<Bitmap> resized = Resampled(main.ResultPicture(), width, height);
    if (!resized) return;
    ReplaceResult(std::move(*resized));
    main.SaveToHistory(2);
}

void ScriptWindow::swapimages() {
    TwoPictures& main = Main();
    if (program.run.Busy) return;
    const int zoom = main.Zoom();
    main.SetZoom(100);
    main.swapimages();  // clears the text tool's live text
    main.SetZoom(zoom);
    main.SetPreviewOrigin(0, 0, true);  // the panel's preview shows the new source's corner at 100 %
}

void ScriptWindow::RestoreSourceBitmap(const Bitmap& picture) {
    ReplaceSource(picture);
    Main().WriteStatusLine();
    Main().SaveToHistory(1);
}

}  // namespace mq
