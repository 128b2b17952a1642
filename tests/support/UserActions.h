#pragma once

#include <QString>

class Control;

// What a user does to the windows, through the real widgets: mouse clicks and
// keys sent by Qt Test, never a handler called by name. Each one fails the
// running test when the control is not there for the user (hidden, or no row
// of that text).

// A pick in a combo box (its list opened with Alt+Down, then a click on the
// row) or in a list (a click on the row), found by the start of its text.
void pick(Control& control, const QString& start);

// A click on a button the user can see.
void click(Control& button);

// The user's typing replaces a text box's text.
void type(Control& box, const QString& text);
