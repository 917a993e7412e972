// Which numbered line of a language table goes into which text of which
// window. Each window's rows are added here as the window gets its controls.
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "automation/batch_window.h"
#include "automation/script_window.h"
#include "panel/settings_panel.h"
#include "imaging/runs/effect_catalogue.h"
#include "languages/interface_language.h"
#include "languages/panel_texts.h"
#include "mainwindow/main_window.h"
#include "tools/frames_window.h"
#include "tools/resize_window.h"
#include "tools/retouch_brush_window.h"
#include "tools/source_modification_window.h"
#include "tools/text_window.h"
#include "windows/about_window.h"
#include "windows/donation_window.h"
#include "windows/text_repository.h"
#include "windows/credits_window.h"
#include "windows/print_preview_window.h"

namespace mq {
namespace {

// The credit index WriteCredits overwrites with a fixed English caption in every language but
// Hangul.
constexpr int kKoreanCredit = 20;  // Label21

// Selects whether WriteRows passes a row's text to SetCaption or SetHint. A row that names neither
// takes Caption.
enum class Into { Caption, Hint };

// One text of a window: the control by name (empty: the window's own
// caption) and the table line it takes.
struct TextRow {
    // Object name passed to findChild. An empty name selects the window itself, so a row such as
    // {"", 36} reaches SetCaption with the window and falls through to its last branch, the window
    // title.
    const char* control;
    int line;
    Into into = Into::Caption;
};

// A list whose items take consecutive or listed lines.
struct ItemsRow {
    const char* control;
    // Entry i becomes the text of combo item i. Only min(entries, items) items change: six lines
    // on a box of four items rewrite items 0 to 3, and items beyond the list keep their text.
    std::vector<int> lines;
};

// The order of the casts matters. QMenu is also a QWidget, so it must be tested before the last
// branch or it would get a window title instead of its menu title. Checkboxes, radio and push
// buttons all land in the QAbstractButton branch. An object that is neither an action nor a widget
// gets nothing.
void SetCaption(QObject* target, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(target)) return action->setText(text);
    if (auto* menu = qobject_cast<QMenu*>(target)) return menu->setTitle(text);
    if (auto* label = qobject_cast<QLabel*>(target)) return label->setText(text);
    if (auto* button = qobject_cast<QAbstractButton*>(target)) return button->setText(text);
    if (auto* group = qobject_cast<QGroupBox*>(target)) return group->setTitle(text);
    if (auto* widget = qobject_cast<QWidget*>(target)) widget->setWindowTitle(text);
}

// Actions keep their own tooltip. Any widget, including a menu or the window itself, takes the
// widget tooltip.
void SetHint(QObject* target, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(target)) return action->setToolTip(text);
    if (auto* widget = qobject_cast<QWidget*>(target)) widget->setToolTip(text);
}

// findChild searches recursively by default, so controls in nested layouts are found. A missing
// name stops a debug build with the name in the assertion. A release build returns null, and
// WriteRows skips the row.
QObject* Control(QWidget& window, const char* name) {
    if (!*name) return &window;
    QObject* control = window.findChild<QObject*>(QString::fromLatin1(name));
    Q_ASSERT_X(control, "ApplyLanguageTexts", name);
    return control;
}

// A window that has not been created is null and is skipped whole, so texts reach only existing
// windows. Caption and hint rows are written before list items. A list control that is not a
// QComboBox is skipped.
void WriteRows(QWidget* window, const QStringList& table, const std::vector<TextRow>& rows,
               const std::vector<ItemsRow>& lists = {}) {
    if (!window) return;
    for (const TextRow& row : rows) {
        QObject* control = Control(*window, row.control);
        if (!control) continue;
        const QString text = TableLine(table, row.line);
        row.into == Into::Hint ? SetHint(control, text) : SetCaption(control, text);
    }
    for (const ItemsRow& list : lists) {
        auto* box = qobject_cast<QComboBox*>(Control(*window, list.control));
        if (!box) continue;
        for (int i = 0; i < static_cast<int>(list.lines.size()) && i < box->count(); ++i) {
            box->setItemText(i, TableLine(table, list.lines[i]));
        }
    }
}

