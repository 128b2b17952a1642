#pragma once

#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

class FormWindow;
class QWidget;

// Scale factors are percentages: a design length v becomes v / 100 x factor,
// the division first. Within the screens the designs were made for (9000 to
// 17000 twips high, 12000 to 21000 wide, ends included) HeightScale is the
// screen height / 93 and WidthScale the width / 120. Measured once per run,
// when the backdrop loads, and kept for the run by the program.
struct ScaleFactors {
    double height = 0; // HeightScale
    double width = 0;  // WidthScale
};

// The design geometry of a window's controls, one element per control in the
// window's enumeration order (twips; font sizes in whole points), captured
// before the window is scaled (the design's ControlCount, LayoutTop,
// LayoutLeft, LayoutHeight, LayoutWidth and LayoutFontSize).
struct CapturedLayout {
    std::int16_t controlCount = 0;
    std::vector<std::int32_t> top;
    std::vector<std::int32_t> left;
    std::vector<std::int32_t> height;
    std::vector<std::int32_t> width;
    std::vector<std::int32_t> fontSize;
};

// The factors for a screen of H x W twips; widestWindowTwips is the widest
// window the factors size, at a factor of 100. Outside the design range a
// direction follows the screen's own measure when it is smaller and is held at
// the range's end when it is larger; then, when the windows would come out
// narrower than their controls, the width factor rises to the height's if the
// widest window still fits the screen, else the height factor falls to the
// width's, so that every window fits the screen in its design proportions.
ScaleFactors scaleFactorsForScreen(std::int32_t heightTwips, std::int32_t widthTwips, double widestWindowTwips);

// Nearest 32-bit integer, exact halves to the even one; fails (nullopt) beyond
// the range of 32 bits.
std::optional<std::int32_t> toInt32(double value);

// Measures the screen: returns HeightScale and WidthScale and sizes the
// backdrop to 90/93 of the screen height and the full screen width (its design
// is 9000 x 12000 twips). widestWindowTwips: as for scaleFactorsForScreen.
ScaleFactors computeScreenScale(FormWindow& window, double widestWindowTwips);

// The Layout arrays of the window's controls, in their fixed order; a property
// a control lacks or refuses is skipped alone (left 0).
CapturedLayout captureLayout(const FormWindow& window);

// Writes the captured geometry back scaled by HeightScale: Height, Width,
// FontSize, Top, Left of each control; a write that fails is skipped alone.
void applyLayoutScale(FormWindow& window, const CapturedLayout& layout, const ScaleFactors& scale);

// Height = designHeight / 100 x HeightScale, then Width = designWidth / 100 x
// WidthScale, in single-precision twips. A window that would come out narrower
// than its controls placed by HeightScale (a screen squarer than about 5:4)
// takes designWidth / 100 x HeightScale instead, at most the screen's width.
void setScaledSize(FormWindow& window, const ScaleFactors& scale, double designHeightTwips, double designWidthTwips);

// Keeps the window above all others and shows it without activating it, even
// when it was not shown yet. Nonzero on success.
QVariant setTopmost(FormWindow& window);

// Takes a shown window out of the band of windows kept on top (kept false),
// or puts it back, without hiding, moving or activating it.
void setKeptOnTop(QWidget& window, bool kept);
