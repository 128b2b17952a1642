#include "TextBox.h"

#include <QKeyEvent>

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    // Alt alone (Shift allowed); AltGr characters come without the Alt
    // modifier, and Ctrl+Alt is AltGr on some keyboards: both still type.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::AltModifier && !event->text().isEmpty()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
