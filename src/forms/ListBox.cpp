#include "ListBox.h"

#include <QApplication>
#include <QKeyEvent>

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, &ListBox::chosen);
}

bool ListBox::searching() const
{
    return m_lastSearch.isValid() && !m_lastSearch.hasExpired(QApplication::keyboardInputInterval());
}

void ListBox::keyboardSearch(const QString& search)
{
    if (!search.isEmpty())
        m_lastSearch.start();
    QListWidget::keyboardSearch(search);
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = event->key();
    const bool choose = key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && !searching());
    if (plain && choose && currentItem()) {
        setCurrentItem(currentItem()); // highlighted, also when it only had the focus frame
        event->accept();
        emit chosen();
        return;
    }
    QListWidget::keyPressEvent(event);
}
