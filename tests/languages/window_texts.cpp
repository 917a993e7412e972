/*
 * Reads back every text the program's windows show into one map, for the language tests to
 * compare. ExistingWindows gives the non-null form pointers in a fixed order. CollectWindowTexts
 * takes each window's title and tooltip, then hands every descendant object to CollectObject.
 * CollectObject picks properties by the object's Qt class, then passes the object to CollectItems
 * for combo, list and table rows. Each key joins the window name, the child's position in
 * findChildren order, its class name and its object name, so children with equal or empty object
 * names still get separate entries.
 */
#include "languages/window_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>

#include "automation/batch_window.h"
#include "automation/wait_window.h"
#include "automation/script_window.h"
#include "panel/settings_panel.h"
#include "panel/effect_sample_popup.h"
#include "mainwindow/main_window.h"
#include "tools/frames_window.h"
#include "tools/retouch_brush_window.h"
#include "tools/resize_window.h"
#include "tools/source_modification_window.h"
#include "tools/text_window.h"
#include "windows/about_window.h"
#include "windows/full_screen_window.h"
#include "windows/donation_window.h"
#include "windows/text_repository.h"
#include "windows/credits_window.h"
#include "windows/print_preview_window.h"

namespace mq::test {
namespace {

}  // namespace

QList<QWidget*> ExistingWindows(const Forms& f) {
    // The main window comes first. A form pointer that is null, such as one for a window not yet
    // created, is dropped in the loop below, so callers never get a null entry.
    const QList<QWidget*> all{f.mainWindow,  f.batch,  f.about,  f.panel,  f.frames,  f.printPreview,
                              f.fullScreen,  f.donation,  f.text,  f.resize, f.sourceModification, f.credits,
                              f.retouchBrush, f.script, f.wait, f.samplePopup, f.textTables};
    QList<QWidget*> existing;
    for (QWidget* window : all) {
        if (window) existing << window;
    }
    return existing;
}

namespace {

// A combo box stores its placeholder even when it is empty, then each item keyed by its index. A
// list widget's items share the same ":item" key scheme.
void CollectItems(QObject* object, const QString& key, WindowTexts& texts) {
    if (auto* box = qobject_cast<QComboBox*>(object)) {
        texts[key + QLatin1String(":placeholder")] = box->placeholderText();
        for (int i = 0; i < box->count(); ++i) texts[key + QLatin1String(":item") + QString::number(i)] = box->itemText(i);
    }
    if (auto* list = qobject_cast<QListWidget*>(object)) {
        for (int i = 0; i < list->count(); ++i) {
            texts[key + QLatin1String(":item") + QString::number(i)] = list->item(i)->text();
        }
    }
    if (auto* table = qobject_cast<QTableWidget*>(object)) {
        for (int c = 0; c < table->columnCount(); ++c) {
            // A column without a header item gives null and is skipped, so only columns with set
            // headers appear.
            if (const QTableWidgetItem* header = table->horizontalHeaderItem(c)) {
                texts[key + QLatin1String(":header") + QString::number(c)] = header->text();
            }
        }
    }
}

void CollectObject(QObject* object, const QString& key, WindowTexts& texts) {
    // An action gives only its text and tooltip. The widget checks below do not apply to it.
    if (auto* action = qobject_cast<QAction*>(object)) {
        texts[key + QLatin1String(":text")] = action->text();
        texts[key + QLatin1String(":hint")] = action->toolTip();
        return;
    }
    // These checks are not exclusive. A label, button, group box or line edit also passes the
    // QWidget check below and gets a ":hint" entry, even an empty one.
    if (auto* menu = qobject_cast<QMenu*>(object)) texts[key + QLatin1String(":title")] = menu->title();
    if (auto* label = qobject_cast<QLabel*>(object)) texts[key + QLatin1String(":text")] = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object)) texts[key + QLatin1String(":text")] = button->text();
    if (auto* group = qobject_cast<QGroupBox*>(object)) texts[key + QLatin1String(":title")] = group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(object)) texts[key + QLatin1String(":text")] = edit->text();
    if (auto* widget = qobject_cast<QWidget*>(object)) texts[key + QLatin1String(":hint")] = widget->toolTip();
    CollectItems(object, key, texts);
}

}  // namespace

WindowTexts CollectWindowTexts(const Forms& forms) {
    WindowTexts texts;
    for (QWidget* window : ExistingWindows(forms)) {
        const QString name = window->objectName();
        texts[name + QLatin1String(":caption")] = window->windowTitle();
        texts[name + QLatin1String(":hint")] = window->toolTip();
        int index = 0;
        // findChildren searches the whole tree and returns non-widget objects too, such as
        // actions. The index counts every object it returns, so each key stays unique within its
        // window.
        for (QObject* child : window->findChildren<QObject*>()) {
            const QString key = name + u'/' + QString::number(index++) + u'/' +
                                QString::fromLatin1(child->metaObject()->className()) + u'/' +
                                child->objectName();
            CollectObject(child, key, texts);
        }
    }
    return texts;
}

}  // namespace mq::test
