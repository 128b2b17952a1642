#include "FormWindow.h"

#include "Control.h"
#include "PictureWidget.h"
#include "ScreenTwips.h"
#include "ShapeWidget.h"
#include "Twips.h"
#include "VistarelError.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int SizableFramePx = 4;
constexpr int DialogFramePx = 3;

// Labels, shapes and pictures are painted on their container below every
// other control; among each group, one listed earlier lies above.
bool paintedOnContainer(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Shape || kind == ControlKind::Image;
}

bool takesFocus(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::CommandButton:
        return true;
    default:
        return false;
    }
}

// What a screen reader would find in a control that only decorates the
// window: a shape (the panels and the step markers' circles), a label without
// text or a picture without one (placeholders whose text comes later, or never).
bool saysNothing(const QWidget* widget)
{
    if (qobject_cast<const ShapeWidget*>(widget))
        return true;
    if (const auto* picture = qobject_cast<const PictureWidget*>(widget))
        return picture->pictureSize().isEmpty();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().trimmed().isEmpty();
    return false;
}

// A window's client area or frame as a screen reader sees it: its controls
// without those that say nothing, which are left out of the tree (asked again
// at each visit: a label's text comes and goes).
class ControlsAccessible : public QAccessibleWidget {
public:
    ControlsAccessible(QWidget* container, QAccessible::Role role) : QAccessibleWidget(container, role) {}

    int childCount() const override { return int(spoken().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = spoken();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(spoken().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    // The child widgets Qt's own interface lists (windows of their own, such
    // as a combo box's drop-down list, are not children), less the silent ones.
    QList<QWidget*> spoken() const
    {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !saysNothing(child))
                children << child;
        }
        return children;
    }
};

// The containers of a window's controls: its client area, the one widget
// child of the window, and its frames, the only plain QFrames in it. Told by
// their place and class alone, since Qt may ask before the window is built.
// Asked first with the object's own class; Qt's interfaces for everything else.
QAccessibleInterface* controlsAccessible(const QString& className, QObject* object)
{
    if (!object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow() || !qobject_cast<const FormWindow*>(widget->window()))
        return nullptr;
    if (object->metaObject() == &QWidget::staticMetaObject && widget->parentWidget() == widget->window())
        return new ControlsAccessible(widget, QAccessible::Client);
    if (object->metaObject() == &QFrame::staticMetaObject)
        return new ControlsAccessible(widget, QAccessible::Border); // Qt's role for a frame
    return nullptr;
}

} // namespace

FormWindow::FormWindow(const FormDesign& design)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_name(QString::fromUtf8(design.name)),
      m_border(design.border), m_startPosition(design.startPosition),
      m_frame(design.border == BorderStyle::Sizable ? SizableFramePx : DialogFramePx), m_client(new QWidget(this))
{
    static const bool accessibleInstalled = (QAccessible::installFactory(controlsAccessible), true);
    Q_UNUSED(accessibleInstalled);
    setObjectName(m_name);
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (design.icon)
        setWindowIcon(QIcon(QString::fromUtf8(design.icon)));

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(design.background));
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(toQFont(design.font, design.font.sizePt));

    const int clientWidth = twipsToPixels(design.clientWidth);
    const int clientHeight = twipsToPixels(design.clientHeight);
    setHeightTwips(static_cast<float>(pixelsToTwips(clientHeight + 2 * m_frame)));
    setWidthTwips(static_cast<float>(pixelsToTwips(clientWidth + 2 * m_frame)));

    // Creation order makes the focus chain: frames first (they contain other
    // controls), then the controls that take the focus by tab index, then the rest.
    std::vector<const ControlDesign*> buildOrder;
    for (const ControlDesign& d : design.controls)
        buildOrder.push_back(&d);
    const auto rank = [](const ControlDesign* d) {
        return d->kind == ControlKind::Frame ? 0 : takesFocus(d->kind) && d->tabIndex >= 0 ? 1 : 2;
    };
    std::stable_sort(buildOrder.begin(), buildOrder.end(), [&](const ControlDesign* a, const ControlDesign* b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return rank(a) == 1 && a->tabIndex < b->tabIndex;
    });
    for (const ControlDesign* d : buildOrder) {
        QWidget* container = m_client;
        if (d->container)
            container = control(QString::fromUtf8(d->container), -1).widget();
        m_controls.push_back(std::make_unique<Control>(*d, container, design.font));
        if (QWidget* w = m_controls.back()->widget(); w && !(takesFocus(d->kind) && d->tabIndex >= 0))
            w->setFocusPolicy(Qt::NoFocus);
    }
    for (const ControlDesign& d : design.controls)
        m_order.push_back(&control(QString::fromUtf8(d.name), d.index));
    setAccessibleName(QString::fromUtf8(design.spokenName));
    for (const SpokenName& spoken : design.spokenNames) {
        QWidget* widget = control(QString::fromUtf8(spoken.control), -1).widget();
        widget->setAccessibleName(QString::fromUtf8(spoken.name));
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(widget->accessibleName()); // its edit field, the same
    }

    // Back to front: raise painted controls first, then the others, each group
    // from the last listed to the first.
    std::vector<Control*> stacking(m_order.rbegin(), m_order.rend());
    std::stable_partition(stacking.begin(), stacking.end(),
                          [](const Control* c) { return paintedOnContainer(c->kind()); });
    for (Control* c : stacking) {
        if (c->widget())
            c->widget()->raise();
    }
}

