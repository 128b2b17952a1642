#include "ShownControls.h"

#include "CaptionLabel.h"
#include "Control.h"
#include "GraphicalButton.h"
#include "ProgressBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace {

QString nameOf(const QObject* object)
{
    return object ? object->objectName() : QStringLiteral("(none)");
}

template <typename Widget> Widget* as(const QWidget* widget)
{
    auto* typed = qobject_cast<Widget*>(widget);
    if (!typed)
        QTest::qFail(qPrintable(nameOf(widget) + QStringLiteral(" is not a ") + Widget::staticMetaObject.className()),
                     __FILE__, __LINE__);
    return typed;
}

} // namespace

QString shownText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    QTest::qFail(qPrintable(nameOf(widget) + QStringLiteral(" shows no text")), __FILE__, __LINE__);
    return {};
}

QStringList rows(const QWidget* widget)
{
    QStringList shown;
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
    } else if (auto* list = as<const QListWidget>(widget)) {
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
    }
    return shown;
}

Colour backColour(const QWidget* widget)
{
    const auto* button = as<const GraphicalButton>(widget);
    return button ? button->backColour() : Colour{};
}

Colour foreColour(const QWidget* widget)
{
    const auto* label = as<const CaptionLabel>(widget);
    return label ? label->foreColour() : Colour{};
}

bool isChosen(const QWidget* widget)
{
    const auto* button = as<const GraphicalButton>(widget);
    return button && button->isChecked();
}

bool timerRuns(const QTimer* timer)
{
    if (!timer)
        QTest::qFail("no timer", __FILE__, __LINE__);
    return timer && timer->isActive();
}

float progress(const QWidget* widget)
{
    const auto* bar = as<const ProgressBar>(widget);
    return bar ? bar->progress() : 0;
}

QString shownText(const Control& control)
{
    return shownText(control.widget());
}

QStringList rows(const Control& control)
{
    return rows(control.widget());
}

Colour backColour(const Control& control)
{
    return backColour(control.widget());
}

float progress(const Control& control)
{
    return progress(control.widget());
}
