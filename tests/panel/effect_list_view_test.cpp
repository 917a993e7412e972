// The effect list as it drops down: every row shows whole, in every language
// and in a larger font, and a click chooses the row under the pointer, also
// after the last row was chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include "panel/settings_panel.h"
#include "imaging/runs/effect_catalogue.h"
#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"

namespace mq {
namespace {

constexpr int kLastRow = runs::kRowCount - 1;

// What a row shows without the blanks at its end, which show nothing: an
// effect indented behind an arrow, a header alone and in bold.
QString ShownText(const QListWidget& list, int row) {
    QString text = list.item(row)->text();
    while (text.endsWith(u' ')) text.chop(1);
    return runs::IsHeaderRow(row) ? text : QStringLiteral("     >  ") + text;
}

QFont RowFont(const QListWidget& list, int row) {
    QFont font = list.font();
    font.setBold(runs::IsHeaderRow(row));
    return font;
}

class EffectList : public test::ProgramFixture {
protected:
    explicit EffectList(const QString& language) {
        main().LanguageName = language;
        ApplyStoredLanguage(*program);
        // Pictures of one size make every row usable, the merge row too.
        main().ShowSourcePicture(test::SmallPhoto(48, 32));
        main().ShowResultPicture(test::SmallPhoto(48, 32));
        panel().show();
        loop.advance(2000);
    }
    SettingsPanel& panel() { return *forms().panel; }
    QListWidget& list() { return *panel().EffectListBox; }

    void open() {
        if (!list().isVisible()) panel().EffectNameEditClick();
        ASSERT_TRUE(list().isVisible());
    }
    // The pointer moves onto the middle of the row's place and clicks there.
    void click(int row) {
        const QPoint at = list().visualItemRect(list().item(row)).center();
        QMouseEvent move(QEvent::MouseMove, at, list().viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list().viewport(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list().viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list().viewport(), &release);
    }
    // The rows that do not show whole in the open list, with why.
    QStringList cutRows() {
        QStringList cut;
        const QRect shown = list().viewport()->rect();
        const QRect screen = list().screen()->availableGeometry();
        if (!screen.contains(QRect(list().mapToGlobal(QPoint(0, 0)), list().size()))) cut << "the list leaves the screen";
        if (list().verticalScrollBar()->value() != 0) cut << "the list is scrolled";
        for (int row = 0; row < runs::kRowCount; ++row) {
            const QRect place = list().visualItemRect(list().item(row));
            const QFontMetrics metrics(RowFont(list(), row));
            const QString text = ShownText(list(), row);
            if (!shown.contains(place)) cut << QStringLiteral("row %1 lies outside the list").arg(row);
            if (metrics.boundingRect(text).height() > place.height())
                cut << QStringLiteral("row %1's text is higher than the row").arg(row);
            if (metrics.horizontalAdvance(text) > shown.width())
                cut << QStringLiteral("row %1's text is wider than the list").arg(row);
        }
        return cut;
    }
};

class EveryLanguage : public EffectList, public testing::TestWithParam<QString> {
protected:
    EveryLanguage() : EffectList(GetParam()) {}
};

TEST_P(EveryLanguage, ShowsEveryRowWhole) {
    open();
    const QStringList cut = cutRows();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, testing::ValuesIn(LanguageNames()),
                         [](const auto& info) { return info.param.toStdString(); });

// After the last row was chosen (which scrolled a list too short for its
// rows), a row is chosen by a click where it shows: the first and last rows,
// rows beside headers and the neighbours Cartoon 1 and 2; in the languages
// with the highest and the widest rows too. (Each row chosen renders its
// sample, so not all of them.)
class ClickedRows : public EffectList, public testing::TestWithParam<QString> {
protected:
    ClickedRows() : EffectList(GetParam()) {}
};

TEST_P(ClickedRows, AreTheRowsUnderThePointer) {
    open();
    click(kLastRow);
    ASSERT_FALSE(list().isVisible());
    ASSERT_EQ(panel().SelectedRow(), kLastRow);
    for (const int row : {1, 6, 8, 11, 24, 25, 33, kLastRow, 22}) {
        open();
        EXPECT_EQ(list().visualItemRect(list().item(0)).top(), 0) << "the list is scrolled";
        click(row);
        EXPECT_EQ(panel().SelectedRow(), row);
        EXPECT_EQ(panel().EffectNameEdit->text(), list().item(row)->text());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ClickedRows,
                         testing::Values(QStringLiteral("English"), QStringLiteral("Japanese"),
                                         QStringLiteral("Russian")),
                         [](const auto& info) { return info.param.toStdString(); });

class LargerFont : public EffectList, public testing::TestWithParam<int> {
protected:
    LargerFont() : EffectList(QStringLiteral("English")) {
        list().setStyleSheet(QStringLiteral("QListWidget { font-size: %1px; }").arg(GetParam()));
    }
};

TEST_P(LargerFont, ShowsEveryRowWhole) {
    open();
    EXPECT_EQ(list().font().pixelSize(), GetParam());
    const QStringList cut = cutRows();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    click(kLastRow);
    open();
    click(runs::kFirstEffectRow + 1);
    EXPECT_EQ(panel().SelectedRow(), runs::kFirstEffectRow + 1);
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, LargerFont, testing::Values(14, 16, 18),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

}  // namespace
}  // namespace mq
