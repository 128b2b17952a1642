#include "GraphicalButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace {
constexpr int FocusInsetPx = 3;
}

GraphicalButton::GraphicalButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setCheckable(true);
}

void GraphicalButton::setBackColour(Colour colour)
{
    m_backColour = colour;
    QPalette p = palette();
    p.setColor(QPalette::Button, toQColor(colour));
    setPalette(p);
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& p = palette();
    const QBrush fill = p.brush(QPalette::Button);
    qDrawWinButton(&painter, rect(), p, isDown(), &fill);
    // The caption moves with the face when pressed, as on a classic button.
    const QRect face = isDown() ? rect().translated(1, 1) : rect();
    style()->drawItemText(&painter, face, Qt::AlignCenter | Qt::TextShowMnemonic, p, isEnabled(), text(),
                          QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(FocusInsetPx, FocusInsetPx, -FocusInsetPx, -FocusInsetPx);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
