#include "PictureWidget.h"

#include <QImageReader>
#include <QPainter>

PictureWidget::PictureWidget(QString path, QWidget* parent) : QWidget(parent), m_path(std::move(path))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pictureSize = QImageReader(m_path).size();
}

void PictureWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_path.isEmpty() || size().isEmpty() || m_shown.size() == size())
        return;
    QImageReader reader(m_path);
    reader.setScaledSize(size());
    m_shown = reader.read();
    update();
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(rect(), m_shown);
}
