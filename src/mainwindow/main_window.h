// MainWindow: the main window. This file holds the window as a whole: its
// creation, the state several windows share, hints, minimum size, the
// maximise timer, the every-idle housekeeping, the settings file's reading
// and writing, the window styles and closing. Panes, zoom, file commands and
// history fill it in their own files (main_*.cpp).
#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "imaging/brush/retouch_stroke.h"
#include "imaging/effect_parameters.h"
#include "imaging/history/undo_history.h"
#include "imaging/ops/colour.h"
#include "imaging/effect_run.h"
#include "imaging/runs/run_memory.h"
#include "runtime/file_chooser.h"
#include "runtime/interval_timer.h"
#include "mainwindow/crop_selection.h"
#include "mainwindow/pane_box.h"
#include "mainwindow/settings_file.h"
#include "mainwindow/zoom_bar.h"
#include "windows/form_base.h"
#include "windows/program_context.h"
#include "windows/two_pictures.h"

#include <functional>
#include <memory>

#include "imaging/ops/progress.h"
#include "mainwindow/run_panel.h"
#include "runtime/taskbar_progress.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QProgressBar;
class QUrl;

namespace mq {

class SplashWindow;
class UpdateChecker;

class MainWindow final : public FormBase, public TwoPictures {
    Q_OBJECT
public:
    // Builds the designed window, then runs FormCreate; splash is the
    // splash window on screen while start-up creates the windows, if any.
    MainWindow(ProgramContext& program, SplashWindow* splash);
    ~MainWindow() override;

    // Shared state (see the table of the main window's fields).
    const BusyFlag& Busy;  // written through BusyGuard
    bool& PaintingFrame;
    bool& ShowPanelWhenIdle;
    bool& ManualBrushMode;
    bool& FreshSource;
    int ImageDpi = 300;
    QString SourceName;
    QString ResultEffectName;
    int SourceWidth = 461;
    int SourceHeight = 597;
    int ResultWidth = 561;
    int ResultHeight = 697;
    int SavedZoom = 100;
    MeanColour Means;  // of the source picture, read by the local-contrast filters
    QString LanguageName;
    int StyleNumber = 0;  // 0 until the settings file is read
    QString OpenFolder;
    QString BrushFolder;
    QString LastSaveFolder;
    bool LongFileNames = false;
    bool CheckUpdateAtStart = true;
    int FrameStyle = 1;
    bool FullScreenShown = false;

    // The two pictures as the windows below this one reach them
    // (main_two_pictures.cpp).
    const Bitmap& SourcePicture() const override;
    const Bitmap& ResultPicture() const override;
    QSize SourceSize() const override { return {SourceWidth, SourceHeight}; }
    MeanColour SourceMean() const override { return Means; }
    void ChangeSource(const std::function<void(Bitmap&)>& change) override;
    int Zoom() const override;
    void SetZoom(int percent) override;
    void ShowWaitPicture(bool shown) override;
    void CoverResult(bool covered) override;
    IntervalTimer& Launcher() override { return LauncherTimer; }
    void EnableSaveInProgress(bool enabled) override;
    QString PictureFolder() const override { return OpenFolder; }
    int& StoredFrameStyle() override { return FrameStyle; }
    QWidget& Window() override { return *this; }

    // The settings file: read at the first idle with the default bounds,
    // which it replaces with the stored ones fitted to the desktop (W = -1
    // for a maximised window); written when the window closes.
    void LoadIniFile(int& L, int& T, int& W, int& H);
    SettingsRecord CollectSettings() const;
    void ApplySettings(const SettingsRecord& record);

    // The window styles and the Insert key's cycle.
    void CharcoalItemClick();
    void SlateItemClick();
    void ObsidianItemClick();
    void CycleStyle();
    int CheckedStyle() const;

    // The housekeeping of every idle while the window is visible, and of
    // every idle at all (the toolbar highlight and the stop marker).
    void IdleHousekeeping();

    // Makes the source pane and the batch list accept dropped files.
    void RegisterDropTargets();

    void MaximiseTimerTimer();
    void WriteStatusLine() override;
    // After a change of language: an effect name of the result, in its label
    // and its undo steps, that is the text of effect-list row r in `before`
    // becomes row r's text in `after`.
    void TranslateEffectNames(const QStringList& before, const QStringList& after);
    // The status line's text for a picture of the source's size named `name`.
    QString StatusLine(const QString& name) const;

