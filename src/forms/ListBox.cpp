#include "ListBox.h"

#include "PrintableText.h"

#include <QKeyEvent>
#include <QLabel>

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, &ListBox::chosen);
    m_searchField = new QLabel(this);
    m_searchField->setObjectName(QStringLiteral("search"));
    m_searchField->setAutoFillBackground(true);
    m_searchField->setFrameShape(QFrame::Box);
    m_searchField->setTextFormat(Qt::PlainText);
    m_searchField->setAccessibleName(QStringLiteral("Recherche dans la liste"));
    m_searchField->hide();
}

void ListBox::addRows(const QStringList& rows, const QList<QVariant>& keys)
{
    const int first = count();
    addItems(rows);
    for (qsizetype row = 0; row < keys.size() && row < rows.size(); ++row)
        item(first + int(row))->setData(Qt::UserRole, keys[row]);
}

QVariant ListBox::chosenKey() const
{
    const QList<QListWidgetItem*> picked = selectedItems();
    return picked.isEmpty() ? QVariant() : picked.front()->data(Qt::UserRole);
}

void ListBox::clearSearch()
{
    if (m_search.isEmpty())
        return; // nothing to lay out again
    m_search.clear();
    m_searchField->hide();
    setViewportMargins(0, 0, 0, 0);
}

// Where Qt sends the text of an input method (a composed "é"): to our
// search, its printable characters only, and no space to begin it.
void ListBox::keyboardSearch(const QString& search)
{
    QString printable;
    for (const QChar c : search) {
        if (c.isPrint())
            printable += c;
    }
    if (m_search.isEmpty())
        printable = printable.trimmed();
    if (!printable.isEmpty())
        setSearch(m_search + printable);
}

void ListBox::setSearch(const QString& search)
{
    m_search = search;
    m_searchField->setText(QStringLiteral("Recherche : %1").arg(printableText(search)));
    m_searchField->setVisible(!search.isEmpty());
    // The rows make room for the field: none hides behind it.
    setViewportMargins(0, 0, 0, search.isEmpty() ? 0 : m_searchField->sizeHint().height());
    placeSearchField();
    emit searchChanged(search);
}

void ListBox::placeSearchField()
{
    // Right under the visible rows, as wide as they are: beside the vertical
    // scroll bar, above the horizontal one.
    const QRect rows = viewport()->geometry();
    const int height = m_searchField->sizeHint().height();
    m_searchField->setGeometry(rows.left(), rows.bottom() + 1, rows.width(), height);
}

bool ListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        placeSearchField(); // the rows' room changes with the scroll bars and the field itself
    return QListWidget::viewportEvent(event);
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = event->key();
    if (plain) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && m_search.isEmpty())) {
            if (currentItem() && (currentItem()->flags() & Qt::ItemIsEnabled)) {
                setCurrentItem(currentItem()); // highlighted, also when it only had the focus frame
                event->accept();
                emit chosen();
            }
            return;
        }
        if (key == Qt::Key_Backspace && !m_search.isEmpty()) {
            setSearch(m_search.chopped(1));
            return;
        }
        if (key == Qt::Key_Escape && !m_search.isEmpty()) {
            setSearch(QString());
            return;
        }
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).isPrint() && (key != Qt::Key_Space || !m_search.isEmpty())) {
            keyboardSearch(text);
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}
