/*
 * Builds the widget for each control design and keeps its geometry in twips and its font size in
 * points, converting to pixels only when the widget is placed. A Timer control gets a QTimer and
 * no widget. Each setter checks its value and stores it, then places the widget again; it returns
 * false when the value or the control's kind refuses it, and leaves the control unchanged. An
 * auto-size label fits its box to its caption each time captionChanged fires and each time its
 * font size changes. A combo box's height is never stored from a setter: each placement reads it
 * from the widget's size hint.
 */
#include "Control.h"

#include "CaptionLabel.h"
#include "ComboBox.h"
#include "GraphicalButton.h"
#include "ListBox.h"
#include "PictureWidget.h"
#include "ProgressBar.h"
#include "ShapeWidget.h"
#include "TextBox.h"
#include "Twips.h"

#include <QFont>
#include <QFrame>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

// The largest font size setFontSizePt accepts. The test is written so that NaN fails as well as
// zero and negative sizes.
constexpr double LargestFontPt = 2048;

// The kinds that get the design font and whose FontSize can be read or set; for every other kind
// fontSizePt reports none.
bool hasFont(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::CommandButton:
    case ControlKind::Frame:
        return true;
    default:
        return false;
    }
}

// Left maps to AlignLeft, and so does any value that the switch does not name.
Qt::Alignment qtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Centre:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Returns null for a Timer, though the constructor returns before it reaches this call for one. A
// label wraps its words only when it is not auto-size, because an auto-size label is fitted to one
// line.
QWidget* makeWidget(const ControlDesign& d, QWidget* container)
{
    const QString caption = QString::fromUtf8(d.caption);
    switch (d.kind) {
    case ControlKind::Label: {
        auto* label = new CaptionLabel(caption, container);
        label->setForeColour(d.foreColour);
        label->setWordWrap(!d.autoSize);
        label->setAlignment(qtAlignment(d.alignment) | Qt::AlignTop);
        label->setAutoFillBackground(d.opaque);
        return label;
    }
    case ControlKind::TextBox: {
        auto* edit = new TextBox(caption, container);
        edit->setAlignment(qtAlignment(d.alignment) | Qt::AlignVCenter);
        return edit;
    }
    case ControlKind::ComboBox: {
        auto* combo = new ComboBox(container);
        // With NoInsert, text typed in the edit field stays there and never becomes a new row.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setEditText(caption);
        return combo;
    }
    case ControlKind::ListBox:
        return new ListBox(container);
    case ControlKind::CommandButton: {
        QPushButton* button = nullptr;
        if (d.graphical) {
            auto* graphical = new GraphicalButton(caption, container);
            graphical->setBackColour(d.backColour);
            button = graphical;
        } else {
            button = new QPushButton(caption, container);
        }
        // Keeps the button from becoming a dialog's default button when it takes focus.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::Shape:
        return new ShapeWidget(d.shape, container);
    case ControlKind::Image:
        // A null picture path becomes an empty path.
        return new PictureWidget(QString::fromUtf8(d.picture ? d.picture : ""), container);
    case ControlKind::Frame: {
        auto* frame = new QFrame(container);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setAutoFillBackground(true);
        return frame;
    }
    case ControlKind::ProgressBar:
        return new ProgressBar(d.minimum, d.maximum, container);
    case ControlKind::Timer:
        break;
    }
    return nullptr;
}

} // namespace

// A control whose design font has no family takes the window's font.
Control::Control(const ControlDesign& d, QWidget* container, const FontDesign& windowFont)
    : m_kind(d.kind), m_name(QString::fromUtf8(d.name)), m_index(d.index), m_top(d.top), m_left(d.left),
      m_height(d.height), m_width(d.width), m_font(d.font.family ? d.font : windowFont), m_autoSize(d.autoSize)
{
    m_fontSize = m_font.sizePt;
    // m_widget stays null for a timer, so placeWidget, applyFont and isVisible all test for it.
    if (m_kind == ControlKind::Timer) {
        m_timer = new QTimer(this);
        m_timer->setObjectName(m_name);
        m_timer->setInterval(d.intervalMs);
        if (d.enabled)
            m_timer->start();
        return;
    }
    m_widget = makeWidget(d, container);
    // A member of a control array is named with its index, such as "Label1(3)". An index below
    // zero means the control is not in an array.
    m_widget->setObjectName(m_index < 0 ? m_name : QStringLiteral("%1(%2)").arg(m_name).arg(m_index));
    if (auto* label = qobject_cast<CaptionLabel*>(m_widget); label && m_autoSize)
        connect(label, &CaptionLabel::captionChanged, this, &Control::fitCaption);
    // The font is applied before the first placement, so a combo box takes its height hint from
    // the design font.
    applyFont();
    applyColours(d);
    placeWidget(); // an auto-size label keeps its design box until its caption changes
}

