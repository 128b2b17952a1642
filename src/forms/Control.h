#pragma once

#include "FormDesign.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

// One control of a window as its design describes it, speaking the designs'
// units: Top, Left, Height and Width in twips of its container, FontSize in
// points, readable and writable by name for the pieces that rescale any
// control; a property the control lacks or a value it refuses throws
// VistarelError. Its widget, of its kind's class (CaptionLabel, TextBox,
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

    // "Top", "Left", "Height", "Width" (twips), "FontSize" (points).
    bool hasFormProperty(QStringView property) const;
    double formProperty(QStringView property) const;
    void setFormProperty(QStringView property, double value);

    // Whether it is shown with its window: not hidden by the program, whether
    // or not the window is shown yet. A timer never is.
    bool isVisible() const;

private:
    void placeWidget();
    void applyFont();
    void applyColours(const ControlDesign& design);
    void fitCaption();
    [[noreturn]] void refuse(QStringView property) const;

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
