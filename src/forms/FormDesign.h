#pragma once

#include "Colours.h"

#include <span>
#include <string_view>

class QFont;

// A window's design as data: the window's own properties and one row per
// control, in the window's enumeration order, which is also front to back.
// Geometry in twips of the container, font sizes in points (exact: 8.83, 7.47).

enum class ControlKind { Label, TextBox, ComboBox, ListBox, CommandButton, Shape, Image, Frame, Timer, ProgressBar };
enum class Alignment { Left, Centre, Right };
enum class ShapeStyle { Circle, RoundedRectangle };
enum class BorderStyle { FixedDialog, Sizable };
enum class StartPosition { Manual, CentreScreen };

struct FontDesign {
    const char* family = nullptr; // nullptr: no font of its own, the window's
    double sizePt = 0;
    bool bold = false;
    bool italic = false;
};

// The Qt font of a design's font (family, bold, italic) at a size in points.
QFont toQFont(const FontDesign& font, double sizePt);

struct ControlDesign {
    ControlKind kind = ControlKind::Label;
    const char* name = "";
    int index = -1;                  // element of a control array, -1 for none
    const char* container = nullptr; // a frame's name, or nullptr for the window
    const char* caption = "";        // caption or text at load (UTF-8)
    double left = 0, top = 0, width = 0, height = 0;
    FontDesign font{};
    Colour foreColour = systemColour(SystemColourIndex::ButtonText);
    Colour backColour = systemColour(SystemColourIndex::ButtonFace);
    Alignment alignment = Alignment::Left;
    bool opaque = false;    // labels: paint the back colour
    bool autoSize = false;  // labels: take the caption's size, keep the horizontal centre
    bool graphical = false; // command buttons: paint the back colour
    ShapeStyle shape = ShapeStyle::RoundedRectangle;
    Colour borderColour = systemColour(SystemColourIndex::WindowText);
    int tabIndex = -1;                // -1: takes no focus
    int intervalMs = 0;               // timers
    bool enabled = true;              // timers: running from the load
    float minimum = 0, maximum = 100; // progress bars
    const char* picture = nullptr;    // images: a Qt resource path
};

// What a screen reader says for a control that takes the focus, in French,
// from the label beside it: a text box or a list has no caption of its own,
// and two buttons may share one ("EST").
struct SpokenName {
    const char* control;
    const char* name; // UTF-8
};

struct FormDesign {
    const char* name = "";
    const char* spokenName = "";              // the window's, for a screen reader (it has no caption); UTF-8
    double clientWidth = 0, clientHeight = 0; // twips
    BorderStyle border = BorderStyle::Sizable;
    Colour background = systemColour(SystemColourIndex::ButtonFace);
    FontDesign font{"MS Sans Serif", 8.25, false, false};
    const char* icon = nullptr; // a Qt resource path, nullptr for none
    StartPosition startPosition = StartPosition::CentreScreen;
    std::span<const ControlDesign> controls;
    std::span<const SpokenName> spokenNames{};
};

// A control of a design, named as the design names it: the name (and array
// index) is looked up in the design's table when the program is built, so
// that a name the table lacks does not compile.
struct DesignedControl {
    const char* name;
    int index;
};

consteval DesignedControl designedControl(std::span<const ControlDesign> controls, std::string_view name,
                                          int index = -1)
{
    for (const ControlDesign& control : controls) {
        if (name == control.name && index == control.index)
            return {control.name, index};
    }
    throw "the design has no control of that name and index"; // not a constant: the build fails here
}
