#pragma once

// The start-up splash (Copyright) and the full-screen backdrop (Fond).
// The tables are in a header so that the windows can check the names of the
// controls they use when they are built.
#include "DesignedWidgets.h"
#include "FormDesign.h"
#include "Palette.h"

#include <array>
#include <tuple>

namespace design::splash {

using enum ControlKind;

// The right-hand column of the splash, centred on a line 6360 twips from the
// frame's left edge; the auto-size ones keep that centre as their captions change.
constexpr ControlDesign columnLabel(const char* name, int index, double left, double top, double width, double height,
                                    double sizePt, Colour colour, bool autoSize, int tabIndex)
{
    return {.kind = Label,
            .name = name,
            .index = index,
            .container = "Frame1",
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .font = arial(sizePt),
            .foreColour = colour,
            .backColour = ButtonFace,
            .alignment = Alignment::Centre,
            .opaque = autoSize,
            .autoSize = autoSize,
            .tabIndex = tabIndex};
}

// clang-format off
// Front to back.
inline constexpr std::array<ControlDesign, 10> CopyrightControls{{
    // The bar is wider than the window: its right end is cut off.
    {.kind = ProgressBar, .name = "ProgressBar1", .left = 0, .top = 4238, .width = 9256, .height = 364,
     .tabIndex = 7, .minimum = 0.0001f, .maximum = 100},
    {.kind = Timer, .name = "Timer1", .intervalMs = 100, .enabled = true},
    {.kind = Frame, .name = "Frame1", .left = -7, .top = 0, .width = 8835, .height = 4275, .font = arial(8.25),
     .backColour = ButtonFace, .tabIndex = 0},
    columnLabel("LabelCopyright1", 0, 3930, 2730, 4860, 300, 12.23, Blue, false, 6),
    columnLabel("LabelCopyright", -1, 3930, 2400, 4860, 300, 12.23, Blue, false, 2),
    {.kind = Image, .name = "imgLogo", .container = "Frame1", .left = 135, .top = 180, .width = 3795,
     .height = 3165, .picture = ":/vistarel/emblem.bmp"},
    {.kind = Label, .name = "LabelMiseEnGarde", .container = "Frame1", .left = 117, .top = 3432, .width = 8619,
     .height = 676, .font = arial(8.83), .foreColour = Red, .backColour = ButtonFace, .alignment = Alignment::Left,
     .opaque = true, .tabIndex = 1},
    {.kind = Label, .name = "LabelVersion", .container = "Frame1", .caption = "Version", .left = 3930,
     .top = 1800, .width = 4860, .height = 270, .font = arial(12.23), .foreColour = BrightGreen,
     .backColour = ButtonFace, .alignment = Alignment::Centre, .opaque = true, .autoSize = true, .tabIndex = 3},
    columnLabel("LabelContinu", 0, 6330, 1080, 60, 225, 8.83, Blue, true, 4),
    columnLabel("LabelNom", -1, 6285, 360, 150, 540, 23.77, Blue, true, 5),
}};
// clang-format on

inline constexpr FormDesign Copyright{.name = "Copyright",
                                      .spokenName = "Vistarel : démarrage",
                                      .clientWidth = 8827,
                                      .clientHeight = 4589,
                                      .border = BorderStyle::FixedDialog,
                                      .background = Blue,
                                      .font = arial(8.25),
                                      .startPosition = StartPosition::CentreScreen,
                                      .controls = CopyrightControls};

inline constexpr std::array<ControlDesign, 1> FondControls{{
    {.kind = Image,
     .name = "Image1",
     .left = 0,
     .top = 0,
     .width = 15360,
     .height = 15360,
     .picture = ":/vistarel/sky.jpg"},
}};

inline constexpr FormDesign Fond{.name = "Fond",
                                 .spokenName = "Vistarel",
                                 .clientWidth = 11999,
                                 .clientHeight = 8996,
                                 .border = BorderStyle::Sizable,
                                 .background = White,
                                 .startPosition = StartPosition::Manual,
                                 .controls = FondControls};

// A control of the splash's design by its name (and array index), checked when the
// program is built.
consteval DesignedControl copyright(std::string_view name, int index = -1)
{
    return designedControl(CopyrightControls, name, index);
}

// A control of the backdrop's design by its name (and array index), checked when the
// program is built.
consteval DesignedControl fond(std::string_view name, int index = -1)
{
    return designedControl(FondControls, name, index);
}

// The splash's widgets, by what they are; the design's name after each.
struct CopyrightWidgets {
    ::ProgressBar* progress = nullptr; // ProgressBar1
    QTimer* ticks = nullptr;           // Timer1
    CaptionLabel* name = nullptr;      // LabelNom
    CaptionLabel* version = nullptr;   // LabelVersion
    CaptionLabel* copyright = nullptr; // LabelCopyright
    CaptionLabel* company = nullptr;   // LabelCopyright1(0)
    CaptionLabel* loading = nullptr;   // LabelContinu(0)
    CaptionLabel* warning = nullptr;   // LabelMiseEnGarde
};

inline constexpr std::tuple CopyrightBindings{
    bindWidget(&CopyrightWidgets::progress, CopyrightControls, "ProgressBar1"),
    bindWidget(&CopyrightWidgets::ticks, CopyrightControls, "Timer1"),
    bindWidget(&CopyrightWidgets::name, CopyrightControls, "LabelNom"),
    bindWidget(&CopyrightWidgets::version, CopyrightControls, "LabelVersion"),
    bindWidget(&CopyrightWidgets::copyright, CopyrightControls, "LabelCopyright"),
    bindWidget(&CopyrightWidgets::company, CopyrightControls, "LabelCopyright1", 0),
    bindWidget(&CopyrightWidgets::loading, CopyrightControls, "LabelContinu", 0),
    bindWidget(&CopyrightWidgets::warning, CopyrightControls, "LabelMiseEnGarde"),
};

} // namespace design::splash
