#pragma once

// A window's widgets as typed members, as uic's setupUi gives Qt's examples:
// a struct of pointers (`TextBox* latitude;  // Text4`) and a table that binds
// each member to a row of the design. The binding is checked when the program
// is built: a name the design lacks, or a member whose class is not the one
// the control's kind makes, does not compile. The members are filled when the
// window is built from its design (fillWidgets).

#include "FormDesign.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

class CaptionLabel;
class ComboBox;
class GraphicalButton;
class ListBox;
class PictureWidget;
class ProgressBar;
class ShapeWidget;
class TextBox;
class QFrame;
class QObject;
class QPushButton;
class QTimer;
class QWidget;

// The class Control makes for a control of this design, exactly.
template <typename Widget> consteval bool makesClass(const ControlDesign& d)
{
    switch (d.kind) {
    case ControlKind::Label:
        return std::is_same_v<Widget, CaptionLabel>;
    case ControlKind::TextBox:
        return std::is_same_v<Widget, TextBox>;
    case ControlKind::ComboBox:
        return std::is_same_v<Widget, ComboBox>;
    case ControlKind::ListBox:
        return std::is_same_v<Widget, ListBox>;
    case ControlKind::CommandButton:
        return d.graphical ? std::is_same_v<Widget, GraphicalButton> : std::is_same_v<Widget, QPushButton>;
    case ControlKind::Shape:
        return std::is_same_v<Widget, ShapeWidget>;
    case ControlKind::Image:
        return std::is_same_v<Widget, PictureWidget>;
    case ControlKind::Frame:
        return std::is_same_v<Widget, QFrame>;
    case ControlKind::ProgressBar:
        return std::is_same_v<Widget, ProgressBar>;
    case ControlKind::Timer:
        return std::is_same_v<Widget, QTimer>;
    }
    return false;
}

// The row of the design's table that has this name and array index.
consteval std::size_t designRow(std::span<const ControlDesign> controls, std::string_view name, int index = -1)
{
    for (std::size_t row = 0; row < controls.size(); ++row) {
        if (name == controls[row].name && index == controls[row].index)
            return row;
    }
    throw "the design has no control of that name and index"; // not a constant: the build fails here
}

// One member of Widgets bound to one row of the design.
template <typename Widgets, typename Widget> struct WidgetBinding {
    Widget* Widgets::*member;
    std::size_t row;
};

template <typename Widgets, typename Widget>
consteval WidgetBinding<Widgets, Widget> bindWidget(Widget* Widgets::*member, std::span<const ControlDesign> controls,
                                                    std::string_view name, int index = -1)
{
    const std::size_t row = designRow(controls, name, index);
    if (!makesClass<Widget>(controls[row]))
        throw "the member's class is not the one the control's kind makes"; // the build fails here
    return {member, row};
}

// A group of controls shown and hidden together (a step's panels and
// captions), bound to a list of widgets.
template <typename Widgets, std::size_t Count> struct WidgetGroupBinding {
    std::vector<QWidget*> Widgets::*member;
    std::array<std::size_t, Count> rows;
};

template <typename Widgets, std::size_t Count>
consteval WidgetGroupBinding<Widgets, Count> bindGroup(std::vector<QWidget*> Widgets::*member,
                                                       std::span<const ControlDesign> controls,
                                                       const std::array<std::string_view, Count>& names)
{
    WidgetGroupBinding<Widgets, Count> group{member, {}};
    for (std::size_t i = 0; i < Count; ++i) {
        group.rows[i] = designRow(controls, names[i]);
        if (controls[group.rows[i]].kind == ControlKind::Timer)
            throw "a timer is no widget"; // the build fails here
    }
    return group;
}

// Fills the members from the objects a window built for the rows of its
// design: objectAt(row) gives the widget, or the timer, of that row. The
// classes were checked when the bindings were made.
template <typename Widgets, typename ObjectAt, typename... Bindings>
void fillWidgets(Widgets& widgets, ObjectAt objectAt, const std::tuple<Bindings...>& bindings)
{
    const auto fill = [&](const auto& binding) {
        if constexpr (requires { binding.rows; }) {
            for (std::size_t row : binding.rows)
                (widgets.*binding.member).push_back(static_cast<QWidget*>(objectAt(row)));
        } else {
            using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(widgets.*binding.member)>>;
            widgets.*binding.member = static_cast<Widget*>(objectAt(binding.row));
        }
    };
    std::apply([&](const auto&... each) { (fill(each), ...); }, bindings);
}
