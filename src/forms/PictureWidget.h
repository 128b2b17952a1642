#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

// An image control: its picture stretched to fill its box. The decoded picture
// kept is never larger than the picture itself, and halved as long as the half
// still covers the box (a 1024 x 1024 sky is kept whole behind an 800 x 600 or
// a 7680 x 4320 screen, at 512 x 512 in a 400 x 300 box): the stretching
// happens as it is painted, and the only copy at the box's size is the
// window's own backing store.
class PictureWidget : public QWidget {
    Q_OBJECT

public:
    PictureWidget(QString path, QWidget* parent);

    // The picture's own size in pixels; empty when it cannot be read.
    QSize pictureSize() const { return m_pictureSize; }

    // The size the picture is decoded at for a box of that size.
    static QSize decodedSize(QSize picture, QSize box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QSize m_pictureSize;
    QImage m_kept; // the picture bounded by the widget's size
};
