// A size typed in the resize window stays as typed: with the ratio kept only
// the other field follows it, and a key that changes no field's text (Tab,
// Shift+Tab, arrows, Home, End, Shift) derives nothing, also where its
// release lands in the next field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "support/case_name.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "tools/resize_window.h"

namespace mq {
namespace {

struct KeyAfter {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void Send(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(to, &event);
}

// A key as the keyboard gives it: the press to the focus widget, the
// release to the focus widget of then.
void Press(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    Send(QApplication::focusWidget(), QEvent::KeyPress, key, modifiers, text);
    Send(QApplication::focusWidget(), QEvent::KeyRelease, key, modifiers, text);
}

void PrintTo(const KeyAfter& key, std::ostream* out) { *out << key.name; }

class ResizeTypedSize : public ::testing::TestWithParam<KeyAfter>, public test::ProgramFixture {
protected:
    ResizeTypedSize() {
        // 720 x 477: a width of 300 gives a height of 198, from which the
        // width would come back as 298.
        main().ShowSourcePicture(test::SmallPhoto(720, 477));
        main().ShowResultPicture(test::SmallPhoto(720, 477));
        window().show();
        window().activateWindow();
        QApplication::processEvents();
    }
    ResizeWindow& window() { return *forms().resize; }
};

TEST_P(ResizeTypedSize, KeepsTheTypedWidthAndDerivesTheHeightOnce) {
    QLineEdit& width = *window().Edit1;
    width.setFocus();
    width.selectAll();
    ASSERT_EQ(QApplication::focusWidget(), &width);
    for (const char digit : {'3', '0', '0'}) Press(Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QChar(digit)));
    ASSERT_EQ(width.text(), QStringLiteral("300"));
    ASSERT_EQ(window().Edit2->text(), QStringLiteral("198"));
    Press(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(width.text(), QStringLiteral("300"));
    EXPECT_EQ(window().Edit2->text(), QStringLiteral("198"));
    EXPECT_EQ(window().Edit3->text(), QStringLiteral("41"));
    EXPECT_EQ(window().Edit4->text(), QStringLiteral("41"));
}

INSTANTIATE_TEST_SUITE_P(Keys, ResizeTypedSize,
                         testing::Values(KeyAfter{"tab", Qt::Key_Tab, Qt::NoModifier},
                                         KeyAfter{"shift_tab", Qt::Key_Backtab, Qt::ShiftModifier},
                                         KeyAfter{"left", Qt::Key_Left, Qt::NoModifier},
                                         KeyAfter{"right", Qt::Key_Right, Qt::NoModifier},
                                         KeyAfter{"up", Qt::Key_Up, Qt::NoModifier},
                                         KeyAfter{"home", Qt::Key_Home, Qt::NoModifier},
                                         KeyAfter{"end", Qt::Key_End, Qt::NoModifier},
                                         KeyAfter{"shift", Qt::Key_Shift, Qt::NoModifier}),
                         test::CaseName{});

}  // namespace
}  // namespace mq
