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
#include "windows/preview_picture.h"
#include "panel/up_down_arrows.h"

namespace mq {
namespace {

bool IsPanelKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Escape || key == Qt::Key_Insert;
}

}  // namespace

void SettingsPanel::wireControls() {
    for (int k = 0; k < runs::kParamCount; ++k) {
        connect(Sliders[k], &QSlider::valueChanged, this, [this, k](int position) {
            if (!showingParams_) SetSlider(k, position);
        });
    }
    connect(CheckBox2, &QCheckBox::toggled, this, &SettingsPanel::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &SettingsPanel::CheckBox3Click);
    connect(ComboBox2, &QComboBox::activated, this, &SettingsPanel::ComboBox2Change);
    UpDown1->OnClick = [this](int position) { UpDown1Click(position); };
    UpDown1->OnMouseUp = [this] { UpDown1MouseUp(); };
    connect(Button2, &QPushButton::clicked, this, &SettingsPanel::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &SettingsPanel::Button3Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &SettingsPanel::SpeedButton1Click);
    connect(TrackBar6, &QSlider::valueChanged, this, &SettingsPanel::TrackBar6Change);
    connect(CheckBox6, &QCheckBox::clicked, this, &SettingsPanel::CheckBox6Click);
    connect(CheckBox8, &QCheckBox::released, this, &SettingsPanel::CheckBox8MouseUp);
    connect(Button6, &QPushButton::clicked, this, &SettingsPanel::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &SettingsPanel::Button7Click);
    connect(Button4, &QPushButton::clicked, this, &SettingsPanel::Button4Click);
    connect(spSkinButton1, &QPushButton::clicked, this, &SettingsPanel::spSkinButton1Click);
    connect(spSkinButton2, &QPushButton::clicked, this, &SettingsPanel::spSkinButton2Click);
    connect(Loadparameters1, &QAction::triggered, this, &SettingsPanel::Loadparameters1Click);
    connect(Saveparameters1, &QAction::triggered, this, &SettingsPanel::Saveparameters1Click);
    connect(Resetparameters1, &QAction::triggered, this, &SettingsPanel::Resetparameters1Click);
    Image2->OnMouseDown = [this](int x, int y) { Image2MouseDown(x, y); };
    Image2->OnMouseMove = [this](int x, int y) { Image2MouseMove(x, y); };
    Image2->OnMouseUp = [this] { Image2MouseUp(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Timer2.OnTimer = [this] { Timer2Timer(); };
    Client->setMouseTracking(true);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!IsPanelKey(key)) return false;
        FormKeyDown(key);
        return true;
    }
    for (int k = 0; k < runs::kParamCount; ++k) {
        if (watched == Sliders[k]) {
            if (type == QEvent::FocusIn) Go_Button->setFocus();
            if (type == QEvent::MouseButtonRelease) TBMouseUp(k);
            return false;
        }
        if (watched == CaptionLabels[k] && type == QEvent::MouseButtonDblClick) {
            ResetParameterClick(k);
            return true;
        }
        const std::optional<runs::MaxMode> mode = runs::Effect(Params.effectIndex).maxMode;
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (watched == ValueLabels[k] && press && mode && mode->param == k && (k == 1 || k == 2)) {
            MaxClick();
            return true;
        }
    }
    if (type == QEvent::MouseButtonPress) {
        if (watched == Edit1 || watched == Image5 || watched == Image3 || watched == Image9) {
            Edit1Click();
            return true;
        }
        if (watched == Image4) MaxClick();
        if (watched == Label13) CheckBox1->toggle();
        if (watched == Label11) CheckBox2->toggle();
        if (watched == Label12) CheckBox3->toggle();
        if (watched == Label14) CheckBox4->toggle();
        if (watched == Label3) Label3Click();
        if (watched == Image10) ScriptButtonClick();
        return false;
    }
    if (watched == TrackBar6 && type == QEvent::FocusIn) {
        TrackBar6Enter();
        Go_Button->setFocus();
    }
    if (watched == Image11 && type == QEvent::Enter) Image10->show();
    if (watched == Image10 && type == QEvent::Leave) Image10->hide();
    if (watched == Client && type == QEvent::MouseMove && ListBox1->isVisible()) HideList();
    return false;
}

void SettingsPanel::keyPressEvent(QKeyEvent* event) {
    if (IsPanelKey(event->key())) return FormKeyDown(event->key());
    FormBase::keyPressEvent(event);
}

void SettingsPanel::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    if (!event->spontaneous() && !reframing_) FormShow();
}

void SettingsPanel::changeEvent(QEvent* event) {
    FormBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

}  // namespace mq
