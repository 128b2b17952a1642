#include "UserActions.h"

#include "Control.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

QString nameOf(const QWidget* widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

} // namespace

void pick(QWidget* comboOrList, const QString& start)
{
    if (auto* combo = qobject_cast<QComboBox*>(comboOrList)) {
        QVERIFY2(combo->isVisible(), qPrintable(nameOf(combo)));
        const int index = combo->findText(start, Qt::MatchStartsWith);
        QVERIFY2(index >= 0, qPrintable(start));
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex row = view->model()->index(index, combo->modelColumn());
        view->scrollTo(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        QTRY_VERIFY(!view->isVisible());
    } else if (auto* list = qobject_cast<QListWidget*>(comboOrList)) {
        QVERIFY2(list->isVisible(), qPrintable(nameOf(list)));
        const auto items = list->findItems(start, Qt::MatchStartsWith);
        QVERIFY2(!items.isEmpty(), qPrintable(start));
        list->scrollToItem(items.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
    } else {
        QFAIL(qPrintable(nameOf(comboOrList) + QStringLiteral(" is neither a list nor a combo box")));
    }
}

void click(QWidget* button)
{
    QVERIFY2(button && button->isVisible(), qPrintable(nameOf(button)));
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(QWidget* box, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(box);
    QVERIFY2(edit && edit->isVisible(), qPrintable(nameOf(box)));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else // a character no key of the test's keyboard gives
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void pick(Control& control, const QString& start)
{
    pick(control.widget(), start);
}

void click(Control& button)
{
    click(button.widget());
}