FormWindow::~FormWindow() = default;

Control& FormWindow::control(DesignedControl designed) const
{
    return control(QString::fromUtf8(designed.name), designed.index);
}

QObject* FormWindow::designedObject(std::size_t row) const
{
    const Control* control = m_order.at(row);
    if (QTimer* timer = control->timer())
        return timer;
    return control->widget();
}

Control& FormWindow::control(QStringView name, int index) const
{
    for (const auto& c : m_controls) {
        if (c->name() == name && c->index() == index)
            return *c;
    }
    throw VistarelError(QStringLiteral("La fenêtre « %1 » n'a pas de contrôle « %2 ».").arg(m_name, name));
}

float FormWindow::heightTwips() const
{
    return twipsToPixels(m_heightTwips) == height() ? m_heightTwips : static_cast<float>(pixelsToTwips(height()));
}

float FormWindow::widthTwips() const
{
    return twipsToPixels(m_widthTwips) == width() ? m_widthTwips : static_cast<float>(pixelsToTwips(width()));
}

void FormWindow::setHeightTwips(float twips)
{
    if (!(twips >= 0 && twips <= QWIDGETSIZE_MAX * TwipsPerPixel))
        throw VistarelError(QStringLiteral("La fenêtre « %1 » refuse la hauteur %2.").arg(m_name).arg(twips));
    m_heightTwips = twips;
    setSizePixels({width(), twipsToPixels(twips)});
}

void FormWindow::setWidthTwips(float twips)
{
    if (!(twips >= 0 && twips <= QWIDGETSIZE_MAX * TwipsPerPixel))
        throw VistarelError(QStringLiteral("La fenêtre « %1 » refuse la largeur %2.").arg(m_name).arg(twips));
    m_widthTwips = twips;
    setSizePixels({twipsToPixels(twips), height()});
}

// A dialog's frame does not resize it, but its load may.
void FormWindow::setSizePixels(QSize pixels)
{
    if (m_border == BorderStyle::FixedDialog)
        setFixedSize(pixels);
    else
        resize(pixels);
    placeClientArea();
}

double FormWindow::topTwips() const
{
    return pixelsToTwips(y());
}

double FormWindow::leftTwips() const
{
    return pixelsToTwips(x());
}

void FormWindow::moveTwips(double top, double left)
{
    move(twipsToPixels(static_cast<float>(left)), twipsToPixels(static_cast<float>(top)));
}

void FormWindow::centreOnScreen()
{
    moveTwips((screenHeightTwips() - heightTwips()) / 2, (screenWidthTwips() - widthTwips()) / 2);
}

QWidget* FormWindow::firstInTabOrder() const
{
    // The focus chain runs in tab order: the controls were created in it.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this))
            return w;
    }
    return nullptr;
}

void FormWindow::activate(QWidget* focus)
{
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    raise();
    activateWindow();
    if (!focus)
        focus = firstInTabOrder();
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeClientArea();
}

// The client area fills the window inside its frame (also before the window
// is first shown, when Qt has not sent its resize events yet).
void FormWindow::placeClientArea()
{
    m_client->setGeometry(m_frame, m_frame, std::max(0, width() - 2 * m_frame), std::max(0, height() - 2 * m_frame));
}

// A raised three-dimensional frame around the client area.
void FormWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& p = QWidget::palette();
    QRect r = rect();
    painter.fillRect(r, toQColor(systemColour(SystemColourIndex::ButtonFace)));
    const std::pair<QColor, QColor> rings[] = {{p.color(QPalette::Midlight), p.color(QPalette::Shadow)},
                                               {p.color(QPalette::Light), p.color(QPalette::Dark)}};
    for (const auto& [light, dark] : rings) {
        r.adjust(0, 0, -1, -1);
        painter.setPen(light);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, 0, 0);
    }
}

Qt::Edges FormWindow::edgesAt(const QPoint& pos) const
{
    Qt::Edges edges;
    if (m_border != BorderStyle::Sizable)
        return edges;
    if (pos.x() < m_frame)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - m_frame)
        edges |= Qt::RightEdge;
    if (pos.y() < m_frame)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - m_frame)
        edges |= Qt::BottomEdge;
    return edges;
}

// A press on the frame of a sizable window hands the resizing to the platform,
// which draws its cursors and follows the mouse.
void FormWindow::mousePressEvent(QMouseEvent* event)
{
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && edges && windowHandle() && windowHandle()->startSystemResize(edges))
        return;
    QWidget::mousePressEvent(event);
}
