#include "ListBox.h"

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

void ListBox::clearSearch()
{
    m_search.clear();
    m_searchField->hide();
    setViewportMargins(0, 0, 0, 0);
}

// Where Qt sends the text of an input method (a composed "é"): to our search.
void ListBox::keyboardSearch(const QString& search)
{
    if (!search.isEmpty())
        setSearch(m_search + search);
}

void ListBox::setSearch(const QString& search)
{
    m_search = search;
    m_searchField->setText(QStringLiteral("Recherche : %1").arg(search));
    m_searchField->setVisible(!search.isEmpty());
    // The rows make room for the field: none hides behind it.
    setViewportMargins(0, 0, 0, search.isEmpty() ? 0 : m_searchField->sizeHint().height());
    placeSearchField();
    emit searchChanged(search);
}

void ListBox::placeSearchField()
{
    // Under the visible rows, the width of the list's inside.
    const QRect inside = contentsRect();
    const int height = m_searchField->sizeHint().height();
    m_searchField->setGeometry(inside.left(), inside.bottom() + 1 - height, inside.width(), height);
    m_searchField->raise();
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    placeSearchField();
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
            setSearch(m_search + text);
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}
