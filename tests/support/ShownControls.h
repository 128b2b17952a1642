#pragma once

#include "Colours.h"

#include <QString>
#include <QStringList>

class Control;

// What a control shows, read from its widget as a user would see it. A
// control of another kind fails the running test function and reads as empty.

// A label's or button's caption, a text box's text, a combo box's edit field.
QString shownText(const Control& control);
// The rows of a list or combo box.
QStringList rows(const Control& control);
// A graphical button's back colour, a label's fore colour (design colours).
Colour backColour(const Control& control);
Colour foreColour(const Control& control);
// Whether a graphical button marks the choice made (its checked state).
bool isChosen(const Control& control);
// Whether a timer runs.
bool timerRuns(const Control& control);
// A progress bar's value.
float progress(const Control& control);
