#include "Control.h"

#include "ComboBox.h"
#include "GraphicalButton.h"
#include "ListBox.h"
#include "PictureWidget.h"
#include "ShapeWidget.h"
#include "TextBox.h"
#include "Twips.h"
#include "VistarelError.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

constexpr double LargestFontPt = 2048;
constexpr int ProgressSteps = 10000; // resolution of the bar's single-precision range

enum class Property { Top, Left, Height, Width, FontSize };

std::optional<Property> propertyNamed(QStringView name)
{
    static const std::pair<const char*, Property> names[] = {{"Top", Property::Top},
                                                             {"Left", Property::Left},
                                                             {"Height", Property::Height},
                                                             {"Width", Property::Width},
                                                             {"FontSize", Property::FontSize}};
    for (const auto& [text, property] : names) {
        if (name == QLatin1String(text))
            return property;
    }
    return std::nullopt;
}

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

QWidget* makeWidget(const ControlDesign& d, QWidget* container)
{
    const QString caption = QString::fromUtf8(d.caption);
    switch (d.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(caption, container);
        label->setTextFormat(Qt::PlainText);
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
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setEditText(caption);
        return combo;
    }
    case ControlKind::ListBox:
        return new ListBox(container);
    case ControlKind::CommandButton: {
        auto* button = d.graphical ? new GraphicalButton(caption, container) : new QPushButton(caption, container);
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::Shape:
        return new ShapeWidget(d.shape, container);
    case ControlKind::Image:
        return new PictureWidget(QString::fromUtf8(d.picture ? d.picture : ""), container);
    case ControlKind::Frame: {
        auto* frame = new QFrame(container);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setAutoFillBackground(true);
        return frame;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(container);
        bar->setRange(0, ProgressSteps);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Timer:
        break;
    }
    return nullptr;
}

} // namespace

Control::Control(const ControlDesign& d, QWidget* container, const FontDesign& windowFont)
    : m_kind(d.kind), m_name(QString::fromUtf8(d.name)), m_index(d.index), m_top(d.top), m_left(d.left),
      m_height(d.height), m_width(d.width), m_font(d.font.family ? d.font : windowFont), m_foreColour(d.foreColour),
      m_backColour(d.backColour), m_borderColour(d.borderColour), m_autoSize(d.autoSize), m_graphical(d.graphical),
      m_opaque(d.opaque), m_minimum(d.minimum), m_maximum(d.maximum)
{
    m_fontSize = m_font.sizePt;
    if (m_kind == ControlKind::Timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(d.intervalMs);
        connect(m_timer, &QTimer::timeout, this, &Control::timer);
        if (d.enabled)
            m_timer->start();
        return;
    }
    m_widget = makeWidget(d, container);
    m_widget->setObjectName(m_index < 0 ? m_name : QStringLiteral("%1(%2)").arg(m_name).arg(m_index));
    if (auto* button = qobject_cast<QPushButton*>(m_widget))
        connect(button, &QPushButton::clicked, this, &Control::click);
    else if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        connect(combo, &QComboBox::activated, this, &Control::click);
    else if (auto* list = qobject_cast<ListBox*>(m_widget))
        connect(list, &ListBox::chosen, this, &Control::click);
    applyFont();
    applyColours();
    placeWidget(); // an auto-size label keeps its design box until its caption changes
}

Control::~Control() = default;

bool Control::hasFormProperty(QStringView name) const
{
    const std::optional<Property> p = propertyNamed(name);
    if (!p)
        return false;
    switch (*p) {
    case Property::Top:
    case Property::Left:
        return true;
    case Property::Height:
    case Property::Width:
        return m_kind != ControlKind::Timer;
    case Property::FontSize:
        return hasFont(m_kind);
    }
    return false;
}

void Control::refuse(QStringView property) const
{
    throw VistarelError(
        QStringLiteral("Le contrôle « %1 » n'accepte pas cette valeur de « %2 ».").arg(m_name, property));
}

double Control::formProperty(QStringView name) const
{
    if (!hasFormProperty(name))
        throw VistarelError(QStringLiteral("Le contrôle « %1 » n'a pas de propriété « %2 ».").arg(m_name, name));
    switch (*propertyNamed(name)) {
    case Property::Top:
        return m_top;
    case Property::Left:
        return m_left;
    case Property::Height:
        return m_height;
    case Property::Width:
        return m_width;
    case Property::FontSize:
        return m_fontSize;
    }
    return 0;
}

void Control::setFormProperty(QStringView name, double value)
{
    if (!hasFormProperty(name))
        throw VistarelError(QStringLiteral("Le contrôle « %1 » n'a pas de propriété « %2 ».").arg(m_name, name));
    if (!std::isfinite(value))
        refuse(name);
    switch (*propertyNamed(name)) {
    case Property::Top:
        m_top = value;
        break;
    case Property::Left:
        m_left = value;
        break;
    case Property::Height:
        // A combo box's height follows from its font.
        if (value < 0 || m_kind == ControlKind::ComboBox)
            refuse(name);
        m_height = value;
        break;
    case Property::Width:
        if (value < 0)
            refuse(name);
        m_width = value;
        break;
    case Property::FontSize:
        if (value <= 0 || value > LargestFontPt)
            refuse(name);
        m_fontSize = value;
        applyFont();
        if (m_autoSize)
            fitCaption();
        break;
    }
    placeWidget();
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
    if (m_kind == ControlKind::ComboBox)
        m_height = pixelsToTwips(m_widget->sizeHint().height());
    m_widget->setGeometry(twipsToPixels(m_left), twipsToPixels(m_top), twipsToPixels(m_width), twipsToPixels(m_height));
}

