/*
 * Puts Qt's file dialog behind the program's FileChooser interface; each dialog is parented to the
 * active window and run through ExecOnTop. Filters arrive in the program's form, with a
 * description and a pattern list alternating between '|' marks. QtNameFilters turns them into Qt
 * name filters with every pattern in both lower and upper case. FilterIndexOf maps the dialog's
 * chosen filter back to a number counted from 1. DesktopFileChooser hands out one shared chooser.
 */
#include "windows/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

#include "windows/dialog_on_top.h"

namespace mq {
namespace {

// Example: " *.bmp;*.Png" gives *.bmp, *.BMP, *.png, *.PNG. A pattern already offered, whether a
// repeat or one whose two cases match such as *, is added only once.
QStringList BothCases(const QString& patterns) {
    QStringList offered;
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        for (const QString& form : {pattern.trimmed().toLower(), pattern.trimmed().toUpper()}) {
            if (!form.isEmpty() && !offered.contains(form)) offered << form;
        }
    }
    return offered;
}

class QtFileChooser final : public FileChooser {
public:
    QString chooseOpenFile(const QString& folder, const QString& filter) override {
        // Reuses the multi-file dialog and takes its first selection, or an empty string when the
        // dialog is cancelled.
        return chooseOpenFiles(folder, filter).value(0);
    }

    QStringList chooseOpenFiles(const QString& folder, const QString& filter) override {
        QFileDialog dialog(QApplication::activeWindow(), QString(), folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(QtNameFilters(filter));
        if (ExecOnTop(dialog) != QDialog::Accepted) return {};
        return dialog.selectedFiles();
    }

    QString chooseFolder(const QString& title) override {
        QFileDialog dialog(QApplication::activeWindow(), title);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (ExecOnTop(dialog) != QDialog::Accepted) return {};
        return dialog.selectedFiles().value(0);
    }

    std::optional<SaveChoice> chooseSaveFile(const QString& folder, const QString& filter,
                                             const QString& suggested, int filterIndex) override {
        QFileDialog dialog(QApplication::activeWindow(), QString(), folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        const QStringList filters = QtNameFilters(filter);
        dialog.setNameFilters(filters);
        // filterIndex counts from 1; an index out of range gives an empty filter name here.
        dialog.selectNameFilter(filters.value(filterIndex - 1));
        dialog.selectFile(suggested);
        if (ExecOnTop(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return SaveChoice{dialog.selectedFiles().first(),
                          FilterIndexOf(filters, dialog.selectedNameFilter())};
    }
};

}  // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read two at a time, so a trailing description without patterns is ignored:
    // "Text|*.txt|All" gives a single filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], BothCases(parts[i + 1]).join(QLatin1Char(' ')));
    return filters;
}

int FilterIndexOf(const QStringList& filters, const QString& selected) {
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i] == selected || filters[i].startsWith(selected + QStringLiteral(" (")))
            return static_cast<int>(i) + 1;
    }
    return 1;
}

FileChooser& DesktopFileChooser() {
    static QtFileChooser chooser;
    return chooser;
}

}  // namespace mq