    // Opening pictures: the open dialog, the shared file loader of the drop
    // and the command line (false for a name it does not take; a picture it
    // cannot read throws PictureError and changes nothing), the start-up
    // argument, the drop on the source pane and the paste.
    void Openpicture1Click();
    bool LoadImageFile(const QString& FileName);
    void LoadImageatStartup();
    void LoadDroppedFile(const QStringList& files);
    void PasteFromClipboardClick();
    // A picture the batch converts, named by its path: source and result at
    // 100 %, the status line and the source's mean colour renewed, no undo
    // step stored.
    void ShowBatchPicture(Bitmap picture, const QString& path);

    // Saving the result picture: the save command (also the result pane's
    // popup item), saving while a run draws, the copy to the clipboard and
    // the wallpaper.
    void Savepicture1Click();
    void Saveinprogress1Click();
    void CopyDrawingToClipboardClick();
    void SetAsWallpaperClick();

    // The undo history: every command that changes a picture stores a step
    // of kind 1 (source) or 2 (result).
    void SaveToHistory(int Kind) override;
    void undo();
    void redo();
    void UndoClick();
    void RedoClick();
    UndoHistory History;

    // The picture panes and the zoom.
    void CenterImages();
    void BoundImages();
    void writezoomvalue();
    void ZoomSliderChange();
    void FormResize();
    void FormPaint();
    void FormMouseWheel(int delta);
    void Timer3Timer();
    void Label2Click();
    void SkinEdit1KeyPress(int key);
    void HideZoomEntry();
    // A zoom chosen while Busy was set takes effect once it is clear.
    void ApplyWaitingZoom();
    // The main window's style shows dark panes (Charcoal or Obsidian).
    bool DarkPanes() const;
    // Gives a pane's picture component a picture at 100 % and sizes it at
    // the zoom, both sizes recorded.
    void ShowSourcePicture(Bitmap picture) override;
    void ShowResultPicture(Bitmap picture) override;

    // Panning, its glide, the splitter and the keys.
    void SourceImageMouseDown(QMouseEvent& event);
    void SourceImageMouseMove(QMouseEvent& event);
    void SourceImageMouseUp(QMouseEvent& event);
    void SourceImageDblClick();
    void ResultImageMouseDown(QMouseEvent& event);
    void ResultImageMouseMove(QMouseEvent& event);
    void ResultImageMouseUp(QMouseEvent& event);
    void ResultImageDblClick();
    void StartPan(QPoint screen);
    // The text window's live text on the result pane: picked up by a press
    // inside it, dragged, and the cursor showing where a drag can start.
    bool TextUnderPointer(QPoint position);
    void TextPickUp(QPoint position);
    void TextDragMove(QPoint position);
    void TextDragCursor(QPoint position);
    // Every replacement of the result picture calls this.
    void ResultReplaced();
    // The text window closed for a resize comes back at the picture's corner.
    void ShowTextWindowAgain();
    void PanStep(QPoint screen);
    // Moves both pictures by (dx, dy), bounds them and refreshes the panes.
    void MovePictures(int dx, int dy);
    void AccelTimerTimer();
    void Timer2Timer();
    void ResizeImageMouseMove(int x, Qt::MouseButtons buttons);
    void ResizeImageMouseUp(int x);
    void ResizeImageDblClick();
    void FormKeyDown(QKeyEvent& event);
    void FormKeyUp(QKeyEvent& event);
    // The question of the Escape key while a run is busy.
    void AskToStopRun();
    // The full-screen view of one pane's picture.
    void ShowFullScreen(const Bitmap& picture, QSize shown);
    // The full-screen view closed or the busy veil went away.
    void FullScreenClosed();

    // Effect runs: the launcher (LauncherTimer's handler), the run of one
    // effect, the last step, the cancel command and the stop-at-percent marker.
    void LauncherTimerTimer();
    // The driver of effect 0..29 (its row of the effect table) on the two
    // pictures, as the launcher dispatches EffectIndex: Busy set, the view
    // at 100 %, the last step or the failure's message, then what the run
    // does to the panel. A run whose pictures would not fit in the memory
    // free fails before its driver starts; a script's step is counted by the
    // script's runner instead.
    RunEnd RunEffect(int effect);
    // The memory free for a run's pictures; tests put their own in place.
    std::function<std::uint64_t()> FreeMemory = FreeMemoryBytes;
    // The last step, which releases the run's hold on Busy.
    void Finalize(BusyGuard& run);
    void Canceloperation1Click();
    void PercentTimerTimer();
    void StopCursorMouseDown();
    void StopCursorMouseMove(int panelX);
    void StopCursorMouseUp();
    // The stop-at-percent marker's figure, shown beside it and told to the
    // progress display of a run under way.
    void SetStopPercent(int percent);
    // The main window's progress display, which ShowProgress drives.
    ProgressDisplay& Progress();
    IntervalTimer LauncherTimer;
    bool StopCursorDragging = false;
    RunPanelReadings RunPanel;
    // The desktop's taskbar entry, where the run's progress shows too.
    TaskbarProgress* Taskbar;