void Control::applyFont()
{
    if (!m_widget || !hasFont(m_kind))
        return;
    m_widget->setFont(toQFont(m_font, m_fontSize));
}

void Control::applyColours()
{
    if (!m_widget)
        return;
    if (auto* shape = qobject_cast<ShapeWidget*>(m_widget)) {
        shape->setColours(toQColor(m_backColour), toQColor(m_borderColour));
        return;
    }
    QPalette palette = m_widget->palette();
    const QColor fore = toQColor(m_foreColour);
    const QColor back = toQColor(m_backColour);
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
        if (m_graphical)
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
    auto* label = qobject_cast<QLabel*>(m_widget);
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    const double width = pixelsToTwips(metrics.horizontalAdvance(label->text()));
    const double height = pixelsToTwips(metrics.height());
    m_left += (m_width - width) / 2;
    m_width = width;
    m_height = height;
    placeWidget();
}

void Control::setVisible(bool visible)
{
    m_visible = visible;
    if (m_widget)
        m_widget->setVisible(visible);
}

QString Control::text() const
{
    if (auto* label = qobject_cast<QLabel*>(m_widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        return combo->currentText();
    if (auto* button = qobject_cast<QPushButton*>(m_widget))
        return button->text();
    return {};
}

void Control::setText(const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        label->setText(text);
        if (m_autoSize)
            fitCaption();
    } else if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(m_widget)) {
        combo->setEditText(text);
    } else if (auto* button = qobject_cast<QPushButton*>(m_widget)) {
        button->setText(text);
    } else {
        throw VistarelError(QStringLiteral("Le contrôle « %1 » n'a pas de texte.").arg(m_name));
    }
}

void Control::setForeColour(Colour colour)
{
    m_foreColour = colour;
    applyColours();
}

void Control::setBackColour(Colour colour)
{
    m_backColour = colour;
    applyColours();
}

bool Control::isChosen() const
{
    const auto* button = qobject_cast<const QAbstractButton*>(m_widget.data());
    return button && button->isChecked();
}

void Control::setChosen(bool chosen)
{
    auto* button = qobject_cast<QAbstractButton*>(m_widget.data());
    if (!button || !button->isCheckable())
        refuse(u"Chosen");
    button->setChecked(chosen);
}

void Control::addItem(const QString& item)
{
    addItems({item});
}

void Control::addItems(const QStringList& items, const QList<QVariant>& keys)
{
    const auto keyOf = [&keys](qsizetype row) { return row < keys.size() ? keys[row] : QVariant(); };
    if (auto* combo = qobject_cast<QComboBox*>(m_widget)) {
        // Adding to an empty combo box must not put the item in its edit
        // field. Restored once for all the rows: each restoring lays out the
        // edit field's text again (95 departments, tens of satellites).
        const QString edit = combo->currentText();
        const int current = combo->currentIndex();
        const int first = combo->count();
        combo->addItems(items);
        for (qsizetype row = 0; row < keys.size() && row < items.size(); ++row)
            combo->setItemData(first + int(row), keyOf(row), Qt::UserRole);
        combo->setCurrentIndex(current);
        combo->setEditText(edit);
    } else if (auto* list = qobject_cast<QListWidget*>(m_widget)) {
        const int first = list->count();
        list->addItems(items);
        for (qsizetype row = 0; row < keys.size() && row < items.size(); ++row)
            list->item(first + int(row))->setData(Qt::UserRole, keyOf(row));
    } else {
        throw VistarelError(QStringLiteral("Le contrôle « %1 » n'est pas une liste.").arg(m_name));
    }
}

QVariant Control::chosenKey() const
{
    if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        return combo->currentIndex() < 0 ? QVariant() : combo->currentData(Qt::UserRole);
    if (auto* list = qobject_cast<QListWidget*>(m_widget)) {
        const QList<QListWidgetItem*> picked = list->selectedItems();
        return picked.isEmpty() ? QVariant() : picked.front()->data(Qt::UserRole);
    }
    return {};
}

void Control::clearItems()
{
    if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        combo->clear();
    else if (auto* list = qobject_cast<QListWidget*>(m_widget))
        list->clear();
    else
        throw VistarelError(QStringLiteral("Le contrôle « %1 » n'est pas une liste.").arg(m_name));
}

QStringList Control::items() const
{
    QStringList rows;
    if (auto* combo = qobject_cast<QComboBox*>(m_widget)) {
        for (int i = 0; i < combo->count(); ++i)
            rows << combo->itemText(i);
    } else if (auto* list = qobject_cast<QListWidget*>(m_widget)) {
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
    }
    return rows;
}

bool Control::timerEnabled() const
{
    return m_timer && m_timer->isActive();
}

void Control::setTimerEnabled(bool enabled)
{
    if (!m_timer)
        throw VistarelError(QStringLiteral("Le contrôle « %1 » n'est pas une minuterie.").arg(m_name));
    if (enabled)
        m_timer->start();
    else
        m_timer->stop();
}

void Control::setProgressValue(float value)
{
    auto* bar = qobject_cast<QProgressBar*>(m_widget);
    if (!bar)
        throw VistarelError(QStringLiteral("Le contrôle « %1 » n'est pas une barre de progression.").arg(m_name));
    if (!(value >= m_minimum && value <= m_maximum))
        refuse(u"Value");
    m_progressValue = value;
    bar->setValue(
        static_cast<int>(std::lround((double{value} - m_minimum) / (double{m_maximum} - m_minimum) * ProgressSteps)));
}
