#pragma once

#include "Control.h"
#include "DesignedWidgets.h"
#include "FormDesign.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QTimer;

// A top-level window built from its design table by one loop. It has no title
// bar; a sizable one has a frame by which the platform resizes the window only.
// Its outer height, width, top and left are single-precision twips, as the
// designs and the scaler speak of them. Qt's geometry is the one
// record of the size: the twips last written only add the fraction of a pixel
// that the pixels cannot hold, while they still give the window's pixels.
// Screen readers find its controls without those that only decorate it: its
// shapes, and its labels and pictures while they show nothing.
class FormWindow : public QWidget {
    Q_OBJECT

public:
    explicit FormWindow(const FormDesign& design);
    ~FormWindow() override;

    const QString& formName() const { return m_name; }
    StartPosition startPosition() const { return m_startPosition; }

    // The controls in the window's fixed enumeration order (the design's).
    const std::vector<Control*>& controls() const { return m_order; }
    // A control of the design, as its design describes it (the scenarios of
    // the tests name them so). Throws VistarelError for a name it lacks.
    Control& control(DesignedControl control) const;
    // Fills a struct of typed widgets from the rows of the design they are
    // bound to (DesignedWidgets.h).
    template <typename Widgets, typename... Bindings>
    void fillWidgets(Widgets& widgets, const std::tuple<Bindings...>& bindings) const
    {
        ::fillWidgets(
            widgets, [this](std::size_t row) { return designedObject(row); }, bindings);
    }

    // The whole window, in twips of the screen. The size throws VistarelError
    // beyond what a window can take (negative, not finite, larger than Qt's limit).
    float heightTwips() const;
    float widthTwips() const;
    void setHeightTwips(float twips);
    void setWidthTwips(float twips);
    double topTwips() const;
    double leftTwips() const;
    void moveTwips(double top, double left);

    // Centres the window on the screen as it is now.
    void centreOnScreen();

    // The first control of the tab order that is shown and enabled, or nullptr.
    QWidget* firstInTabOrder() const;
    // Raises and activates the window (also where the window manager gives
    // no focus by itself) and puts the focus on the given control, by default
    // the first of the tab order.
    void activate(QWidget* focus = nullptr);

    // Thickness of the frame around the client area, in pixels.
    int frameThickness() const { return m_frame; }
    QWidget* clientArea() const { return m_client; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Control& control(QStringView name, int index) const;
    // The widget, or the timer, of a row of the design.
    QObject* designedObject(std::size_t row) const;
    Qt::Edges edgesAt(const QPoint& pos) const;
    void setSizePixels(QSize pixels);
    void placeClientArea();

    QString m_name;
    BorderStyle m_border;
    StartPosition m_startPosition;
    int m_frame;
    float m_heightTwips = 0; // as last written, in force while the pixels are theirs
    float m_widthTwips = 0;
    QWidget* m_client;
    std::vector<std::unique_ptr<Control>> m_controls; // destroyed before the widgets
    std::vector<Control*> m_order;
};