const std::vector<TextRow> kMainWindow{
    {"File1", 0}, {"Openpicture1", 1}, {"Savepicture1", 2}, {"Saveinprogress1", 2},
    {"EnregistrerenfonddcranWindows1", 3}, {"Imprimer1", 4}, {"Quit1", 5},
    {"Changelangage1", 6}, {"Edit1", 7}, {"Changewindowstyle1", 8},
    {"Redimensionnerlimagesource1", 9}, {"Rotateright1", 10}, {"Rotateleft1", 11},
    {"Annuler1", 12}, {"Rtablir1", 13}, {"Copierledessindanslepressepapier1", 14},
    {"Colleruneimagedepuislepressepapier1", 15}, {"ModifySourceImage1", 16},
    {"Automaticcontrast1", 17}, {"Canceloperation1", 18}, {"Batchprocessing1", 19},
    {"Sketchit1", 20}, {"Ajoutdetexte1", 21}, {"About1", 22}, {"About2", 23},
    {"Aideenligne1", 24}, {"Image2", 26, Into::Hint}, {"Swap1", 217}, {"Invert1", 236},
    {"Unpetitcaf1", 29}, {"Remerciements1", 169}, {"Checkforupdate", 180}, {"Script1", 208},
    // The toolbar icons' hints.
    {"icon1", 1, Into::Hint}, {"icon2", 2, Into::Hint}, {"icon3", 14, Into::Hint},
    {"icon4", 15, Into::Hint}, {"icon5", 12, Into::Hint}, {"icon5off", 12, Into::Hint},
    {"icon6", 13, Into::Hint}, {"icon6off", 13, Into::Hint}, {"icon7", 28, Into::Hint},
    {"icon8", 16, Into::Hint}, {"icon9", 20, Into::Hint}, {"icon10", 21, Into::Hint},
    {"icon11", 4, Into::Hint}, {"icon12", 23, Into::Hint}, {"icon13", 24, Into::Hint},
    {"icon14", 29, Into::Hint}, {"icon15", 30, Into::Hint}, {"icon16", 31, Into::Hint},
    {"icon17", 32, Into::Hint},
    // The crop command behind icon7.
    {"CropStart", 28}, {"CropStart", 28, Into::Hint},
};

void WriteMessageStrings(const QStringList& table, MessageStrings& m) {
    m.OnlineHelpMsg = TableLine(table, 25);
    m.OverwriteFileMsg = TableLine(table, 166);
    m.CropImageMsg = TableLine(table, 167);
    m.StopProcessMsg = TableLine(table, 168);
    m.UpToDateMsg = TableLine(table, 181);
    m.DownloadVersionMsg = TableLine(table, 182);
    m.RealisticFrameText = TableLine(table, 123);
    m.ColoredFrameText = TableLine(table, 124);
    m.TextureText = TableLine(table, 77);
}

void WriteBatchTexts(const QStringList& table, BatchWindow::RunTexts& t) {
    t.fileOf = TableLine(table, 239);
    t.counts = TableLine(table, 240);
    t.finished = TableLine(table, 241);
    t.cancelled = TableLine(table, 242);
    t.noFolder = TableLine(table, 243);
    t.notDrawn = TableLine(table, 245);
    t.noMemory = TableLine(table, 246);
    t.unrecognized = TableLine(table, 248);
    t.gifRefused = TableLine(table, 249);
    t.nameTaken = TableLine(table, 250);
}

// A snapshot of the panel's effect-list rows. It is taken before and after WritePanelTexts, so the
// main window can match each old row text with the new one at the same index.
QStringList RowTexts(const SettingsPanel& panel) {
    QStringList texts;
    for (int row = 0; row < runs::kRowCount; ++row) texts << panel.RowText(row);
    return texts;
}

// The OK buttons of the frames window, the print preview, the text window and
// the resize window: a fixed text, Korean in Hangul.
void WriteOkButtons(const Forms& f, bool korean) {
    // A window not yet created is null and skipped. A window without a button of that name is left
    // unchanged.
    const QString ok = korean ? QStringLiteral("확인") : QStringLiteral("OK");
    const std::pair<QWidget*, const char*> buttons[] = {
        {f.frames, "Button1"}, {f.printPreview, "Button2"}, {f.text, "Button1"}, {f.resize, "Button1"}};
    for (const auto& [window, name] : buttons) {
        auto* button = window ? window->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
        if (button) button->setText(ok);
    }
}

// The credits window's labels; the Korean credit keeps its English caption in
// every language but Hangul.
void WriteCredits(CreditsWindow& credits, const QStringList& table, bool korean) {
    // WriteCreditLines writes the table's lines first, so the fixed caption then replaces whatever
    // the table gave credit 20.
    credits.WriteCreditLines(table);
    if (!korean) credits.WriteCreditLine(kKoreanCredit, QStringLiteral("Korean translation: "));
}

// Arabic reads right to left in the main window and its menus, every other
// language left to right. The menus are windows of their own, so they take
// the direction apart.
void SetReadingDirection(MainWindow& main) {
    // The comparison uses the stored name "Arab". Because the direction is set on every call,
    // switching away from Arab returns the window and each menu to left to right.
    const Qt::LayoutDirection direction =
        main.LanguageName == QStringLiteral("Arab") ? Qt::RightToLeft : Qt::LeftToRight;
    main.setLayoutDirection(direction);
    // findChildren is recursive, so submenus take the direction too.
    for (QMenu* menu : main.findChildren<QMenu*>()) menu->setLayoutDirection(direction);
}

// The style entries keep fixed texts, Japanese or English.
void WriteStyleEntries(MainWindow& main, bool japanese) {
    main.CharcoalItem->setText(japanese ? QStringLiteral("チャコール") : QStringLiteral("Charcoal"));
    main.SlateItem->setText(japanese ? QStringLiteral("スレート") : QStringLiteral("Slate"));
    main.ObsidianItem->setText(japanese ? QStringLiteral("黒曜石") : QStringLiteral("Obsidian"));
}

}  // namespace

