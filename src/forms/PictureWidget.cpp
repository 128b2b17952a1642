#include "PictureWidget.h"

#include <QHash>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

PictureWidget::PictureWidget(QString path, QWidget* parent) : QWidget(parent), m_path(std::move(path))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!m_path.isEmpty())
        m_pictureSize = QImageReader(m_path).size();
}

// The size to decode a picture at for a box: the picture's own size, halved
// as long as it still covers the box. JPEG decoders reduce by halves at full
// speed, while other ratios (7/8 for a 1024-pixel sky on an 800-pixel screen)
// take libjpeg's generic scaled transforms, several times slower than decoding
// the whole picture.
QSize PictureWidget::decodedSize(QSize picture, QSize box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    while (picture.width() / 2 >= box.width() && picture.height() / 2 >= box.height())
        picture /= 2;
    return picture;
}

namespace {

// Each picture as decoded last, shared by the widgets that show it at that
// size: a window loaded again (a backdrop or a splash of a new run in the
// same process) paints it without decoding it again. The program shows two
// pictures, the sky (4 MB decoded, on screen the whole run) and the emblem.
QImage decoded(const QString& path, QSize size)
{
    static QHash<QString, QImage> lastOf;
    QImage& last = lastOf[path];
    if (last.size() != size) {
        last = QImage(); // the old one goes before the new one comes
        QImageReader reader(path);
        reader.setScaledSize(size);
        last = reader.read();
    }
    return last;
}

} // namespace

void PictureWidget::paintEvent(QPaintEvent* event)
{
    // Decoded when painted, not at every resize: a load sets Height, then
    // Width, and only the last size is ever shown. Never larger than the
    // picture itself: the painter stretches it onto the window's backing
    // store, the one copy at screen size.
    const QSize kept = decodedSize(m_pictureSize, size());
    if (!m_path.isEmpty() && !kept.isEmpty() && m_kept.size() != kept) {
        m_kept = QImage();
        m_kept = decoded(m_path, kept);
    }
    if (m_kept.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRegion(event->region());
    painter.drawImage(rect(), m_kept);
}
