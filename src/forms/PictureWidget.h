#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

// An image control: its picture stretched to fill its box. The picture is kept
// at the size it is shown (a 1024 x 1024 sky behind an 800 x 600 screen is not
// kept at full size), decoded again when it is painted at another size.
class PictureWidget : public QWidget {
    Q_OBJECT

public:
    PictureWidget(QString path, QWidget* parent);

    // The picture's own size in pixels; empty when it cannot be read.
    QSize pictureSize() const { return m_pictureSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QSize m_pictureSize;
    QImage m_shown; // at the widget's size
};