// Without text tables, the given table is used as it is, with no English fill. The reading
// direction and message strings are set before any window's rows. The OK buttons are written after
// every window's rows.
void ApplyLanguageTexts(const QStringList& given, ProgramContext& program) {
    const Forms& f = program.forms;
    MainWindow& main = *f.mainWindow;
    const QStringList table =
        f.textTables ? CompleteFromEnglish(given, f.textTables->EnglishText) : given;
    // Hangul is the only language whose OK buttons and Korean credit differ from English.
    const bool korean = main.LanguageName == QStringLiteral("Hangul");
    SetReadingDirection(main);
    WriteMessageStrings(table, program.messages);
    WriteRows(&main, table, kMainWindow);
    WriteStyleEntries(main, main.LanguageName == QStringLiteral("Japanese"));
    WriteRows(f.batch, table,
              {{"", 36}, {"Label1", 33}, {"Label2", 34}, {"CheckBox1", 35}, {"Button1", 37},
               {"Button4", 38}, {"Button5", 39}, {"Label4", 244}});
    // ShowSummary runs after the run texts are replaced, so it works from the new ones.
    if (f.batch) {
        WriteBatchTexts(table, f.batch->Texts);
        f.batch->ShowSummary();
    }
    WriteRows(f.about, table, {{"", 23}, {"Label1", 40}, {"Label1", 41, Into::Hint}});
    if (f.about) f.about->ShowLegalLink(main.LanguageName == QStringLiteral("French"));
    if (f.panel) {
        // The rows are read before and after writing, so TranslateEffectNames receives both the
        // old and the new text of each row.
        const QStringList rowsBefore = RowTexts(*f.panel);
        WritePanelTexts(table, *f.panel);
        main.TranslateEffectNames(rowsBefore, RowTexts(*f.panel));
    }
    WriteRows(f.frames, table,
              {{"", 115}, {"Label1", 116}, {"Label3", 117}, {"Label4", 118}, {"Label2", 119},
               {"Label5", 120}},
              {{"ComboBox1", {121, 122, 123, 124, 125, 232}}});
    WriteRows(f.printPreview, table,
              {{"", 126}, {"Label1", 127}, {"Label2", 128}, {"RadioButton4", 129},
               {"RadioButton5", 130}, {"GroupBox1", 131}, {"RadioButton1", 132},
               {"RadioButton2", 133}, {"RadioButton3", 134}, {"RadioGroup1", 190},
               {"Button3", 137}});
    WriteRows(f.donation, table, {{"", 135}, {"Button1", 137}});
    WriteRows(f.text, table,
              {{"", 138}, {"Label1", 139}, {"BitBtn1", 140}, {"BitBtn2", 141}, {"CheckBox1", 152},
               {"Button3", 137}},
              {{"ComboBox1", {142, 143, 144, 145, 146, 147, 148, 149, 150, 151}}});
    WriteRows(f.resize, table,
              {{"", 153}, {"Label1", 154}, {"Label2", 155}, {"CheckBox1", 156}, {"CheckBox2", 157},
               {"Button2", 137}});
    WriteRows(f.sourceModification, table,
              {{"", 158}, {"Label7", 159}, {"Label8", 160}, {"Label9", 161}, {"Label10", 162},
               {"Label11", 163}, {"Button3", 164}, {"Button1", 137}, {"Button2", 165}});
    WriteRows(f.retouchBrush, table, {{"", 247}});
    WriteRows(f.credits, table, {{"", 169}});
    if (f.credits) WriteCredits(*f.credits, table, korean);
    WriteRows(f.script, table,
              {{"", 208}, {"ScriptMenu1", 208}, {"SpeedButton1", 227}, {"Newscript1", 209}, {"Loadscript1", 210}, {"Savescript1", 211},
               {"Addcurrenteffect1", 212}, {"Storeleftimage1", 213}, {"Storerightimage1", 214},
               {"Retrievetoleft1", 215}, {"Retrievetoright1", 216}, {"Swapimages1", 217},
               {"Restoresourceimage1", 218}, {"Resizesourceimage1", 219}, {"Resizerightpanelimage1", 220},
               {"Deleteline1", 223}, {"Insertline1", 224}, {"Automaticcontrast1", 17}, {"Invertcolors1", 236}});
    if (f.script) {
        // Written outside WriteRows because these are not controls: a stored message and the
        // action column's header.
        f.script->NewScriptMsg = TableLine(table, 225);
        f.script->SetActionHeader(TableLine(table, 226));
    }
    WriteOkButtons(f, korean);
    // Only a visible panel is hidden and shown again, which redisplays it with its new texts. A
    // hidden panel stays hidden.
    if (f.panel && f.panel->isVisible()) {
        f.panel->hide();
        f.panel->show();
    }
}

}  // namespace mq
