#include "Backdrop.h"

#include "Control.h"
#include "Designs.h"
#include "FormWindow.h"
#include "ScreenScale.h"

Backdrop::Backdrop(Program& program) : LoadedWindow(program, fondDesign())
{
    // The backdrop stays until the run ends; closing it alone would leave the
    // windows on a bare desktop, so a request to close it is let go.
    form().setCloseHandler([] {});
}

void Backdrop::load()
{
    FormWindow& fond = form();
    fond.setHeightTwips(FondDesignHeightTwips);
    fond.setWidthTwips(FondDesignWidthTwips);
    ComputeScreenScale(fond);
    CaptureLayout(fond);
    ApplyLayoutScale(fond);
    fond.move(0, 0); // its design places it at the screen's top left corner
    fond.show();
    Control& sky = control(u"Image1");
    sky.setFormProperty(u"Height", fond.heightTwips());
    sky.setFormProperty(u"Width", fond.widthTwips());
}
