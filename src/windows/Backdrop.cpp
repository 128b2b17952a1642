#include "Backdrop.h"

#include "Control.h"
#include "Designs.h"
#include "FormWindow.h"
#include "ScreenScale.h"
#include "SplashDesigns.h"

#include <algorithm>

namespace {
// The widest window the scale factors size, at a factor of 100.
constexpr double WidestScaledWindowTwips = std::max(Form1DesignWidthTwips, Form2DesignWidthTwips);
} // namespace

Backdrop::Backdrop() : LoadedWindow(fondDesign())
{
    // The backdrop stays until the run ends; closing it alone would leave the
    // windows on a bare desktop, so a request to close it is let go.
    form().setCloseHandler([] {});
}

ScaleFactors Backdrop::load()
{
    FormWindow& fond = form();
    fond.setHeightTwips(FondDesignHeightTwips);
    fond.setWidthTwips(FondDesignWidthTwips);
    const ScaleFactors scale = computeScreenScale(fond, WidestScaledWindowTwips);
    applyLayoutScale(fond, captureLayout(fond), scale);
    fond.move(0, 0); // its design places it at the screen's top left corner
    fond.show();
    Control& sky = fond.control(design::splash::fond("Image1"));
    sky.setFormProperty(u"Height", fond.heightTwips());
    sky.setFormProperty(u"Width", fond.widthTwips());
    return scale;
}
