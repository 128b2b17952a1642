#pragma once

#include "FormDesign.h"

#include <span>
#include <string_view>

// The designs of the program's four windows.
const FormDesign& form1Design();     // the main window: department, city, satellite
const FormDesign& form2Design();     // the result window
const FormDesign& copyrightDesign(); // the start-up splash
const FormDesign& fondDesign();      // the full-screen backdrop

// Sizes the loads give the scaled windows at a factor of 100, in twips.
inline constexpr double Form1DesignHeightTwips = 8340, Form1DesignWidthTwips = 6590;
// The result window is longer than its design by a band under its buttons,
// which says what the result is for (the place and the satellite).
inline constexpr double Form2SubjectBandTwips = 480;
inline constexpr double Form2DesignHeightTwips = 7470 + Form2SubjectBandTwips, Form2DesignWidthTwips = 4485;
inline constexpr double FondDesignHeightTwips = 9000, FondDesignWidthTwips = 12000;
