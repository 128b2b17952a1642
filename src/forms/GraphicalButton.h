#pragma once

#include <QPushButton>

// A command button of graphical style: a classic bevelled button filled with
// its back colour (the palette's Button role), so that a colour set at run
// time shows whatever the style; sunken while pressed.
class GraphicalButton : public QPushButton {
    Q_OBJECT

public:
    GraphicalButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
