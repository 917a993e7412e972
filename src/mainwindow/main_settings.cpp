// The main window's side of the settings file: which controls of which
// windows each remembered value comes from and goes back into.
#include <cstdio>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>

#include "mainwindow/main_window.h"
#include "mainwindow/window_placement.h"
#include "mainwindow/window_styles.h"
#include "panel/effect_sample_popup.h"
#include "panel/settings_panel.h"
#include "tools/frames_window.h"
#include "tools/text_window.h"
#include "windows/about_window.h"
#include "windows/colour_swatch.h"
#include "windows/product_name.h"
#include "windows/screen_fit.h"

namespace mq {
namespace {

// Packs the font's four flags in the order bold, italic, underline, strike-out; ApplySettings sets
// them back one by one from the fields of the same names.
FontStyles StylesOf(const QFont& font) {
    return {font.bold(), font.italic(), font.underline(), font.strikeOut()};
}

// Only reports, with one warning per failed line giving the file, the line and a shortened quote;
// the record is not touched here.
void ReportUnusableLines(const QString& path, const std::vector<LineFailure>& failures) {
    for (const LineFailure& failure : failures) {
        qWarning("%s, line %d: \"%s\" is not a usable value; its default is kept.",
                 qPrintable(path), failure.line, qPrintable(ShortQuote(failure.text)));
    }
}

}  // namespace

// Reads the live state into a fresh record, and each window's group is filled only when that
// window exists. With a window missing, its fields keep what a default-built SettingsRecord holds.
// FormClose saves this record, and LoadIniFile builds its defaults from it.
SettingsRecord MainWindow::CollectSettings() const {
    const Forms& forms = program.forms;
    SettingsRecord r;
    r.styleNumber = CheckedStyle();
    // A maximised window is stored as origin 0,0 with width and height -1 instead of its
    // screen-filling geometry; LoadIniFile asks the stored bounds whether they are maximised
    // before fitting them.
    if (isMaximized()) {
        r.window = {0, 0, -1, -1};
    } else {
        const QRect bounds = geometry();
        r.window = {bounds.left(), bounds.top(), bounds.width(), bounds.height()};
    }
    r.languageName = LanguageName;
    r.openFolder = OpenFolder;
    r.brushFolder = BrushFolder;
    if (const FramesWindow* frames = forms.frames) {
        r.frameStyle = frames->StyleBox->currentIndex();
        r.pictureFrame = frames->PictureFrameSpin->value();
        r.colouredFrame = frames->ColourFrameSpin->value();
        r.spareFrameNumber = frames->StoredFrameSpin->value();
        r.redOffset = frames->RedSlider->value();
        r.greenOffset = frames->GreenSlider->value();
        r.blueOffset = frames->BlueSlider->value();
        r.frameFillColor = frames->FillSwatch->colour();
        r.frameLineColor = frames->LineSwatch->colour();
        r.frameMargin = frames->MarginSpin->value();
        r.panelDistance = frames->PanelDistanceSpin->value();
    }
    if (const SettingsPanel* panel = forms.panel) {
        r.addFrame = panel->AddFrameBox->isChecked();
        r.textureIndex = panel->TextureIndex;
        r.textureStrength = panel->TextureStrength;
    }
    if (const TextWindow* text = forms.text) {
        r.text = text->TextEdit->text();
        r.textPosition = text->PositionBox->currentIndex();
        r.userTextX = text->XScroll->value();
        r.userTextY = text->YScroll->value();
        r.fontName = text->DialogFont.family();
        // QFont reports -1 here when the size was given in pixels; that -1 is stored as it is, and
        // ApplySettings skips setting a point size of 0 or less.
        r.fontSize = text->DialogFont.pointSize();
        r.fontStyles = StylesOf(text->DialogFont);
        r.textColor = ValueOfColour(text->DialogFontColor);
    }
    r.checkUpdateAtStart = CheckUpdateAtStart;
    if (forms.samplePopup) r.showPreview = forms.samplePopup->ShowPreview;
    r.longFileNames = LongFileNames;
    return r;
}

// The reverse of CollectSettings, but the window bounds are left to LoadIniFile and the style
// number is only stored, not put into effect. The frame colours also reach the panel's fields, and
// FrameStyle is set even without a frames window.
void MainWindow::ApplySettings(const SettingsRecord& r) {
    const Forms& forms = program.forms;
    StyleNumber = r.styleNumber;
    LanguageName = r.languageName;
    OpenFolder = r.openFolder;
    BrushFolder = r.brushFolder;
    FrameStyle = r.frameStyle;
    if (FramesWindow* frames = forms.frames) {
        frames->StyleBox->setCurrentIndex(r.frameStyle);
        frames->PictureFrameSpin->setValue(r.pictureFrame);
        frames->ColourFrameSpin->setValue(r.colouredFrame);
        frames->StoredFrameSpin->setValue(r.spareFrameNumber);
        frames->RedSlider->setValue(r.redOffset);
        frames->GreenSlider->setValue(r.greenOffset);
        frames->BlueSlider->setValue(r.blueOffset);
        frames->FillSwatch->setColour(r.frameFillColor);
        frames->LineSwatch->setColour(r.frameLineColor);
        frames->ColorDialogColor = r.frameLineColor;
        frames->MarginSpin->setValue(r.frameMargin);
        frames->PanelDistanceSpin->setValue(r.panelDistance);
    }
    if (SettingsPanel* panel = forms.panel) {
        panel->FrameFillColor = r.frameFillColor;
        panel->FrameLineColor = r.frameLineColor;
        panel->TextureIndex = r.textureIndex;
        panel->TextureStrength = r.textureStrength;
    }
    if (TextWindow* text = forms.text) {
        text->TextEdit->setText(r.text);
        text->TextPosition = r.textPosition;
        text->UserTextX = r.userTextX;
        text->UserTextY = r.userTextY;
        text->DialogFont.setFamily(r.fontName);
        // With LoadIniFile's -1 default, DialogFont keeps its current point size while TextSize
        // still becomes -1.
        if (r.fontSize > 0) text->DialogFont.setPointSize(r.fontSize);
        text->TextSize = r.fontSize;
        text->DialogFont.setBold(r.fontStyles.bold);
        text->DialogFont.setItalic(r.fontStyles.italic);
        text->DialogFont.setUnderline(r.fontStyles.underline);
        text->DialogFont.setStrikeOut(r.fontStyles.strikeout);
        // Copied only after the family, size and all four flags are set, so both fonts end up
        // alike.
        text->CanvasFont = text->DialogFont;
        text->TextColor = r.textColor;
    }
    CheckUpdateAtStart = r.checkUpdateAtStart;
    if (forms.samplePopup) forms.samplePopup->ShowPreview = r.showPreview;
    LongFileNames = r.longFileNames;
}

// L, T, W and H come in as the bounds to use when the file gives none, and they go out as the
// bounds to show. The file's lines override defaults taken from the current state, and the result
// is applied whether or not the file was read.
void MainWindow::LoadIniFile(int& L, int& T, int& W, int& H) {
    // The values a line stands for when the file does not hold it.
    SettingsRecord defaults = CollectSettings();
    defaults.styleNumber = kObsidianStyle;
    defaults.window = {L, T, W, H};
    defaults.languageName = LanguageName;
    defaults.frameStyle = 1;
    defaults.frameFillColor = 0x000000;
    defaults.frameLineColor = 0xFFFFFF;
    defaults.textPosition = defaults.userTextX = defaults.userTextY = -1;
    defaults.fontSize = defaults.textColor = -1;
    defaults.textureIndex = defaults.textureStrength = -1;
    defaults.checkUpdateAtStart = true;
    defaults.showPreview = true;

    const QString path = SettingsFilePath(program.folders);
    SettingsReading reading;
    // Seeded with the defaults, so a missing or unreadable file still applies them through
    // ApplySettings below.
    reading.record = defaults;
    const std::optional<QStringList> lines = LoadSettingsFile(path);
    const bool loaded = lines.has_value();
    if (loaded) {
        reading = ReadSettingsLines(*lines, defaults);
        ReportUnusableLines(path, reading.failures);
    }
    ApplySettings(reading.record);

    // The stored bounds count once the file's window lines have been read;
    // otherwise the first idle's default window stays.
    const StoredBounds& stored = reading.record.window;
    const bool boundsRead = loaded && (reading.complete || reading.stoppedAtLine > 7);
    // When maximised, only W changes, to -1; L, T and H stay as passed in.
    if (boundsRead && stored.maximised()) {
        W = -1;
    } else if (boundsRead) {
        // The stored bounds are adjusted against the current screen areas, the frame margins and
        // the minimum size, with the incoming W and H also passed in.
        const QRect fitted =
            FitWindowToScreens(stored, ScreenAreas(), FrameMargins(*this), minimumSize(), QSize(W, H));
        L = fitted.left();
        T = fitted.top();
        W = fitted.width();
        H = fitted.height();
    }
    if (reading.complete) WriteStatusLine();
}

// The flag is set before close(), so FormClose sends a save failure to stderr instead of a dialog.
void MainWindow::QuitOnSignal() {
    quitBySignal_ = true;
    close();
}

// The text and frames windows are activated before the settings are collected, and cancellation is
// requested before saving. The other windows are closed, and quitting is requested, only after the
// save attempt.
void MainWindow::FormClose() {
    const Forms& forms = program.forms;
    if (forms.text) forms.text->FormActivate();
    if (forms.frames) forms.frames->FormActivate(FrameStyle);
    program.run.CancelRequested = true;
    QString error;
    const QString path = SettingsFilePath(program.folders);
    if (!SaveSettingsFile(path, WriteSettingsLines(CollectSettings()), &error)) {
        const QString message = QStringLiteral("The settings could not be saved to %1: %2")
                                    .arg(path.isEmpty() ? QStringLiteral("the settings file") : path, error);
        if (quitBySignal_) std::fprintf(stderr, "Marbeloquint: %s\n", qPrintable(message));
        else program.asker.tell(message, kProductName, AskIcon::Warning);
    }
    if (forms.text) forms.text->close();
    if (forms.frames) forms.frames->close();
    if (forms.about) forms.about->close();
    QCoreApplication::quit();
}

}  // namespace mq
