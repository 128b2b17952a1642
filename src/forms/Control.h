#pragma once

#include "FormDesign.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QTimer;
class QWidget;

// One control of a window, speaking the designs' units: Top, Left, Height and
// Width in twips of its container, FontSize in points. Properties can be read
// and written by name; a property the control lacks or a value it refuses
// throws VistarelError. The widget belongs to its window (a Qt child); a timer
// has none.
class Control : public QObject {
    Q_OBJECT

public:
    Control(const ControlDesign& design, QWidget* container, const FontDesign& windowFont);
    ~Control() override;

    const QString& name() const { return m_name; }
    int index() const { return m_index; }
    ControlKind kind() const { return m_kind; }
    QWidget* widget() const { return m_widget; }

    // "Top", "Left", "Height", "Width" (twips), "FontSize" (points).
    bool hasFormProperty(QStringView property) const;
    double formProperty(QStringView property) const;
    void setFormProperty(QStringView property, double value);

    // The design's visibility, whether or not the window is shown yet.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // A label's or button's caption, a text box's or combo box's text.
    QString text() const;
    void setText(const QString& text);

    Colour foreColour() const { return m_foreColour; }
    void setForeColour(Colour colour);
    Colour backColour() const { return m_backColour; }
    void setBackColour(Colour colour);
    // Graphical buttons: whether the choice their colour marks is the one made
    // (told to screen readers as the checked state).
    bool isChosen() const;
    void setChosen(bool chosen);

    // List and combo boxes. Rows are added at the end, each with its key
    // (kept as the row's item data, none when keys are fewer); a combo box's
    // edit field keeps its text.
    void addItem(const QString& item);
    void addItems(const QStringList& items, const QList<QVariant>& keys = {}); // in one change
    // The key of the row chosen now: the selected row of a list, the current
    // row of a combo box; none for a text typed in a combo box's field.
    QVariant chosenKey() const;
    void clearItems();
    QStringList items() const;

    // Timers.
    bool timerEnabled() const;
    void setTimerEnabled(bool enabled);

    // Progress bars: a single-precision value within the bar's range.
    float progressValue() const { return m_progressValue; }
    void setProgressValue(float value);

signals:
    // A click on a button, a pick in a list or combo box.
    void click();
    // A timer's tick.
    void timer();

private:
    void placeWidget();
    void applyFont();
    void applyColours();
    void fitCaption();
    [[noreturn]] void refuse(QStringView property) const;

    ControlKind m_kind;
    QString m_name;
    int m_index;
    double m_top, m_left, m_height, m_width; // twips
    double m_fontSize;                       // points
    FontDesign m_font;
    Colour m_foreColour, m_backColour, m_borderColour;
    bool m_visible = true;
    bool m_autoSize;
    bool m_graphical;
    bool m_opaque;
    float m_minimum, m_maximum, m_progressValue = 0;
    QPointer<QWidget> m_widget;
    QTimer* m_timer = nullptr;
};
