#include "ScreenScale.h"

#include "FormWindow.h"

// The window manager keeps the window above others by its hint.
QVariant setTopmost(FormWindow& window)
{
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.show();
    return QVariant(static_cast<std::int32_t>(window.isVisible() ? 1 : 0));
}
