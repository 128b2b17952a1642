#pragma once

#include <QColor>

#include <cstdint>

// A colour as the designs write it: 0x00BBGGRR for an RGB colour (255 is red),
// or 0x80000000 plus an index for a system colour, which follows the user's
// palette (&H8000000F is the button face).
using Colour = std::uint32_t;

inline constexpr Colour rgbColour(int red, int green, int blue)
{
    return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 | static_cast<Colour>(blue) << 16;
}

inline constexpr Colour SystemColourFlag = 0x80000000u;

inline constexpr Colour systemColour(int index)
{
    return SystemColourFlag | static_cast<Colour>(index);
}

// System colour indexes the designs use.
namespace SystemColourIndex {
inline constexpr int ScrollBars = 0;
inline constexpr int Desktop = 1;
inline constexpr int WindowBackground = 5;
inline constexpr int WindowText = 8;
inline constexpr int ActiveBorder = 10;
inline constexpr int ButtonFace = 15;
inline constexpr int ButtonText = 18;
} // namespace SystemColourIndex

// The colour to paint: an RGB colour as it is; a system colour from the
// application's palette where Qt has the role (button face and text, window
// background and text, highlight...), else the standard Windows default.
QColor toQColor(Colour colour);
