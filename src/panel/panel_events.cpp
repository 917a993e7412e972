// Which event of which control of the settings panel runs which handler.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "panel/settings_panel.h"
#include "panel/effect_list_rules.h"
#include "windows/preview_picture.h"
#include "panel/up_down_arrows.h"

namespace mq {
namespace {

// The keys the panel handles itself wherever focus is: Escape, Insert and any key that steps
// through the list.
bool IsPanelKey(int key) {
    return key == Qt::Key_Escape || key == Qt::Key_Insert || ListStepOfKey(key);
}

}  // namespace

void SettingsPanel::wireControls() {
    for (int k = 0; k < runs::kParamCount; ++k) {
        // showingParams_ blocks SetSlider while the panel moves the sliders itself, so only user
        // moves count.
        connect(Sliders[k], &QSlider::valueChanged, this, [this, k](int position) {
            if (!showingParams_) SetSlider(k, position);
        });
    }
    connect(SoftenBox, &QCheckBox::toggled, this, &SettingsPanel::SoftenBoxClick);
    connect(TextureBox, &QCheckBox::toggled, this, &SettingsPanel::TextureBoxClick);
    // activated is emitted only for a user's choice, not when the index is set in code.
    connect(TextureStrengthBox, &QComboBox::activated, this, &SettingsPanel::TextureStrengthBoxChange);
    UpDown1->OnClick = [this](int position) { UpDown1Click(position); };
    UpDown1->OnMouseUp = [this] { UpDown1MouseUp(); };
    connect(Button2, &QPushButton::clicked, this, &SettingsPanel::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &SettingsPanel::Button3Click);
    connect(DrawButton, &QPushButton::clicked, this, &SettingsPanel::DrawButtonClick);
    connect(PreviewZoomSlider, &QSlider::valueChanged, this, &SettingsPanel::PreviewZoomSliderChange);
    connect(CheckBox6, &QCheckBox::clicked, this, &SettingsPanel::CheckBox6Click);
    connect(CheckBox8, &QCheckBox::released, this, &SettingsPanel::CheckBox8MouseUp);
    connect(Brush3DButton, &QPushButton::clicked, this, &SettingsPanel::Brush3DButtonClick);
    connect(Brush3DReset, &QPushButton::clicked, this, &SettingsPanel::Brush3DResetClick);
    connect(RetouchButton, &QPushButton::clicked, this, &SettingsPanel::RetouchButtonClick);
    connect(CustomBrushButton, &QPushButton::clicked, this, &SettingsPanel::CustomBrushButtonClick);
    connect(CustomBrushReset, &QPushButton::clicked, this, &SettingsPanel::CustomBrushResetClick);
    connect(Loadparameters1, &QAction::triggered, this, &SettingsPanel::Loadparameters1Click);
    connect(Saveparameters1, &QAction::triggered, this, &SettingsPanel::Saveparameters1Click);
    connect(Resetparameters1, &QAction::triggered, this, &SettingsPanel::Resetparameters1Click);
    PreviewImage->OnMouseDown = [this](int x, int y) { PreviewImageMouseDown(x, y); };
    PreviewImage->OnMouseMove = [this](int x, int y) { PreviewImageMouseMove(x, y); };
    PreviewImage->OnMouseUp = [this] { PreviewImageMouseUp(); };
    PreviewTimer.OnTimer = [this] { PreviewTimerTimer(); };
    Timer2.OnTimer = [this] { Timer2Timer(); };
    Client->setMouseTracking(true);
    // Only children that exist at this point are filtered; controls created later are not.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys go on to the focused control untouched.
        if (!IsPanelKey(key)) return false;
        FormKeyDown(key);
        // Consumed so that the focused control does not act on the key as well.
        return true;
    }
    for (int k = 0; k < runs::kParamCount; ++k) {
        if (watched == Sliders[k]) {
            // Focus is moved to Go_Button so a slider never keeps keyboard focus.
            if (type == QEvent::FocusIn) Go_Button->setFocus();
            // The release still returns false, so the slider finishes its own handling of it.
            if (type == QEvent::MouseButtonRelease) TBMouseUp(k);
            return false;
        }
        // A double-click on a parameter's caption resets that parameter and is consumed.
        if (watched == CaptionLabels[k] && type == QEvent::MouseButtonDblClick) {
            ResetParameterClick(k);
            return true;
        }
        const std::optional<runs::MaxMode> mode = runs::Effect(Params.effectIndex).maxMode;
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        // MaxClick runs only for parameter 1 or 2, and only when the effect's max mode names that
        // parameter; for example, with mode->param == 2, a press on ValueLabels[2] runs it, but
        // one on ValueLabels[1] does not.
        if (watched == ValueLabels[k] && press && mode && mode->param == k && (k == 1 || k == 2)) {
            MaxClick();
            return true;
        }
    }
    if (type == QEvent::MouseButtonPress) {
        // A press on the field or on these images opens or closes the list and is consumed.
        if (watched == EffectNameEdit || watched == Image5 || watched == Image3 || watched == Image9) {
            EffectNameEditClick();
            return true;
        }
        // These presses run their handlers but return false, so the control still gets the press.
        if (watched == Image4) MaxClick();
        if (watched == AddFrameLabel) AddFrameBox->toggle();
        if (watched == SoftenLabel) SoftenBox->toggle();
        if (watched == Label12) TextureBox->toggle();
        if (watched == AddTextLabel) AddTextBox->toggle();
        if (watched == SiteLink) SiteLinkClick();
        if (watched == ScriptButton) ScriptButtonClick();
        return false;
    }
    if (watched == PreviewZoomSlider && type == QEvent::FocusIn) {
        PreviewZoomSliderEnter();
        Go_Button->setFocus();
    }
    // The script button appears when the mouse enters its area and hides when the mouse leaves the
    // button itself.
    if (watched == ScriptButtonArea && type == QEvent::Enter) ScriptButton->show();
    if (watched == ScriptButton && type == QEvent::Leave) ScriptButton->hide();
    // The list is a window of its own, so moves over the panel's client area mean the pointer has
    // left it.
    if (watched == Client && type == QEvent::MouseMove && EffectListBox->isVisible()) HideList();
    return false;
}

void SettingsPanel::keyPressEvent(QKeyEvent* event) {
    if (IsPanelKey(event->key())) return FormKeyDown(event->key());
    FormBase::keyPressEvent(event);
}

void SettingsPanel::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    // Only shows started by the program count, and not the re-show that ShowAsThumbnail makes
    // while reframing_ is set.
    if (!event->spontaneous() && !reframing_) FormShow();
}

void SettingsPanel::changeEvent(QEvent* event) {
    FormBase::changeEvent(event);
    // ActivationChange also fires on losing activation; isActiveWindow limits FormActivate to
    // gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

}  // namespace mq
