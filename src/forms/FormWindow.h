#pragma once

#include "Control.h"
#include "FormDesign.h"
#include "VistarelError.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

// A top-level window built from its design table by one loop. It has no title
// bar; a sizable one has a frame by which the platform resizes the window only.
// Its outer Height, Width, Top and Left are single-precision twips, readable
// and writable by name like a control's properties. Qt's geometry is the one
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
    // A control of the design, as its design describes it.
    Control& control(DesignedControl control) const;
    // Its widget, of the class its kind makes (see Control), or its timer.
    // A class the control's widget is not throws VistarelError: the window's
    // code and its design disagree.
    template <typename Widget> Widget& widget(DesignedControl control) const;
    QTimer& timer(DesignedControl control) const;

    // "Height", "Width", "Top", "Left" of the whole window, in twips.
    double formProperty(QStringView property) const;
    void setFormProperty(QStringView property, double value);
    float heightTwips() const;
    float widthTwips() const;
    void setHeightTwips(float twips);
    void setWidthTwips(float twips);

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

    // Called instead of closing when the platform asks the window to close
    // (Alt+F4, the window manager); without a handler the window closes.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Control& control(QStringView name, int index) const;
    [[noreturn]] void refuseClass(DesignedControl control) const;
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
    std::function<void()> m_closeHandler;
};

template <typename Widget> Widget& FormWindow::widget(DesignedControl designed) const
{
    if (auto* w = qobject_cast<Widget*>(control(designed).widget()))
        return *w;
    refuseClass(designed);
}
