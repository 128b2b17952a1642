#include "ScreenScale.h"

#include "FormWindow.h"

#include <windows.h>

QVariant setTopmost(FormWindow& window)
{
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Into the topmost band, keeping place and size, not activated, made visible.
    const BOOL placed = SetWindowPos(reinterpret_cast<HWND>(window.winId()), HWND_TOPMOST, 0, 0, 0, 0,
                                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    window.show(); // Qt's own record of the window follows
    return QVariant(static_cast<std::int32_t>(placed));
}