Control::~Control() = default;

std::optional<double> Control::heightTwips() const
{
    return hasSize() ? std::optional(m_height) : std::nullopt;
}

std::optional<double> Control::widthTwips() const
{
    return hasSize() ? std::optional(m_width) : std::nullopt;
}

std::optional<double> Control::fontSizePt() const
{
    return hasFont(m_kind) ? std::optional(m_fontSize) : std::nullopt;
}

bool Control::setTopTwips(double twips)
{
    // Top and Left accept any finite value, negative ones included.
    return placeAt(m_top, twips, std::isfinite(twips));
}

bool Control::setLeftTwips(double twips)
{
    return placeAt(m_left, twips, std::isfinite(twips));
}

bool Control::setHeightTwips(double twips)
{
    // A combo box's height follows from its font.
    return placeAt(m_height, twips, hasSize() && twips >= 0 && std::isfinite(twips) && m_kind != ControlKind::ComboBox);
}

bool Control::setWidthTwips(double twips)
{
    return placeAt(m_width, twips, hasSize() && twips >= 0 && std::isfinite(twips));
}

// The common step of the geometry setters. On refusal neither the stored edge nor the widget
// changes.
bool Control::placeAt(double& edge, double twips, bool accepted)
{
    if (!accepted)
        return false;
    edge = twips;
    placeWidget();
    return true;
}

bool Control::setFontSizePt(double points)
{
    if (!hasFont(m_kind) || !(points > 0 && points <= LargestFontPt))
        return false;
    m_fontSize = points;
    applyFont();
    // fitCaption measures the caption again in the new font.
    if (m_autoSize)
        fitCaption(); // places the widget
    else
        placeWidget();
    return true;
}

QFont toQFont(const FontDesign& font, double sizePt)
{
    QFont qtFont(QString::fromUtf8(font.family));
    qtFont.setPointSizeF(sizePt);
    qtFont.setBold(font.bold);
    qtFont.setItalic(font.italic);
    return qtFont;
}

void Control::placeWidget()
{
    if (!m_widget)
        return;
    // Any height stored for a combo box is replaced here, so heightTwips always reports the
    // widget's hint.
    if (m_kind == ControlKind::ComboBox)
        m_height = pixelsToTwips(m_widget->sizeHint().height());
    // The twips are converted at every placement, so the stored geometry keeps its fractions and
    // rounding never builds up across moves.
    m_widget->setGeometry(twipsToPixels(m_left), twipsToPixels(m_top), twipsToPixels(m_width), twipsToPixels(m_height));
}

void Control::applyFont()
{
    if (!m_widget || !hasFont(m_kind))
        return;
    m_widget->setFont(toQFont(m_font, m_fontSize));
}

// The design's colours, in the palette roles each kind paints with.
void Control::applyColours(const ControlDesign& d)
{
    // A shape paints its own fill and border colours, so its palette is left as it is.
    if (auto* shape = qobject_cast<ShapeWidget*>(m_widget)) {
        shape->setColours(toQColor(d.backColour), toQColor(d.borderColour));
        return;
    }
    QPalette palette = m_widget->palette();
    const QColor fore = toQColor(d.foreColour);
    const QColor back = toQColor(d.backColour);
    switch (m_kind) {
    case ControlKind::Label:
        palette.setColor(QPalette::WindowText, fore);
        palette.setColor(QPalette::Window, back);
        break;
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        palette.setColor(QPalette::Text, fore);
        palette.setColor(QPalette::Base, back);
        break;
    case ControlKind::CommandButton:
        palette.setColor(QPalette::ButtonText, fore);
        // Only a graphical button takes the back colour; a plain button keeps its style's face.
        if (d.graphical)
            palette.setColor(QPalette::Button, back);
        break;
    case ControlKind::Frame:
        palette.setColor(QPalette::Window, back);
        break;
    default:
        break;
    }
    m_widget->setPalette(palette);
}

// An auto-size label takes its caption's width on one line and one line's
// height; its Top stays and so does its horizontal centre.
void Control::fitCaption()
{
    const auto* label = static_cast<const QLabel*>(m_widget.data()); // connected for labels only
    const QFontMetrics metrics(label->font());
    const double width = pixelsToTwips(metrics.horizontalAdvance(label->text()));
    const double height = pixelsToTwips(metrics.height());
    // A label whose box goes from 1200 to 800 twips wide moves 200 twips right, which keeps its
    // centre where it was.
    m_left += (m_width - width) / 2;
    m_width = width;
    m_height = height;
    placeWidget();
}

bool Control::isVisible() const
{
    // False for a timer. Otherwise this is the widget's own hidden flag, not whether its window is
    // shown.
    return m_widget && !m_widget->isHidden();
}
