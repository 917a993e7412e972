// SettingsPanel: the effect settings panel. The user chooses an effect in the
// drop-down effect list, tunes its five sliders while the 200 x 200 preview
// follows, chooses the finish (frame, soften edges, paper texture, text) and
// starts the full run with the draw button. The parameter state and its
// rules live in imaging/runs (effect_setup.h); this window applies that state
// to its widgets and runs the parts that reach the program: the stop flag,
// the preview timer, the launcher timer and the other windows.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <vector>

#include "panel/docking_steps.h"
#include "panel/effect_list_rules.h"
#include "panel/effect_list_view.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/runs/effect_setup.h"
#include "runtime/interval_timer.h"
#include "windows/finishing_choices.h"
#include "windows/form_base.h"
#include "windows/program_context.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QSlider;
class QAction;

namespace mq {

class PreviewPicture;
class UpDownArrows;

class SettingsPanel final : public FormBase, public FinishingChoices {
    Q_OBJECT
public:
    // The panel is owned by the main window and stays above it; `launcher`
    // is the main window's launcher timer, which the draw button arms.
    SettingsPanel(ProgramContext& program, QWidget* owner, IntervalTimer& launcher);
    ~SettingsPanel() override;

    // Shows the arrow icon of the style (1 Image5, 2 Image3, 3 Image9).
    void ShowArrowIcon(int styleNumber);

    // --- The effect and its parameters ---
    // The sliders' state: EffectIndex, EffectParams and the value labels.
    // It is the one home of a parameter's value: the sliders only show it,
    // and nothing reads them back.
    runs::PanelParams Params;
    int EffectIndex() const { return Params.effectIndex; }
    // P1..P5 as the sliders stand, as a run, the live preview, a retouch
    // stroke and the script read them.
    EffectParameters Parameters() const { return runs::SliderValues(Params); }
    // Slider k (P1..P5) moved to `position`, by the user's hand, a script
    // step or a correction a run or preview reports: the slider change rule,
    // then the sliders show the state and the preview follows. A position
    // the slider already shows (once limited to its range) changes nothing.
    void SetSlider(int k, int position);
    // The caption of every parameter of every effect in the current language
    // (written by the language loader; empty until then).
    std::array<std::array<QString, runs::kParamCount>, runs::kEffectCount> ParamCaptions;
    // The texts of the 36 list rows in the current language; the effect
    // field takes the width the longest needs.
    void SetRowTexts(const QStringList& texts);
    // The selected row of the effect list, nothing before one is chosen.
    std::optional<int> SelectedRow() const;
    void SelectRow(std::optional<int> row);
    // The text of a row as the list shows it.
    QString RowText(int row) const;
    // Writes a row's text into the effect field, which shows it from its
    // start and sets the effect up when the text changed.
    void WriteRowText(int row);

    void EffectNameEditChange();
    void Resetparameters1Click();
    void ResetParameterClick(int k);  // double-click on the caption of P(k+1)
    void MaxClick();                  // the MAX icon or its value label
    // The slider change rule for slider k (P1..P5) at its current position.
    void TrackBarChange(int k);
    void TBMouseUp(int k);

    // --- Parameter files ---
    void Loadparameters1Click();
    void Saveparameters1Click();
    // Loads a file chosen elsewhere (the open dialog, the command line);
    // false when it is missing or refused, which has been said.
    bool LoadParameters(const QString& path);
    // Saves under the name rule; false when it failed, which has been said.
    bool SaveParameters(const QString& chosenName);

    // --- The effect list drop-down and the keys ---
    void EffectNameEditClick();  // also the arrow icons
    void EffectListBoxMouseMove(int rowUnderMouse);
    void EffectListBoxClick();
    void HideList();  // the mouse left the list or moved over the panel
    // Places the sample popup beside the list and, for the selected row,
    // shows that row's sample in it.
    void EffectListBoxDrawItem(int row);
    void FormKeyDown(int key);
    // Whether the merge row can be chosen: source and result of one size.
    bool MergeUsable() const;

