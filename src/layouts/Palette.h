#pragma once

#include "Colours.h"
#include "FormDesign.h"

// Colours, fonts and row builders shared by the design tables.
namespace design {

inline constexpr Colour DarkRed = rgbColour(192, 0, 0);
inline constexpr Colour Red = rgbColour(255, 0, 0);
inline constexpr Colour Yellow = rgbColour(255, 255, 0);
inline constexpr Colour Green = rgbColour(0, 128, 0);
inline constexpr Colour BrightGreen = rgbColour(0, 192, 0);
inline constexpr Colour Blue = rgbColour(0, 0, 255);
inline constexpr Colour White = rgbColour(255, 255, 255);
inline constexpr Colour Black = rgbColour(0, 0, 0);

inline constexpr Colour ScrollBars = systemColour(SystemColourIndex::ScrollBars);
inline constexpr Colour Desktop = systemColour(SystemColourIndex::Desktop);
inline constexpr Colour WindowBackground = systemColour(SystemColourIndex::WindowBackground);
inline constexpr Colour WindowText = systemColour(SystemColourIndex::WindowText);
inline constexpr Colour ActiveBorder = systemColour(SystemColourIndex::ActiveBorder);
inline constexpr Colour ButtonFace = systemColour(SystemColourIndex::ButtonFace);
inline constexpr Colour ButtonText = systemColour(SystemColourIndex::ButtonText);

inline constexpr const char* SansSerif = "MS Sans Serif";
inline constexpr FontDesign WindowFont{}; // no font of its own: the window's
inline constexpr FontDesign Bold747{SansSerif, 7.47, true, false};
inline constexpr FontDesign Regular747{SansSerif, 7.47, false, false};
inline constexpr FontDesign Bold883{SansSerif, 8.83, true, false};
inline constexpr FontDesign Bold1223{SansSerif, 12.23, true, false};

inline constexpr FontDesign arial(double sizePt)
{
    return {"Arial", sizePt, true, true};
}

// Rows of the kinds every window has; the tables wrap them with their own sizes.
inline constexpr ControlDesign label(const char* name, const char* caption, double left, double top, double width,
                                     double height, FontDesign font, Colour colour, Alignment alignment, int tabIndex)
{
    return {.kind = ControlKind::Label,
            .name = name,
            .caption = caption,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .font = font,
            .foreColour = colour,
            .alignment = alignment,
            .tabIndex = tabIndex};
}

inline constexpr ControlDesign textBox(const char* name, const char* text, double left, double top, double width,
                                       double height, FontDesign font, int tabIndex)
{
    return {.kind = ControlKind::TextBox,
            .name = name,
            .caption = text,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .font = font,
            .foreColour = WindowText,
            .backColour = WindowBackground,
            .alignment = Alignment::Centre,
            .tabIndex = tabIndex};
}

inline constexpr ControlDesign button(const char* name, const char* caption, double left, double top, double width,
                                      double height, FontDesign font, int tabIndex)
{
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .caption = caption,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .font = font,
            .tabIndex = tabIndex};
}

// A rounded panel behind a group of controls.
inline constexpr ControlDesign panel(const char* name, double left, double top, double width, double height,
                                     Colour fill)
{
    return {.kind = ControlKind::Shape,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .backColour = fill,
            .shape = ShapeStyle::RoundedRectangle,
            .borderColour = WindowText};
}

} // namespace design