    // The icon toolbar.
    void ShowIconHighlight(QLabel* icon);
    void HideIconHighlight();
    void highlightMouseDown(int x, Qt::MouseButton button);
    void highlightMouseUp(int x, Qt::MouseButton button);
    // Shows the active or the inactive undo (5) or redo (6) icon.
    void ShowHistoryIcon(int index, bool active);

    int SplitterOffset = 0;
    int ZoomDirection = kNoZoomDirection;
    int ZoomTicks = 1;
    bool ZoomKeyDown = false;
    bool Panning = false;
    bool TextDragging = false;
    int DragStartX = 0;
    int DragStartY = 0;
    int PanVelocityX = 0;
    int PanVelocityY = 0;
    ZoomBar ZoomSlider;
    IntervalTimer Timer3;      // held zoom
    IntervalTimer AccelTimer;  // the glide after a pan
    IntervalTimer Timer2;      // the full-screen guard

    // The commands on the two pictures and the windows they open.
    void Rotateleft1Click() override;
    void Rotateright1Click() override;
    void Invert1Execute();
    void NegativeImages() override;
    void Automaticcontrast1Click();
    // Resamples both pictures to W x H; false when the size was refused.
    bool resizesource(int W, int H);
    // The resize and source modification windows, and what their OK does
    // here: both pictures resized with the panel's preview reset and two
    // history steps, or the adjusted source shown and the preview re-armed.
    void ResizeSourceClick();
    void ModifySourceImage1Click();
    void ApplyResize(int W, int H);
    void SourceModified();
    void Swap1Click();
    // Exchanges source and result as a new source (also the script's swap).
    void swapimages() override;
    void PrintClick();
    void OnlineHelpClick();
    void Quit1Click();
    // A quit signal (the session ending, Ctrl+C) closes the window as the
    // user would, but nobody is there to answer a message: a failed save of
    // the settings goes to stderr instead.
    void QuitOnSignal();
    // Opens a web page in the desktop's browser.
    std::function<void(const QUrl&)> OpenWebPage;

    // The retouch brush's strokes on the result pane (main_retouch_stroke.cpp),
    // and the current effect rendered on a stroke's area, Src the source's
    // part and Dst a copy of it or, for the merge, the result's part
    // (manual_brush_dispatch.cpp).
    void RetouchPress();
    void RetouchMove(QMouseEvent& event);
    void RetouchRelease(QMouseEvent& event);
    void RetouchEdgeScroll(QPoint position);
    RunOutcome ProcessManualBrush(Bitmap& Src, Bitmap& Dst);
    RetouchStroke Retouch;

    // Crop to selection on either picture.
    void CropStart();
    void CropPress(PaneImage& image, QPoint position);
    void CropMove(PaneImage& image, QPoint position);
    void CropRelease(PaneImage& image, QPoint position);
    // Paints the selection band over a pane showing `image`.
    void PaintCropBand(QPainter& painter, const PaneImage& image) const;
    bool CropMode = false;
    bool CropDragging = false;
    int CropStartX = 0;
    int CropStartY = 0;

    // What the picture commands tell the live preview and the undo history.
    void RearmPreview(int ms);
    // Every change of the source picture's pixels or size is previewed anew
    // while the settings panel is shown (the panel keeps its square inside
    // the picture when it draws).
    void PreviewChangedSource();
    void SetPreviewOrigin(int left, int top, bool newPicture) override;
    void StoreHistoryStep(int kind);
    // Narrows the window by one pixel and widens it again.
    void NudgeWidth();

    // The Help menu: the credits, about and donation windows, shown
    // modally (the toolbar's icons run the same menu commands), and the
    // update check on request (Check4Update) and at start (Check4Update2).
    void CreditsClick();
    void About2Click();
    void DonationClick();
    void CheckforupdateClick();
    void Check4Update();
    void Check4Update2();
    UpdateChecker* Updates;

    ProgramContext& program;

