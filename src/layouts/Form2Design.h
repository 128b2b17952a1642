#pragma once

// The result window: the station's coordinates and the satellite's position in
// the top panel, the distance in the middle one, azimuth and elevation in the
// bottom one, two buttons at the foot.
// The tables are in a header so that the windows can check the names of the
// controls they use when they are built.
#include "DesignedWidgets.h"
#include "Designs.h"
#include "FormDesign.h"
#include "Palette.h"

#include <array>
#include <tuple>

namespace design::form2 {

using enum ControlKind;

// The six text boxes show their names until the load fills them.
constexpr ControlDesign textBox(const char* name, double left, double top, double width, int tabIndex)
{
    return design::textBox(name, name, left, top, width, 285, Bold747, tabIndex);
}

constexpr ControlDesign footButton(const char* name, const char* caption, double left, int tabIndex)
{
    return button(name, caption, left, 6600, 1095, 495, Bold747, tabIndex);
}

constexpr ControlDesign panel(const char* name, double top, double height)
{
    return design::panel(name, 255, top, 3855, height, ScrollBars);
}

// "Degrés" and "Km" beside a text box.
constexpr ControlDesign unit(const char* name, const char* caption, double left, double top, int tabIndex)
{
    return label(name, caption, left, top, 855, 255, Bold747, ButtonText, Alignment::Left, tabIndex);
}

inline constexpr auto Centre = Alignment::Centre;
inline constexpr auto Left = Alignment::Left;

// clang-format off
// Front to back. First, the label added in the band under the foot buttons:
// what the result is for, the place and the satellite, on up to three lines;
// then the button of the pointing sheet, added between the foot buttons.
inline constexpr std::array<ControlDesign, 27> Controls{{
    label("Subject", "", 255, 7170, 3855, 450, Bold747, ButtonText, Centre, 22),
    footButton("SheetButton", "&Fiche", 1560, 23),
    textBox("Text7", 1080, 4080, 1335, 20),
    textBox("Text6", 930, 2760, 1335, 12),
    textBox("Text5", 930, 1920, 1335, 9),
    textBox("Text4", 930, 1080, 1335, 6),
    footButton("Command2", "&Quitter", 240, 3),
    footButton("Command1", "&Retour", 2880, 2),
    textBox("Text3", 2175, 5850, 855, 1),
    textBox("Text2", 2175, 5250, 855, 0),
    unit("Label9", "Km", 2580, 4095, 21),
    unit("Label14", "Degrés", 3135, 5880, 19),
    unit("Label13", "Degrés", 3135, 5300, 18),
    label("Label12", "Azimut Magnétique Vistarel", 375, 5280, 1695, 495, Bold747, Desktop, Left, 17),
    label("Label11", "Elevation Vistarel", 375, 5880, 1695, 255, Bold747, Desktop, Left, 16),
    label("Label10", "Orientation vistarel", 495, 4800, 3495, 255, Bold883, DarkRed, Centre, 15),
    panel("Shape3", 4680, 1815),
    label("Label8", "Pour info Distance Terre-Satellite", 375, 3720, 3615, 255, Bold883, DarkRed, Centre, 14),
    panel("Shape2", 3540, 975),
    unit("Label7", "Degrés", 2370, 2775, 13),
    label("Label6", "Position Satellite", 855, 2400, 2415, 255, Bold747, Desktop, Centre, 11),
    unit("Label5", "Degrés", 2370, 1935, 10),
    label("Label4", "Votre Longitude", 975, 1560, 2295, 255, Bold747, Desktop, Centre, 8),
    unit("Label3", "Degrés", 2370, 1095, 7),
    label("Label2", "Votre Latitude", 1095, 720, 2055, 255, Bold747, Desktop, Centre, 5),
    label("Label1", "Rappel Coordonnées", 495, 240, 3375, 255, Bold883, DarkRed, Centre, 4),
    panel("Shape1", 120, 3255),
}};

// The buttons are named by their captions.
inline constexpr SpokenName SpokenNames[] = {
    {"Text4", "Votre latitude, en degrés"},
    {"Text5", "Votre longitude, en degrés"},
    {"Text6", "Position du satellite, en degrés"},
    {"Text7", "Distance Terre-Satellite, en kilomètres"},
    {"Text2", "Azimut magnétique, en degrés"},
    {"Text3", "Élévation, en degrés"},
    {"SheetButton", "Fiche de pointage (F2)"},
};
// clang-format on

inline constexpr FormDesign Form2{.name = "Form2",
                                  .spokenName = "Vistarel : le réglage de la parabole",
                                  .clientWidth = 4355,
                                  .clientHeight = 7345 + Form2SubjectBandTwips,
                                  .border = BorderStyle::Sizable,
                                  .background = ButtonFace,
                                  .startPosition = StartPosition::CentreScreen,
                                  .controls = Controls,
                                  .spokenNames = SpokenNames};

// A control of this design by its name (and array index), checked when the
// program is built.
consteval DesignedControl control(std::string_view name, int index = -1)
{
    return designedControl(Controls, name, index);
}

// The result window's widgets, by what they are; the design's name after each
// (the classes from the global namespace, as in the main window's).
struct Widgets {
    ::TextBox* latitude = nullptr;          // Text4
    ::TextBox* longitude = nullptr;         // Text5
    ::TextBox* satellitePosition = nullptr; // Text6
    ::TextBox* distance = nullptr;          // Text7
    ::TextBox* azimuth = nullptr;           // Text2
    ::TextBox* elevation = nullptr;         // Text3
    QPushButton* back = nullptr;            // Command1
    QPushButton* quit = nullptr;            // Command2
    QPushButton* sheet = nullptr;           // SheetButton
    CaptionLabel* subject = nullptr;        // Subject
};

inline constexpr std::tuple WidgetBindings{
    bindWidget(&Widgets::latitude, Controls, "Text4"),          bindWidget(&Widgets::longitude, Controls, "Text5"),
    bindWidget(&Widgets::satellitePosition, Controls, "Text6"), bindWidget(&Widgets::distance, Controls, "Text7"),
    bindWidget(&Widgets::azimuth, Controls, "Text2"),           bindWidget(&Widgets::elevation, Controls, "Text3"),
    bindWidget(&Widgets::back, Controls, "Command1"),           bindWidget(&Widgets::quit, Controls, "Command2"),
    bindWidget(&Widgets::sheet, Controls, "SheetButton"),       bindWidget(&Widgets::subject, Controls, "Subject"),
};

} // namespace design::form2
