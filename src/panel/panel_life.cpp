// The settings panel's life: activation, showing, the draw button, closing
// (deferred while a run draws), the web link and the script window link.
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "panel/settings_panel.h"
#include "windows/preview_picture.h"
#include "windows/screen_fit.h"
#include "panel/up_down_arrows.h"
#include "imaging/headless_host.h"
#include "imaging/ops/paper_texture.h"
#include "imaging/resources/catalogue.h"
#include "runtime/idle.h"

namespace mq {
namespace {

// Loading the paper tables pumps the program's events between rows.
class PumpingHost final : public HeadlessHost {
public:
    void pump() override { Pump(); }
};

}  // namespace

void SettingsPanel::FormActivate() {
    UpDown1->setPosition(TextureIndex < 0 ? 0 : TextureIndex);
    TextureIndex = UpDown1->position();
    TextureStrengthBox->setCurrentIndex(TextureStrength < 0 ? 0 : TextureStrength);
    TextureStrength = TextureStrengthBox->currentIndex();
    WriteTextureLabel();
    if (!TextureTilePending) return;
    TextureTilePending = false;
    BuildTextureTile();
    const int shownWidth = SourceControlWidth ? SourceControlWidth() : 0;
    PreviewLeft = shownWidth <= 200 ? 0 : shownWidth / 2 - 100;
    ShowSourceSquare();
    DrawOutline(PreviewImage->Picture, 0, 0, 199, 199, 4);
    PreviewImage->update();
    PumpingHost host;
    LoadPaperTextures(program.paper, resources::FindPicture("paper.watercolour"),
                      resources::FindPicture("paper.impasto"), host);
    setWindowOpacity(1.0);
}

void SettingsPanel::FormShow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int screenHeight = screen->geometry().height();
        if (y() + 600 > screenHeight) move(x(), std::max(0, screenHeight - 600));
    }
    if (QWidget* main = parentWidget()) main->raise();
    raise();
    activateWindow();
    Pump();
    const bool retouching = program.run.ManualBrushMode && Params.effectIndex != runs::kMergeEffect;
    if (!retouching) ShowSourceSquare();
    Go_Button->setFocus();
    Pump();
    if (!SelectedRow()) SelectRow(runs::kFirstEffectRow);
    const std::optional<int> before = SelectedRow();
    ApplyMergeGuard();
    if (SelectedRow() != before) WriteRowText(*SelectedRow());
    if (!retouching) PreviewTimer.setInterval(500);
}

void SettingsPanel::DrawButtonClick() {
    if (BatchShown()) {
        close();
        return;
    }
    program.run.CancelRequested = true;
    launcherTimer.setInterval(400);
    hide();
    if (QWidget* main = parentWidget()) main->activateWindow();
}

void SettingsPanel::closeEvent(QCloseEvent* event) {
    if (program.run.Busy) {
        program.run.CancelRequested = true;
        ClosePending = true;
        Timer2.setInterval(500);
        event->ignore();
        return;
    }
    if (FormBase* script = ScriptWindowOf(); script && script->isVisible()) script->close();
    if (program.run.PreviewEffect == 22) program.run.CancelRequested = true;
    event->accept();
}

void SettingsPanel::Timer2Timer() {
    Timer2.setInterval(0);
    if (!ClosePending) return;
    ClosePending = false;
    close();
}

void SettingsPanel::SiteLinkClick() {
    program.showWebPage(QUrl(program.productSite));
    close();
}

void SettingsPanel::ScriptButtonClick() {
    ScriptButton->hide();
    emit panelCommandRequested();
    if (FormBase* script = ScriptWindowOf()) {
        script->setAttribute(Qt::WA_ShowWithoutActivating);
        script->setStayOnTop(true);
        script->show();
    }
}

// The effect list drops down where the panel stands: it goes when the panel
// moves or hides. A script window docked beside the panel follows it to its
// left edge, as far as it stays whole on the screen.
void SettingsPanel::moveEvent(QMoveEvent* event) {
    FormBase::moveEvent(event);
    HideList();
    FormBase* script = ScriptWindowOf();
    if (script && isActiveWindow()) MoveWhole(*script, QPoint(x() - script->width(), y()));
}

void SettingsPanel::hideEvent(QHideEvent* event) {
    FormBase::hideEvent(event);
    HideList();
}

}  // namespace mq
