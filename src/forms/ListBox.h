#pragma once

#include <QListWidget>

class QLabel;

// A list box whose row is chosen by a click on it, or by Enter or Space on the
// highlighted row. Arrows, Page Up/Down and Home/End move the highlight.
//
// Typed letters make a search instead of Qt's keyboard search, which reaches
// only the first row that begins with them: the text typed so far shows in a
// field at the bottom of the list, and its owner, told of each change, shows
// the rows it finds. Backspace takes back the last letter, Escape the whole
// search; a space belongs to the search once one has begun ("la r").
class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent);

    // Rows added at the end, each with its key (none when keys are fewer).
    void addRows(const QStringList& rows, const QList<QVariant>& keys = {});
    // The key of the selected row, none without one.
    QVariant chosenKey() const;

    const QString& search() const { return m_search; }
    // Ends the search without telling the owner (the list is filled anew).
    void clearSearch();

    void keyboardSearch(const QString& search) override;

signals:
    void chosen();
    void searchChanged(const QString& search);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void setSearch(const QString& search);
    void placeSearchField();

    QString m_search;
    QLabel* m_searchField = nullptr; // shown while a search goes on
};