    // --- The finish ---
    void SoftenBoxClick();
    void TextureBoxClick();
    void TextureStrengthBoxChange();
    void UpDown1Click(int position);
    void UpDown1MouseUp();
    void Button2Click();
    void Button3Click();
    void CheckBox6Click();
    void CheckBox8MouseUp();
    // Effect 28's "Load custom brush" and "Reset brush".
    void Brush3DButtonClick();
    void Brush3DResetClick();
    // The retouch brush's switch and cursor, and the custom tip of effects
    // 15 and 20 (panel_retouch.cpp).
    void RetouchButtonClick();
    void CreateCursor(int zoom, int brushSize, bool doubled);
    void CustomBrushButtonClick();
    void CustomBrushResetClick();
    // The user's tip while "custom brush" (CheckBox5) is ticked, else nullptr.
    const Bitmap* ActiveCustomBrush() const;
    QCursor BrushCursor;  // the result pane's circular brush cursor
    // Linked at start-up: the switch itself, which works on the main window
    // and the retouch-brush window, and the main window's brush folder.
    std::function<void()> ToggleRetouch;
    std::function<QString()> BrushFolder;
    std::function<void(const QString& folder)> SetBrushFolder;
    Bitmap CustomBrush;   // the custom tip: a white square with the user's picture in the middle
    // The 3-D brush a run or preview paints with: the user's while one is
    // loaded, else nullptr for the built-in one.
    const BrushBitmap* Brush3D() const { return PaintBrush3D ? &*PaintBrush3D : nullptr; }
    // Whether effect `effect`'s "X 2" box is ticked (CheckBox8 for the 3-D
    // brush, CheckBox6 for the random strokes).
    bool DoubleSizeFor(int effect) const;
    // "Soften edges", "Texture", its strength and the tile, as an engine reads them.
    FinishingOptions FinishOptions() const;
    // Cuts the texture number's cell out of the texture strip into the tile.
    void BuildTextureTile();
    // "Texture", the texture number and two spaces.
    void WriteTextureLabel();

    // --- Draw, preview pane, life cycle ---
    void DrawButtonClick();
    void PreviewImageMouseDown(int x, int y);
    void PreviewImageMouseMove(int x, int y);
    void PreviewImageMouseUp();
    void PreviewZoomSliderChange();
    void PreviewZoomSliderEnter();
    void FormActivate();
    void FormShow();  // run when the panel is shown
    void PreviewTimerTimer();  // the live preview
    void Timer2Timer();
    void SiteLinkClick();
    void ScriptButtonClick();

    // --- Docking into the thumbnail beside the main window's corner ---
    void Image7Click();       // dock
    void Image8MouseEnter();  // grow back
    // The thumbnail (Panel1) stands in for the panel: docked, shrinking or
    // growing back.
    bool ThumbnailShown() const;

    ProgramContext& program;
    IntervalTimer& launcherTimer;

    // The source picture the preview pane shows (the main window's source
    // pane picture); nothing until one is linked.
    std::function<const Bitmap*()> SourcePicture;
    // After a new source: the preview result becomes a fresh 200 x 200
    // picture holding the source's top-left corner, shown in the preview
    // pane until the next rendering.
    void ResetPreviewResult();
    // Keeps the previewed square within the source picture, at 0 where the
    // source is smaller than the square (its side follows the preview zoom).
    void KeepPreviewSquareInside();
    // The result picture (the merge effect's preview reads its square), the
    // source's mean colour and the main window's progress display.
    std::function<const Bitmap*()> ResultPicture;
    std::function<MeanColour()> SourceMean;
    std::function<void(int step, int steps, int pass, int passes)> ShowRunProgress;
    // The main window's source and result sizes at 100 %.
    std::function<QSize()> SourceSize;
    std::function<QSize()> ResultSize;
    // The width of the source picture's control on the main window.
    std::function<int()> SourceControlWidth;
    // The checked window style, 1..3 (Charcoal Dark Slate, Emerald Light
    // Slate, Obsidian).
    std::function<int()> WindowStyle;
    // The left mouse button is held (the slider and preview rules read it).
    std::function<bool()> LeftButtonDown;
    // The folder the main window's picture dialog opens in.
    std::function<QString()> PictureFolder;
    // The batch window is on screen (the draw button then only closes the
    // panel), and the script window, which the panel opens and keeps beside
    // itself; nullptr until it has been created.
    std::function<bool()> BatchShown = [] { return false; };
    std::function<FormBase*()> ScriptWindowOf = []() -> FormBase* { return nullptr; };
    // The 256 x 256 paper texture tile of the finish, cut from the texture
    // strip by the texture number.
    Bitmap TextureTile{256, 256};
    // The user's 3-D brush (effect 28) as "Load custom brush" left it;
    // nothing while the built-in brush is in use.
    std::optional<BrushBitmap> PaintBrush3D;

    QString TextureText = QStringLiteral("Texture");  // language line 77
    // The parameter-file dialogs' filter, language line 114.
    QString ParameterFilter = QStringLiteral("Marbeloquint parameter files (*.mbq)|*.mbq");

