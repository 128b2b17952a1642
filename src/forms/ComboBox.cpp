#include "ComboBox.h"

#include "TextBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFrame>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>

#include <QAccessibleWidget>
#include <QLineEdit>

#include <algorithm>

namespace {

// What a screen reader is told of a combo box: its accessible name (Qt's own
// interface names it by its current text on Linux, so that an empty box has
// no name at all and "Département" is never said), its text as the value,
// and the drop-down list and edit field as its children.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child->object() == box()->view())
            return 0;
        return box()->lineEdit() && child->object() == box()->lineEdit() ? 1 : -1;
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* comboBoxAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(ComboBox::staticMetaObject.className()))
        return new ComboBoxAccessible(static_cast<ComboBox*>(object));
    return nullptr;
}

} // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    static const bool accessibleInstalled = (QAccessible::installFactory(comboBoxAccessible), true);
    Q_UNUSED(accessibleInstalled);
    setLineEdit(new TextBox(QString(), this)); // editable, and Alt+letter never typed
    // A chosen row wider than the box shows from its start, name first: the
    // line edit would keep its cursor, and its view, at the row's end.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { lineEdit()->setCursorPosition(0); });
}

void ComboBox::addRows(const QStringList& rows, const QList<QVariant>& keys)
{
    // Adding to an empty combo box must not put the row in its edit field.
    // Restored once for all the rows: each restoring lays out the edit
    // field's text again (95 departments, tens of satellites).
    const QString edit = currentText();
    const int current = currentIndex();
    const int first = count();
    addItems(rows);
    for (qsizetype row = 0; row < keys.size() && row < rows.size(); ++row)
        setItemData(first + int(row), keys[row], Qt::UserRole);
    setCurrentIndex(current);
    setEditText(edit);
}

QVariant ComboBox::chosenKey() const
{
    return currentIndex() < 0 ? QVariant() : currentData(Qt::UserRole);
}

void ComboBox::showPopup()
{
    // Measured at each opening: rows and font change after the box is built.
    QAbstractItemView* list = view();
    const int frame = 2 * list->frameWidth();
    const int scrollBar = count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int widest = list->sizeHintForColumn(0) + frame + scrollBar;
    // The list sits in a framed drop-down window, which must fit on the screen.
    const auto* popup = qobject_cast<const QFrame*>(list->parentWidget());
    const int popupFrame = popup ? 2 * popup->frameWidth() : 0;
    const int screenWidth = screen() ? screen()->availableGeometry().width() - popupFrame : widest;
    list->setMinimumWidth(std::min(widest, screenWidth));
    QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    bool stepping = false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepping = !(event->modifiers() & Qt::AltModifier); // Alt+Down opens the list
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        stepping = true;
        break;
    default:
        break;
    }
    const QScopedValueRollback browsing(m_browsing, stepping);
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    const QScopedValueRollback browsing(m_browsing, true);
    QComboBox::wheelEvent(event);
}

void ComboBox::setRowFinder(RowFinder finder, NothingFound nothingFound)
{
    m_finder = std::move(finder);
    m_nothingFound = std::move(nothingFound);
    if (m_offered)
        return;
    setCompleter(nullptr); // no inline completion of a row the user never saw
    m_offeredRows = new QStandardItemModel(this);
    m_offered = new QCompleter(m_offeredRows, this);
    m_offered->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_offered->setMaxVisibleItems(maxVisibleItems());
    // Attached to the edit field without being its completer: the field
    // neither completes nor filters by itself, the finder decides.
    m_offered->setWidget(lineEdit());
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::offerRows);
    connect(m_offered, qOverload<const QModelIndex&>(&QCompleter::activated), this, &ComboBox::chooseOffered);
    // Tab in the offered rows chooses the highlighted one, as Enter does,
    // rather than leaving the box with a text that chose nothing.
    m_offered->popup()->installEventFilter(this);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_offered && watched == m_offered->popup() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && m_offered->popup()->currentIndex().isValid()) {
            const QModelIndex row = m_offered->popup()->currentIndex();
            m_offered->popup()->hide();
            chooseOffered(row);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::chooseOffered(const QModelIndex& row)
{
    if (!row.isValid() || std::size_t(row.row()) >= m_offeredIndexes.size())
        return;
    const int chosen = int(m_offeredIndexes[std::size_t(row.row())]);
    setCurrentIndex(chosen);
    lineEdit()->setText(itemText(chosen)); // also when it was the current row already
    emit activated(chosen);
}

void ComboBox::offerRows(const QString& typed)
{
    const bool blank = typed.trimmed().isEmpty();
    m_offeredIndexes = blank ? std::vector<std::size_t>() : m_finder(typed);
    m_offeredRows->clear();
    for (const std::size_t index : m_offeredIndexes)
        m_offeredRows->appendRow(new QStandardItem(itemText(int(index))));
    if (m_offeredIndexes.empty() && !blank && m_nothingFound) {
        // Said where the user looks, under the box; never chosen.
        auto* nothing = new QStandardItem(m_nothingFound(typed));
        nothing->setFlags(Qt::NoItemFlags);
        m_offeredRows->appendRow(nothing);
    }
    QAbstractItemView* popup = m_offered->popup();
    if (m_offeredRows->rowCount() == 0) {
        popup->hide();
        return;
    }
    popup->setFont(font()); // the rows as the box's own list shows them
    popup->setMinimumWidth(std::max(width(), popup->sizeHintForColumn(0) + 2 * popup->frameWidth() +
                                                 style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    m_offered->complete(lineEdit()->rect());
    // The best row highlighted: Enter chooses what the user sees.
    if (!m_offeredIndexes.empty())
        popup->setCurrentIndex(m_offered->completionModel()->index(0, 0));
}
