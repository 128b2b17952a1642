#pragma once

#include <QElapsedTimer>
#include <QListWidget>

// A list box whose row is chosen by a click on it, or by Enter or Space on the
// highlighted row. Arrows, Page Up/Down, Home/End and typed letters only move
// the highlight; the letters go to Qt's keyboard search, which reaches the
// first row beginning with what was typed ("Bre" reaches Brest). A space typed
// while such a search goes on belongs to the name ("La R" reaches La Rochelle).
class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent);

    void keyboardSearch(const QString& search) override;

signals:
    void chosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool searching() const;

    QElapsedTimer m_lastSearch; // since the last typed letter
};
