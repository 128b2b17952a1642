#pragma once

#include "Colours.h"
#include "FormDesign.h"

// Colours and fonts shared by the design tables.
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

inline constexpr FontDesign Arial(double sizePt)
{
    return {"Arial", sizePt, true, true};
}

} // namespace design
