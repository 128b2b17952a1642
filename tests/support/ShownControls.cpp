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

template <typename Widget> Widget* as(const Control& control)
{
    auto* widget = qobject_cast<Widget*>(control.widget());
    if (!widget)
        QTest::qFail(qPrintable(control.name() + QStringLiteral(" is not a ") + Widget::staticMetaObject.className()),
                     __FILE__, __LINE__);
    return widget;
}

} // namespace

QString shownText(const Control& control)
{
    if (auto* label = qobject_cast<const QLabel*>(control.widget()))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control.widget()))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control.widget()))
        return combo->currentText();
    if (auto* button = qobject_cast<const QAbstractButton*>(control.widget()))
        return button->text();
    QTest::qFail(qPrintable(control.name() + QStringLiteral(" shows no text")), __FILE__, __LINE__);
    return {};
}

QStringList rows(const Control& control)
{
    QStringList shown;
    if (auto* combo = qobject_cast<const QComboBox*>(control.widget())) {
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
    } else if (auto* list = as<const QListWidget>(control)) {
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
    }
    return shown;
}

Colour backColour(const Control& control)
{
    const auto* button = as<const GraphicalButton>(control);
    return button ? button->backColour() : Colour{};
}

Colour foreColour(const Control& control)
{
    const auto* label = as<const CaptionLabel>(control);
    return label ? label->foreColour() : Colour{};
}

bool isChosen(const Control& control)
{
    const auto* button = as<const GraphicalButton>(control);
    return button && button->isChecked();
}

bool timerRuns(const Control& control)
{
    if (!control.timer())
        QTest::qFail(qPrintable(control.name() + QStringLiteral(" is not a timer")), __FILE__, __LINE__);
    return control.timer() && control.timer()->isActive();
}

float progress(const Control& control)
{
    const auto* bar = as<const ProgressBar>(control);
    return bar ? bar->progress() : 0;
}
