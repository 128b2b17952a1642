#pragma once

#include "Colours.h"

#include <QPushButton>

// A command button of graphical style: a classic bevelled button filled with
// its back colour (the palette's Button role), so that a colour set at run
// time shows whatever the style; sunken while pressed. Such buttons mark a
// choice by their colour: it is also their checked state, which a screen
// reader tells; only the program sets it, a click never toggles it.
class GraphicalButton : public QPushButton {
    Q_OBJECT

public:
    GraphicalButton(const QString& caption, QWidget* parent);

    Colour backColour() const { return m_backColour; }
    void setBackColour(Colour colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    Colour m_backColour = systemColour(SystemColourIndex::ButtonFace);
};
