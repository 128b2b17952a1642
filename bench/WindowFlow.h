#pragma once

class QTimer;
class QWidget;

// The four windows of one run, as the window benchmark drives them: Vistarel's
// own, or the plain Qt Widgets program built beside it for comparison.
enum class FlowWindow { Backdrop, Splash, Main, Result };

class WindowFlow {
public:
    virtual ~WindowFlow() = default;

    // Loads the backdrop and the splash, as a start of the program does.
    virtual void start() = 0;

    // The window loaded now (its top-level widget), or nullptr.
    virtual QWidget* window(FlowWindow which) const = 0;
    // A control of a loaded window by its design name ("Combo3"), or nullptr.
    virtual QWidget* widget(FlowWindow which, const char* name) const = 0;

    // The splash's timer, and the tick its progress bar shows (1 to 99).
    virtual QTimer* splashTimer() const = 0;
    virtual int splashTicksShown() const = 0;
};