    // Controls other files reach by name.
    QMenuBar* MainMenu1;
    QAction* Loadparameters1;
    QAction* Saveparameters1;
    QAction* Resetparameters1;
    QLabel* EffectNameLabel;  // "Drawing style"
    QLineEdit* EffectNameEdit;
    QLabel* Image5;  // arrow icon, "Charcoal Dark Slate"
    QLabel* Image3;  // arrow icon, "Emerald Light Slate"
    QLabel* Image9;  // arrow icon, "Obsidian"
    EffectListView* EffectListBox;
    std::array<QSlider*, runs::kParamCount> Sliders;        // TrackBar1, 2, 5, 3, 4
    std::array<QLabel*, runs::kParamCount> CaptionLabels;   // Label1, 2, 4, 8, 16
    std::array<QLabel*, runs::kParamCount> ValueLabels;     // Label5, 6, 7, 9, 15
    QLabel* Image4;  // MAX icon
    QCheckBox* AddFrameBox;  // "Add a frame"
    QLabel* AddFrameLabel;
    QPushButton* Button2;
    QCheckBox* SoftenBox;  // "Soften edges"
    QLabel* SoftenLabel;
    QCheckBox* TextureBox;  // texture
    QLabel* Label12;
    QComboBox* TextureStrengthBox;  // texture strength
    UpDownArrows* UpDown1;
    QCheckBox* AddTextBox;  // "Add text"
    QLabel* AddTextLabel;
    QPushButton* Button3;
    QPushButton* DrawButton;  // draw
    QPushButton* RetouchButton;  // retouch brush
    PreviewPicture* PreviewImage;
    QSlider* PreviewZoomSlider;  // preview zoom
    QLabel* Image6;
    QLabel* Image7;
    QLabel* ScriptButton;
    QLabel* ScriptButtonArea;
    QWidget* Panel1;
    QLabel* Image8;
    QPushButton* CustomBrushButton;
    QPushButton* CustomBrushReset;
    QPushButton* Brush3DButton;
    QPushButton* Brush3DReset;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QCheckBox* CheckBox8;
    QLabel* SiteLink;  // the product's web site
    QPushButton* Go_Button;
    QPushButton* Button1;
    QWidget* Client;  // the client area below the menu bar

    IntervalTimer PreviewTimer;  // the live preview
    IntervalTimer Timer2;  // the deferred close

    // Fields of the panel.
    Bitmap PreviewResult{200, 200};
    Bitmap PanelSnapshot;
    int PreviewLeft = 0;
    int PreviewTop = 0;
    int PreviewZoom = 100;
    int PreviewCropWidth = 200;
    int PreviewCropHeight = 200;
    int DragStartX = 0;
    int DragStartY = 0;
    bool PreviewDragging = false;
    int TextureIndex = -1;     // 0..9, -1 = not set
    int TextureStrength = -1;  // 0..2, -1 = not set
    int FrameFillColor = 0x000000;
    int FrameLineColor = 0xFFFFFF;
    int& StoredFrameFill() override { return FrameFillColor; }
    int& StoredFrameLine() override { return FrameLineColor; }
    bool PanelShown() const override { return isVisible(); }
    bool TextureTilePending = true;
    bool ClosePending = false;
    bool Docked = false;
    int SavedLeft = 0;
    int SavedTop = 0;
    int SavedWidth = 0;
    int SavedHeight = 0;
    IntervalTimer DockTimer;  // one step of the docking animation a tick
    // The main window's top-left corner on the screen, read at every step.
    std::function<QPoint()> MainCorner;

signals:
    // The Insert key: the main window's next window style.
    void styleCycleRequested();
    // The script button runs the main window's command that opens the panel.
    void panelCommandRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void buildEffectField();
    void buildSliders();
    void buildFinish();
    void buildPreviewPane();
    void buildPlacedControls();
    // Makes the custom-brush buttons as wide as the widest of their captions
    // needs (at least their designed width); gives the client width that
    // shows them whole.
    int FitBrushButtons();
    void FitEffectField(const QStringList& texts);
    void wireControls();
    void FormCreate();
    // Shows Params in the sliders and labels, and the captions of the effect.
    void ShowParams();
    // Shows the sliders, labels, MAX icon and extras of the current effect
    // and gives the panel its width.
    void LayOutEffectControls();
    void PlaceMaxIcon();
    // Runs a set-up (or a reset, which ends in one) with the panel's parts
    // around it: the stop flag, the widgets, the preview timer.
    void RunSetUp(const std::function<runs::SetUpReport()>& change);
    void FollowSliderReport(bool reported);
    void ApplyMergeGuard();
    void StepThroughList(ListStep step);  // a key's step, shown in the effect field
    void ShowList();
    void ShowSamplePopup();
    void HideSamplePopup();
    void LengthenPreviewDelay(int step, int cap);
    void ClampPreviewSquare();
    void DrawPreviewCrop();
    void ShowSourceSquare();
    void RenderPreview(int effect, const Bitmap& crop);
    void ShowPreviewResult(int effect);

    void buildDocking();
    void DockTimerTimer();
    void ShowAsThumbnail(bool on);
    void EndDocking();
    void EndRestoring();

    bool showingParams_ = false;
    // The animation under way: its steps, the next one, its direction, and
    // the main window's corner when it began (the steps follow the window).
    std::vector<DockStep> dockSteps_;
    std::size_t dockNext_ = 0;
    bool shrinking_ = false;
    QPoint dockMainStart_;
    QPixmap thumbnail_;
    bool reframing_ = false;  // the window is shown again after its frame changed
};

}  // namespace mq
