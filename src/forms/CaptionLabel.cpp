/*
 * Plain-text label: setCaption() sets the text and then emits captionChanged(), and
 * setForeColour() stores the design colour and paints it as the palette's WindowText.
 */
#include "CaptionLabel.h"

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
}

void CaptionLabel::setCaption(const QString& caption)
{
    setText(caption);
    emit captionChanged();
}

void CaptionLabel::setForeColour(Colour colour)
{
    m_foreColour = colour;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    setPalette(p);
}
