#pragma once

#include "FormWindow.h"
#include "ScreenScale.h"
#include "VistarelError.h"

#include <QString>
#include <QTimer>

#include <exception>
#include <optional>

class QUrl;

// The French sentence the user is told of an exception that is no
// VistarelError, around its own text.
QString unexpectedFailure(const std::exception& e);

// Runs an action; what the user is told of the error it met (a
// VistarelError's own message), or nothing when it went through.
template <typename Action> std::optional<QString> failureOf(Action&& action)
{
    try {
        action();
        return std::nullopt;
    } catch (const VistarelError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return unexpectedFailure(e);
    }
}

// What the four designed windows share: a window built afresh from its design
// at each load and destroyed at its unloading, the screen's scale factors its
// load sizes it by, and F1, which asks for the help at its first page. A
// window never calls the program: it says what happened by its signals.
class DesignedWindow : public FormWindow {
    Q_OBJECT

public:
    // The scale factors of the windows the load scales (none for the splash and the backdrop).
    explicit DesignedWindow(const FormDesign& design, const ScaleFactors& scale = {});

    // Hides the window at once and destroys it once the event that unloads
    // it is over; nothing of it runs any more (no tick, no click, no close).
    void unload();
    bool isUnloaded() const { return m_unloaded; }

signals:
    // F1, and the buttons that open the help.
    void helpRequested(const QUrl& page);
    // A message for the user, over this window: an error a handler met, or
    // something the user must know. The window goes on as the handler left it.
    void message(const QString& text);

protected:
    // What a request to close the window (Alt+F4, the window manager) does
    // instead: the window stays unless the handler unloads it.
    virtual void closeRequestedByPlatform() = 0;
    void closeEvent(QCloseEvent* event) override;

    // The controls' design geometry scaled by the run's HeightScale.
    void scaleControls();
    const ScaleFactors& screenScale() const { return m_scale; }

    // Wire the window's events to its handlers. No error leaves a handler: one
    // it meets is told to the user in French over this window, which stays as
    // the handler left it (handlers check before they change anything). A
    // timer whose tick fails is stopped, so that the message is told once.
    template <typename Sender, typename Signal, typename Handler>
    void onSignal(Sender* sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [this, handler] { guarded(handler); });
    }
    template <typename Handler> void onTick(QTimer* timer, Handler handler)
    {
        // Stopped before the message: ticks go on while a message box is open.
        connect(timer, &QTimer::timeout, this, [this, timer, handler] {
            if (const std::optional<QString> failure = failureOf(handler)) {
                timer->stop();
                emit message(*failure);
            }
        });
    }
    // Runs an action with that same guard; false when it failed and was told.
    template <typename Action> bool guarded(Action&& action)
    {
        const std::optional<QString> failure = failureOf(action);
        if (failure)
            emit message(*failure); // the window may have been unloaded by the failing action
        return !failure;
    }

private:
    ScaleFactors m_scale;
    bool m_unloaded = false;
};
