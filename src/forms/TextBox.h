#pragma once

#include <QLineEdit>

// A text box (and the edit field of a combo box). Alt with a letter is an
// access key, never typing: when no button of the window answers to it (a
// hidden "&Valider", say), the letter is not written into the box either.
// Qt's own line edit types it, which would slip a "v" into a latitude.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
