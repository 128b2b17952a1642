#pragma once

#include <QComboBox>

#include <functional>
#include <vector>

class QCompleter;
class QStandardItemModel;

// A combo box whose drop-down list is as wide as its longest row (at most the
// screen's width), so that no row is cut; the box itself keeps its size and
// shows a chosen row from its start.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent);

    void showPopup() override;

    // Rows added at the end, each with its key (none when keys are fewer),
    // in one change; the edit field keeps its text.
    void addRows(const QStringList& rows, const QList<QVariant>& keys = {});
    // The key of the current row; none for a text typed in the edit field.
    QVariant chosenKey() const;

    // True while an arrow key, Page Up/Down, Home, End or the wheel steps
    // through the closed list: Qt reports each step as a choice (activated),
    // but the user is only looking through the rows.
    bool isBrowsing() const { return m_browsing; }

    // The rows a typed text finds, best first, by their index in the box.
    using RowFinder = std::function<std::vector<std::size_t>(const QString& typed)>;
    // What the list under the box says when a typed text finds no row.
    using NothingFound = std::function<QString(const QString& typed)>;
    // While the user types, the rows the finder gives are offered in a list
    // under the box, the best highlighted; Enter or a click chooses one, as a
    // pick in the box's own list would. A text that finds nothing shows the
    // words of nothingFound there, a row that cannot be chosen. Without a
    // finder, Qt's completion of the first row that starts with the text.
    void setRowFinder(RowFinder finder, NothingFound nothingFound);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void offerRows(const QString& typed);
    void chooseOffered(const QModelIndex& row);

    bool m_browsing = false;
    RowFinder m_finder;
    NothingFound m_nothingFound;
    QCompleter* m_offered = nullptr;
    QStandardItemModel* m_offeredRows = nullptr;
    std::vector<std::size_t> m_offeredIndexes; // the box's row of each offered one
};
