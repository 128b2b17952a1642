#include "ScreenScale.h"

#include "Control.h"
#include "FormWindow.h"
#include "ScreenTwips.h"
#include "Twips.h"
#include "VistarelError.h"

#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t LowestHeightTwips = 9000, HighestHeightTwips = 17000;
constexpr std::int32_t LowestWidthTwips = 12000, HighestWidthTwips = 21000;
constexpr double HeightDivisor = 93; // 9300 twips high is a factor of 100
constexpr double WidthDivisor = 120; // 12000 twips wide is a factor of 100
constexpr double Percent = 100;

// The five captured values of a control, in the order the rescaling writes
// them; a timer has no height or width, a shape or a picture no font.
struct LayoutValue {
    std::vector<std::int32_t> CapturedLayout::*values;
    std::optional<double> (*read)(const Control&);
    bool (Control::*write)(double);
};
constexpr std::array<LayoutValue, 5> WriteOrder{{
    {&CapturedLayout::height, [](const Control& c) { return c.heightTwips(); }, &Control::setHeightTwips},
    {&CapturedLayout::width, [](const Control& c) { return c.widthTwips(); }, &Control::setWidthTwips},
    {&CapturedLayout::fontSize, [](const Control& c) { return c.fontSizePt(); }, &Control::setFontSizePt},
    {&CapturedLayout::top, [](const Control& c) { return std::optional(c.topTwips()); }, &Control::setTopTwips},
    {&CapturedLayout::left, [](const Control& c) { return std::optional(c.leftTwips()); }, &Control::setLeftTwips},
}};

double scaled(double designTwips, double factor)
{
    return designTwips / Percent * factor;
}

// How far right the window's controls reach once applyLayoutScale has placed
// them at this factor, in pixels of its client area; read from the design
// geometry the controls hold before the capture.
int scaledControlsWidthPx(const FormWindow& window, double factor)
{
    int right = 0;
    for (const Control* control : window.controls()) {
        const std::optional<double> width = control->widthTwips();
        if (!control->widget() || !width)
            continue;
        right = std::max(right,
                         twipsToPixels(scaled(control->leftTwips(), factor)) + twipsToPixels(scaled(*width, factor)));
    }
    return right;
}

} // namespace

std::optional<std::int32_t> toInt32(double value)
{
    const double rounded = std::nearbyint(value); // halves to even
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

ScaleFactors scaleFactorsForScreen(std::int32_t h, std::int32_t w, double widestWindowTwips)
{
    const bool heightInRange = h >= LowestHeightTwips && h <= HighestHeightTwips;
    const bool widthInRange = w >= LowestWidthTwips && w <= HighestWidthTwips;
    ScaleFactors f{std::min(h, HighestHeightTwips) / HeightDivisor, std::min(w, HighestWidthTwips) / WidthDivisor};
    if (heightInRange && widthInRange)
        return f;
    if (f.width < f.height) {
        // The width factor rises to the height's while the widest window still
        // fits across the screen; on a narrower screen the height follows the width.
        const double widestFitting = w / widestWindowTwips * Percent;
        if (heightInRange && f.height <= widestFitting)
            f.width = f.height;
        else
            f.height = f.width;
    }
    return f;
}

ScaleFactors computeScreenScale(FormWindow& window, double widestWindowTwips)
{
    const auto screenHeight = toInt32(screenHeightTwips());
    const auto screenWidth = toInt32(screenWidthTwips());
    const auto windowHeight = toInt32(window.heightTwips());
    const auto windowWidth = toInt32(window.widthTwips());
    if (!screenHeight || !screenWidth || !windowHeight || !windowWidth)
        throw VistarelError(QStringLiteral("Dépassement de capacité en mesurant l'écran."));

    const ScaleFactors factors = scaleFactorsForScreen(*screenHeight, *screenWidth, widestWindowTwips);
    // The backdrop covers the screen whatever the factors: its own measure.
    window.setHeightTwips(static_cast<float>(scaled(*windowHeight, *screenHeight / HeightDivisor)));
    window.setWidthTwips(static_cast<float>(scaled(*windowWidth, *screenWidth / WidthDivisor)));
    return factors;
}

CapturedLayout captureLayout(const FormWindow& window)
{
    CapturedLayout m;
    for (Control* control : window.controls()) {
        const std::size_t size = static_cast<std::size_t>(m.controlCount) + 2;
        for (const LayoutValue& p : WriteOrder)
            (m.*p.values).resize(size);
        for (const LayoutValue& p : WriteOrder) {
            // A control without this value, or one beyond 32 bits: nothing is stored.
            const std::optional<double> design = p.read(*control);
            if (const auto value = design ? toInt32(*design) : std::nullopt)
                (m.*p.values)[static_cast<std::size_t>(m.controlCount)] = *value;
        }
        ++m.controlCount;
    }
    return m;
}

void applyLayoutScale(FormWindow& window, const CapturedLayout& layout, const ScaleFactors& scale)
{
    std::size_t i = 0;
    for (Control* control : window.controls()) {
        for (const LayoutValue& p : WriteOrder) {
            const std::vector<std::int32_t>& captured = layout.*p.values;
            // Lacking or refused: this write alone is lost.
            if (i < captured.size())
                (control->*p.write)(scaled(captured[i], scale.height));
        }
        ++i;
    }
}

void setScaledSize(FormWindow& window, const ScaleFactors& scale, double designHeightTwips, double designWidthTwips)
{
    window.setHeightTwips(static_cast<float>(scaled(designHeightTwips, scale.height)));
    window.setWidthTwips(static_cast<float>(scaled(designWidthTwips, scale.width)));
    if (scaledControlsWidthPx(window, scale.height) > window.width() - 2 * window.frameThickness()) {
        // A screen squarer than the designs: the width follows HeightScale too,
        // as the controls do, within the screen's width.
        const double followingHeight = scaled(designWidthTwips, scale.height);
        window.setWidthTwips(static_cast<float>(std::min<double>(followingHeight, screenWidthTwips())));
    }
}

void setKeptOnTop(QWidget& window, bool kept)
{
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, kept);
    // QWidget::setWindowFlags would hide the window: the widget's record and
    // the platform's window are told apart.
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle())
        handle->setFlags(flags);
}
