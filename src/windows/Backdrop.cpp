#include "Backdrop.h"

#include "Control.h"
#include "Designs.h"
#include "ScreenScale.h"
#include "SplashDesigns.h"

#include <algorithm>

namespace {
// The widest window the scale factors size, at a factor of 100.
constexpr double WidestScaledWindowTwips = std::max(Form1DesignWidthTwips, Form2DesignWidthTwips);
} // namespace

Backdrop::Backdrop() : DesignedWindow(fondDesign()) {}

ScaleFactors Backdrop::load()
{
    setHeightTwips(FondDesignHeightTwips);
    setWidthTwips(FondDesignWidthTwips);
    const ScaleFactors scale = computeScreenScale(*this, WidestScaledWindowTwips);
    applyLayoutScale(*this, captureLayout(*this), scale);
    move(0, 0); // its design places it at the screen's top left corner
    show();
    // The sky covers the whole window, whatever the screen.
    Control& sky = control(design::splash::fond("Image1"));
    sky.setHeightTwips(heightTwips());
    sky.setWidthTwips(widthTwips());
    return scale;
}
