#pragma once

// The main window: three numbered steps (department and city, station
// coordinates, satellite) in stacked panels, four buttons at the foot.
// The tables are in a header so that the windows can check the names of the
// controls they use when they are built.
#include "DesignedWidgets.h"
#include "FormDesign.h"
#include "Palette.h"

#include <array>
#include <tuple>

namespace design::form1 {

using enum ControlKind;

// The four buttons at the foot.
constexpr ControlDesign footButton(const char* name, const char* caption, double left, int tabIndex)
{
    return button(name, caption, left, 7770, 1215, 375, WindowFont, tabIndex);
}

constexpr ControlDesign textBox(const char* name, double left, double top, double width, int tabIndex)
{
    return design::textBox(name, "", left, top, width, 360, WindowFont, tabIndex);
}

// "NORD", "SUD", "EST", "OUEST": buttons whose back colour marks the choice.
constexpr ControlDesign direction(const char* name, const char* caption, double top, FontDesign font, int tabIndex)
{
    return {.kind = CommandButton,
            .name = name,
            .caption = caption,
            .left = 1080,
            .top = top,
            .width = 735,
            .height = 375,
            .font = font,
            .backColour = ButtonFace,
            .graphical = true,
            .tabIndex = tabIndex};
}

// A step marker's yellow circle.
constexpr ControlDesign circle(const char* name, double top, Colour border)
{
    return {.kind = Shape,
            .name = name,
            .left = 360,
            .top = top,
            .width = 615,
            .height = 615,
            .backColour = Yellow,
            .shape = ShapeStyle::Circle,
            .borderColour = border};
}

inline constexpr auto Centre = Alignment::Centre;
inline constexpr auto Left = Alignment::Left;

// clang-format off
// Front to back.
inline constexpr std::array<ControlDesign, 37> Controls{{
    footButton("LisezMoi", "Lisez Moi", 3190, 28),
    footButton("Nembra", "Nembra", 1940, 27),
    {.kind = ListBox, .name = "List2", .left = 915, .top = 1440, .width = 4215, .height = 5252, .font = WindowFont,
     .foreColour = WindowText, .backColour = WindowBackground, .tabIndex = 25},
    direction("Option8", "OUEST", 7050, Bold747, 24),
    direction("Option9", "EST", 6420, WindowFont, 23),
    direction("Option4", "NORD", 3060, Bold747, 22),
    direction("Option7", "OUEST", 4860, Bold747, 21),
    direction("Option6", "EST", 4350, Bold747, 20),
    direction("Option5", "SUD", 3600, Bold747, 19),
    {.kind = ComboBox, .name = "Combo3", .left = 5550, .top = 510, .width = 765, .height = 360, .font = WindowFont,
     .foreColour = WindowText, .backColour = WindowBackground, .tabIndex = 17},
    {.kind = ComboBox, .name = "Combo1", .left = 3360, .top = 6240, .width = 1695, .height = 315,
     .font = Regular747, .foreColour = WindowText, .backColour = WindowBackground, .tabIndex = 15},
    footButton("Command2", "&Quitter", 690, 14),
    footButton("Command1", "&Valider", 4440, 13),
    textBox("Text4", 1950, 6743, 975, 10),
    {.kind = Timer, .name = "Timer1", .intervalMs = 100, .enabled = false},
    textBox("Text3", 2010, 4613, 1305, 1),
    textBox("Text2", 2010, 3338, 1305, 0),
    label("Label5", "Emplacement de la vistarel", 1320, 240, 3375, 375, WindowFont, DarkRed, Centre, 26),
    label("Label11", "1", 480, 840, 375, 345, Bold1223, DarkRed, Centre, 2),
    circle("Shape3", 720, DarkRed),
    label("Label19", "Degrés", 3480, 4665, 975, 255, Bold747, ButtonText, Left, 8),
    label("Label4", "", 1020, 930, 4185, 375, WindowFont, ButtonText, Centre, 18),
    label("Label3", "3", 540, 6255, 255, 345, Bold1223, DarkRed, Centre, 12),
    label("Label21", "", 4602, 52, 1729, 312, Bold747, ButtonText, Centre, 16),
    label("Label2", "Degrés", 3090, 6795, 975, 255, Bold747, ButtonText, Left, 11),
    label("Label16", "2", 540, 2775, 255, 345, Bold1223, DarkRed, Centre, 7),
    label("Label15", "Votre Longitude", 120, 4440, 855, 615, Bold747, Green, Centre, 6),
    label("Label14", "Votre Latitude", 120, 3360, 735, 495, Bold747, Green, Centre, 5),
    label("Label13", "Degrés", 3480, 3390, 975, 255, Bold747, ButtonText, Left, 4),
    label("Label12", "Vos coordonnées   ", 1320, 2520, 3495, 495, WindowFont, DarkRed, Centre, 3),
    {.kind = Label, .name = "Label1", .caption = "Entrez la position du satellite", .left = 1020, .top = 6000,
     .width = 4095, .height = 255, .font = WindowFont, .foreColour = DarkRed, .backColour = ScrollBars,
     .alignment = Centre, .opaque = true, .tabIndex = 9},
    panel("Shape7", 525, 660, 4995, 6915, ScrollBars),
    circle("Shape5", 2640, DarkRed),
    panel("Shape4", 720, 2355, 4695, 3255, ActiveBorder),
    circle("Shape6", 6120, Red),
    panel("Shape2", 720, 5790, 4695, 1935, ScrollBars),
    panel("Shape1", 720, 120, 4695, 2055, ScrollBars),
}};
// clang-format on

// The buttons with a caption of their own are named by it.
inline constexpr SpokenName SpokenNames[] = {
    {"Combo3", "Département"},
    {"List2", "Ville"},
    {"Text2", "Votre latitude, en degrés"},
    {"Option4", "Hémisphère nord"},
    {"Option5", "Hémisphère sud"},
    {"Text3", "Votre longitude, en degrés"},
    {"Option6", "Votre longitude est"},
    {"Option7", "Votre longitude ouest"},
    {"Combo1", "Satellite"},
    {"Text4", "Position du satellite, en degrés"},
    {"Option9", "Satellite à l'est"},
    {"Option8", "Satellite à l'ouest"},
};

inline constexpr FormDesign Form1{.name = "Form1",
                                  .spokenName = "Vistarel : votre ville et votre satellite",
                                  .clientWidth = 6487,
                                  .clientHeight = 8216,
                                  .border = BorderStyle::Sizable,
                                  .background = ButtonFace,
                                  .font = Bold883,
                                  .icon = ":/vistarel/vistarel.ico",
                                  .startPosition = StartPosition::CentreScreen,
                                  .controls = Controls,
                                  .spokenNames = SpokenNames};

// A control of this design by its name (and array index), checked when the
// program is built.
consteval DesignedControl control(std::string_view name, int index = -1)
{
    return designedControl(Controls, name, index);
}

// The main window's widgets, by what they are; the design's name after each.
// (The classes are named from the global namespace: ControlKind's values
// share three of their names.)
struct Widgets {
    CaptionLabel* departmentCaption = nullptr; // Label21
    ::ComboBox* department = nullptr;          // Combo3
    ::ListBox* cityList = nullptr;             // List2
    CaptionLabel* cityCaption = nullptr;       // Label4
    ::TextBox* latitude = nullptr;             // Text2
    ::TextBox* longitude = nullptr;            // Text3
    ::TextBox* satellitePosition = nullptr;    // Text4
    GraphicalButton* north = nullptr;          // Option4
    GraphicalButton* south = nullptr;          // Option5
    GraphicalButton* longitudeEast = nullptr;  // Option6
    GraphicalButton* longitudeWest = nullptr;  // Option7
    GraphicalButton* satelliteWest = nullptr;  // Option8
    GraphicalButton* satelliteEast = nullptr;  // Option9
    ::ComboBox* satellite = nullptr;           // Combo1
    QTimer* captureTimer = nullptr;            // Timer1
    QPushButton* validate = nullptr;           // Command1
    QPushButton* quit = nullptr;               // Command2
    QPushButton* readMe = nullptr;             // LisezMoi
    QPushButton* makers = nullptr;             // Nembra
    std::vector<QWidget*> cityChoice;          // the department's caption and box, the list and its panel
    std::vector<QWidget*> stepOne;             // the first step's marker
    std::vector<QWidget*> stepsTwoThree;       // the coordinates and the satellite, shown once the city is chosen
};

// clang-format off
inline constexpr std::tuple WidgetBindings{
    bindWidget(&Widgets::departmentCaption, Controls, "Label21"),
    bindWidget(&Widgets::department, Controls, "Combo3"),
    bindWidget(&Widgets::cityList, Controls, "List2"),
    bindWidget(&Widgets::cityCaption, Controls, "Label4"),
    bindWidget(&Widgets::latitude, Controls, "Text2"),
    bindWidget(&Widgets::longitude, Controls, "Text3"),
    bindWidget(&Widgets::satellitePosition, Controls, "Text4"),
    bindWidget(&Widgets::north, Controls, "Option4"),
    bindWidget(&Widgets::south, Controls, "Option5"),
    bindWidget(&Widgets::longitudeEast, Controls, "Option6"),
    bindWidget(&Widgets::longitudeWest, Controls, "Option7"),
    bindWidget(&Widgets::satelliteWest, Controls, "Option8"),
    bindWidget(&Widgets::satelliteEast, Controls, "Option9"),
    bindWidget(&Widgets::satellite, Controls, "Combo1"),
    bindWidget(&Widgets::captureTimer, Controls, "Timer1"),
    bindWidget(&Widgets::validate, Controls, "Command1"),
    bindWidget(&Widgets::quit, Controls, "Command2"),
    bindWidget(&Widgets::readMe, Controls, "LisezMoi"),
    bindWidget(&Widgets::makers, Controls, "Nembra"),
    bindGroup(&Widgets::cityChoice, Controls, std::array<std::string_view, 4>{"List2", "Shape7", "Combo3", "Label21"}),
    bindGroup(&Widgets::stepOne, Controls, std::array<std::string_view, 2>{"Shape3", "Label11"}),
    bindGroup(&Widgets::stepsTwoThree, Controls, std::array<std::string_view, 24>{
        "Shape1",  "Shape2",  "Shape4",  "Shape5",  "Shape6",  "Label16",
        "Label1",  "Label2",  "Label3",  "Label12", "Label13", "Label14",
        "Label15", "Label19", "Option4", "Option5", "Option6", "Option7",
        "Option8", "Option9", "Combo1",  "Text2",   "Text3",   "Text4"}),
};
// clang-format on

} // namespace design::form1
