#pragma once

#include "FormDesign.h"

#include <QColor>
#include <QWidget>

// A shape control: a circle centred in its box, or a rounded rectangle filling
// it; opaque fill and a solid border one pixel wide.
class ShapeWidget : public QWidget {
    Q_OBJECT

public:
    ShapeWidget(ShapeStyle style, QWidget* parent);
    void setColours(const QColor& fill, const QColor& border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShapeStyle m_style;
    QColor m_fill, m_border;
};
