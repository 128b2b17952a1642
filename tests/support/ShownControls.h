#pragma once

#include "Colours.h"

#include <QString>
#include <QStringList>

class Control;
class QTimer;
class QWidget;

// What a widget shows, read as a user would see it. A widget of another kind,
// or none, fails the running test function and reads as empty.

// A label's or button's caption, a text box's text, a combo box's edit field.
QString shownText(const QWidget* widget);
// The rows of a list or combo box.
QStringList rows(const QWidget* widget);
// A graphical button's back colour, a label's fore colour (design colours).
Colour backColour(const QWidget* widget);
Colour foreColour(const QWidget* widget);
// Whether a graphical button marks the choice made (its checked state).
bool isChosen(const QWidget* widget);
// Whether a timer runs.
bool timerRuns(const QTimer* timer);
// A progress bar's value.
float progress(const QWidget* widget);

// The same of a control named as the design names it, for the scenarios
// that speak the design's words ("Combo3=75").
QString shownText(const Control& control);
QStringList rows(const Control& control);
Colour backColour(const Control& control);
float progress(const Control& control);
