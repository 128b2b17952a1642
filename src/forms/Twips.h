#pragma once

#include <cmath>

// Window and control geometry is kept in twips (1/1440 inch), the designs'
// unit; the screen shows it at 15 twips to a device-independent pixel.
inline constexpr double TwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

inline constexpr double pixelsToTwips(double pixels)
{
    return pixels * TwipsPerPixel;
}
