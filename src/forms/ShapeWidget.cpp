#include "ShapeWidget.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr double CornerFraction = 0.1; // corner radius, as a part of the shorter side
}

ShapeWidget::ShapeWidget(ShapeStyle style, QWidget* parent) : QWidget(parent), m_style(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setColours(const QColor& fill, const QColor& border)
{
    m_fill = fill;
    m_border = border;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_fill);
    painter.setPen(QPen(m_border, 1));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_style == ShapeStyle::Circle) {
        const double diameter = std::min(box.width(), box.height());
        QRectF circle(0, 0, diameter, diameter);
        circle.moveCenter(box.center());
        painter.drawEllipse(circle);
    } else {
        const double radius = std::min(box.width(), box.height()) * CornerFraction;
        painter.drawRoundedRect(box, radius, radius);
    }
}
