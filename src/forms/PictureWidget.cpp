#include "PictureWidget.h"

#include <QImageReader>
#include <QPainter>

PictureWidget::PictureWidget(QString path, QWidget* parent) : QWidget(parent), m_path(std::move(path))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pictureSize = QImageReader(m_path).size();
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    // Decoded when painted, not at every resize: a load sets Height, then
    // Width, and only the last size is ever shown.
    if (!m_path.isEmpty() && !size().isEmpty() && m_shown.size() != size()) {
        m_shown = QImage(); // the old one goes before the new one comes
        QImageReader reader(m_path);
        reader.setScaledSize(size());
        m_shown = reader.read();
    }
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(rect(), m_shown);
}