    // Components other files reach by name.
    QMenuBar* ActionMainMenuBar1;
    QMenuBar* ActionMainMenuBar2;
    QFrame* Panel1;  // icon bar
    QFrame* Panel2;  // status bar
    QWidget* ScrollBox1;
    QWidget* ScrollBox2;
    PaneBox* SourcePane;
    PaneBox* ResultPane;
    PaneImage* SourceImage;
    PaneImage* ResultImage;
    MouseArea* ResizeImage;  // the splitter
    QLabel* Label2;        // zoom
    QLineEdit* SkinEdit1;  // typed zoom
    QFrame* Shape[4];      // Shape1 .. Shape4
    QLabel* Image6;        // wait pictures over the result
    QLabel* Image7;
    QLabel* icon[17];      // icon1 .. icon17
    QLabel* icon5off;
    QLabel* icon6off;
    QLabel* Label1;  // status line
    QLabel* Label3;  // progress percentage
    QLabel* Label4;  // effect name
    QProgressBar* ProgressBar1;
    QLabel* StopCursor;
    QLabel* StopPercentEdit;
    QLabel* highlight;
    QLabel* Reflection[6];  // Reflection1 .. Reflection6
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QAction* CharcoalItem;
    QAction* SlateItem;
    QAction* ObsidianItem;
    QAction* UndoAction = nullptr;  // Edit > Undo ("Annuler1")
    QAction* RedoAction = nullptr;  // Edit > Redo ("Rtablir1")
    IntervalTimer MaximiseTimer;

    // The command that opens the settings panel (F10).
    void Sketchit1Click();
    // A docked thumbnail stays beside the main window's corner when it is resized.
    void KeepDockedThumbnail();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void wireHelpCommands();
    void buildPanes();
    void buildToolbar();
    void buildSplitter();
    void WirePaneEvents();
    void ApplyZoomSizes();
    // Hides the zoom entry and gives the keyboard it held back to the
    // window: a hidden entry with the focus would go on taking the keys of
    // the window's shortcuts that a text field knows (Ctrl+Z, Ctrl+A, Ctrl+C,
    // Ctrl+V).
    void CloseZoomEntry();
    void ShowPicture(PaneImage& image, int& width, int& height, Bitmap picture);
    void SweepSplitter(PaneBox& pane, const std::vector<int>& lines, int pairOffset);
    bool ToolbarEvent(QObject* watched, QEvent* event);
    void Panel1MouseMove(int x);
    void buildStatusBar();
    void WireFileCommands();
    void ShowHistoryCommands();
    void ApplyRestoredSnapshot(std::optional<RestoredSnapshot> restored);
    void TellRefusal(const std::exception& error);
    void CloseToolWindows();
    void ShowNewSource(Bitmap picture);
    // The loaded picture as the new source named `name`, with its undo steps.
    void TakeLoadedFile(const QString& name, Bitmap picture);
    void DownloadAtStartup(const QString& url);
    bool AskOverwrite();
    void WriteResultAs(const SaveChoice& choice, bool closePanelFirst);
    void RememberSaveFolder(const std::optional<SaveChoice>& choice);
    // What the main window reads of the settings panel.
    QString PanelEffectName() const;
    void ResetPanelPreview();
    void FormCreate(SplashWindow* splash);
    void ApplyWindowStyle(int styleNumber);
    void FormClose();

    void ConnectSourceCommands();
    bool TextWindowShown() const;
    void CloseRetouchWindow();
    // Both pictures changed size or place: sizes, visibility, zoom, centring.
    void PicturesChanged();
    void TurnPictures(int degrees);
    QPoint CropPixel(QPoint position) const;
    void CropEdgeScroll(PaneImage& image, QPoint position);
    void RepaintCropPanes();

    PaneImage* CropImage = nullptr;     // the picture being cropped
    std::optional<CropRect> CropBand;   // its selection while dragging
    std::optional<BusyGuard> cropBusy_; // from the crop command to the release
    bool closing_ = false;
    bool zoomWaitsForBusy_ = false;
    bool quitBySignal_ = false;
    std::unique_ptr<ProgressDisplay> progress_;
    // What a run or a retouch stroke reads of the settings panel, on `source`.
    RunInputs PanelRunInputs(const Bitmap& source, const RunResources& resources) const;
    void WireRunControls();
    void WireRunPanel();

signals:
    // One run ended (completed, stopped or failed): scripts and the batch
    // wait for this rather than watching Busy.
    void RunFinished(mq::RunEnd end);
    // The user confirmed the stop question of a run (Escape or the cancel command).
    void StopAsked();
};

}  // namespace mq
