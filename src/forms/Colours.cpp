#include "Colours.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace {

struct SystemColourDefault {
    std::optional<QPalette::ColorRole> role; // where the palette has one
    QRgb fallback;                           // the standard Windows value otherwise
};

// Indexes 0 to 30 of the Windows system colours.
// clang-format off
constexpr std::array<SystemColourDefault, 31> SystemColours{{
    {std::nullopt, qRgb(200, 200, 200)},         // 0 scroll bars
    {std::nullopt, qRgb(0, 0, 0)},               // 1 desktop
    {std::nullopt, qRgb(153, 180, 209)},         // 2 active title bar
    {std::nullopt, qRgb(191, 205, 219)},         // 3 inactive title bar
    {QPalette::Window, qRgb(240, 240, 240)},     // 4 menu
    {QPalette::Base, qRgb(255, 255, 255)},       // 5 window background
    {std::nullopt, qRgb(100, 100, 100)},         // 6 window frame
    {QPalette::Text, qRgb(0, 0, 0)},             // 7 menu text
    {QPalette::Text, qRgb(0, 0, 0)},             // 8 window text
    {std::nullopt, qRgb(0, 0, 0)},               // 9 active title bar text
    {std::nullopt, qRgb(180, 180, 180)},         // 10 active border
    {std::nullopt, qRgb(244, 247, 252)},         // 11 inactive border
    {std::nullopt, qRgb(171, 171, 171)},         // 12 application workspace
    {QPalette::Highlight, qRgb(0, 120, 215)},    // 13 highlight
    {QPalette::HighlightedText, qRgb(255, 255, 255)}, // 14 highlighted text
    {QPalette::Button, qRgb(240, 240, 240)},     // 15 button face
    {QPalette::Dark, qRgb(160, 160, 160)},       // 16 button shadow
    {std::nullopt, qRgb(109, 109, 109)},         // 17 grey text
    {QPalette::ButtonText, qRgb(0, 0, 0)},       // 18 button text
    {std::nullopt, qRgb(0, 0, 0)},               // 19 inactive title bar text
    {QPalette::Light, qRgb(255, 255, 255)},      // 20 button highlight
    {QPalette::Shadow, qRgb(105, 105, 105)},     // 21 3D dark shadow
    {QPalette::Midlight, qRgb(227, 227, 227)},   // 22 3D light
    {QPalette::ToolTipText, qRgb(0, 0, 0)},      // 23 tooltip text
    {QPalette::ToolTipBase, qRgb(255, 255, 225)}, // 24 tooltip background
    {std::nullopt, qRgb(0, 0, 0)},               // 25 (unused)
    {QPalette::Link, qRgb(0, 102, 204)},         // 26 hot-tracked item
    {std::nullopt, qRgb(185, 209, 234)},         // 27 active title gradient
    {std::nullopt, qRgb(215, 228, 242)},         // 28 inactive title gradient
    {QPalette::Highlight, qRgb(0, 120, 215)},    // 29 menu highlight
    {QPalette::Window, qRgb(240, 240, 240)},     // 30 menu bar
}};
// clang-format on

} // namespace

QColor toQColor(Colour colour)
{
    if (!(colour & SystemColourFlag))
        return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
    const std::size_t index = colour & 0xFF;
    if (index >= SystemColours.size())
        return QColor(Qt::black);
    const SystemColourDefault& entry = SystemColours[index];
    if (entry.role && qGuiApp)
        return QGuiApplication::palette().color(QPalette::Active, *entry.role);
    return QColor(entry.fallback);
}
