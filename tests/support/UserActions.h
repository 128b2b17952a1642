#pragma once

#include <QString>

class Control;

// What a user does with the mouse and keyboard, on the real widgets of a
// control. Each checks that the control is shown first; a failed check fails
// the running test function (see QTest::currentTestFailed()).

// A pick in a combo box (its list opened with Alt+Down, then a click on the
// row) or in a list (a click on the row), found by the start of its text.
void pick(Control& control, const QString& start);

// A click on a button.
void click(Control& button);

// Typing that replaces a text box's text (Ctrl+A, Backspace, then the keys).
void type(Control& box, const QString& text);
