#pragma once

#include <QString>

class Control;
class QWidget;

// What a user does with the mouse and keyboard, on the real widgets. Each
// checks that the widget is shown first; a failed check fails the running
// test function (see QTest::currentTestFailed()).

// A pick in a combo box (its list opened with Alt+Down, then a click on the
// row) or in a list (a click on the row), found by the start of its text.
void pick(QWidget* comboOrList, const QString& start);

// A click on a button.
void click(QWidget* button);

// Typing that replaces a text box's text (Ctrl+A, Backspace, then the keys).
void type(QWidget* box, const QString& text);

// The same on a control named as the design names it (the scenarios' words).
void pick(Control& control, const QString& start);
void click(Control& button);
