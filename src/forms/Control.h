#pragma once

#include "FormDesign.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QTimer;
class QWidget;

// One control of a window as its design describes it, speaking the designs'
// units: top, left, height and width in twips of its container, the font size
// in points, read and written as plain values by the pieces that rescale any
// control. Its widget, of its kind's class (CaptionLabel, TextBox,
// ComboBox, ListBox, QPushButton or GraphicalButton, ShapeWidget,
// PictureWidget, QFrame, ProgressBar), belongs to its window (a Qt child); a
// timer has a QTimer and no widget.
class Control : public QObject {
    Q_OBJECT

public:
    Control(const ControlDesign& design, QWidget* container, const FontDesign& windowFont);
    ~Control() override;

    const QString& name() const { return m_name; }
    int index() const { return m_index; }
    ControlKind kind() const { return m_kind; }
    QWidget* widget() const { return m_widget; }
    QTimer* timer() const { return m_timer; }

    // Twips of the container. A timer has a place and no size.
    double topTwips() const { return m_top; }
    double leftTwips() const { return m_left; }
    std::optional<double> heightTwips() const;
    std::optional<double> widthTwips() const;
    // Points; only the kinds that show text have a font (not a shape, a
    // picture, a progress bar or a timer).
    std::optional<double> fontSizePt() const;

    // Each write changes nothing and returns false for a value the control
    // lacks or refuses: one that is not finite, a negative size, a combo
    // box's height (its font decides it), a font size outside (0, 2048] points.
    bool setTopTwips(double twips);
    bool setLeftTwips(double twips);
    bool setHeightTwips(double twips);
    bool setWidthTwips(double twips);
    bool setFontSizePt(double points);

    // Whether it is shown with its window: not hidden by the program, whether
    // or not the window is shown yet. A timer never is.
    bool isVisible() const;

private:
    void placeWidget();
    void applyFont();
    void applyColours(const ControlDesign& design);
    void fitCaption();
    bool hasSize() const { return m_kind != ControlKind::Timer; }
    // Writes one of the twips and places the widget, when the value is accepted.
    bool placeAt(double& edge, double twips, bool accepted);

    ControlKind m_kind;
    QString m_name;
    int m_index;
    double m_top, m_left, m_height, m_width; // twips
    double m_fontSize;                       // points
    FontDesign m_font;
    bool m_autoSize;
    QPointer<QWidget> m_widget;
    QTimer* m_timer = nullptr;
};
