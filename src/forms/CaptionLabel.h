#pragma once

#include "Colours.h"

#include <QLabel>

// A label of a design, as plain text. Its caption changes through
// setCaption(), which tells its control (an auto-size label takes the new
// caption's size); its fore colour is a design colour.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    CaptionLabel(const QString& caption, QWidget* parent);

    void setCaption(const QString& caption);
    Colour foreColour() const { return m_foreColour; }
    void setForeColour(Colour colour);

signals:
    void captionChanged();

private:
    Colour m_foreColour = systemColour(SystemColourIndex::ButtonText);
};
