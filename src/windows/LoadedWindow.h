#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "FormWindow.h"
#include "ScreenScale.h"

class QTimer;
class LoadedWindow;
class QUrl;

// Runs an action; what the user is told, in French, of the error it met, or
// nothing when it went through.
std::optional<QString> failureOf(const std::function<void()>& action);

// The window of a loaded window, while there is one, for a message over it.
QWidget* formOf(const LoadedWindow* window);

// What the four windows share: a window built afresh from its design at each
// load and destroyed at its unloading, the screen's scale factors its load
// sizes it by, and F1, which asks for the help at its first page. A window
// never calls the program: it says what happened by its signals.
class LoadedWindow : public QObject {
    Q_OBJECT

public:
    // The scale factors of the windows the load scales (none for the splash and the backdrop).
    explicit LoadedWindow(const FormDesign& design, const ScaleFactors& scale = {});
    ~LoadedWindow() override;

    FormWindow& form() const { return *m_form; }
    // The window while it is not destroyed (the program tells messages over it).
    FormWindow* formIfAny() const { return m_form; }

    // Hides the window at once and destroys it, with this object, once the
    // event that unloads it is over.
    void unload();

signals:
    // F1, and the buttons that open the help.
    void helpRequested(const QUrl& page);
    // A message for the user, over this window: an error a handler met, or
    // something the user must know. The window goes on as the handler left it.
    void message(const QString& text);

protected:
    // A control's widget, of its kind's class, bound once by its design name.
    template <typename Widget> Widget& bind(DesignedControl control) const { return m_form->widget<Widget>(control); }
    std::vector<QWidget*> bind(std::span<const DesignedControl> controls) const;
    // The controls' design geometry scaled by the run's HeightScale.
    void scaleControls();
    const ScaleFactors& screenScale() const { return m_scale; }

    // Wire the window's events to its handlers. No error leaves a handler: one
    // it meets is told to the user in French over this window, which stays as
    // the handler left it (handlers check before they change anything). A
    // timer whose tick fails is stopped, so that the message is told once.
    template <typename Sender, typename Signal>
    void onSignal(Sender& sender, Signal signal, std::function<void()> handler)
    {
        connect(&sender, signal, this, [this, handler = std::move(handler)] { guarded(handler); });
    }
    void onTick(QTimer& timer, std::function<void()> handler);
    void onClose(std::function<void()> handler);
    // Runs an action with that same guard; false when it failed and was told.
    // beforeTelling runs first, as soon as the action has failed.
    bool guarded(const std::function<void()>& action, const std::function<void()>& beforeTelling = {});

private:
    QPointer<FormWindow> m_form;
    ScaleFactors m_scale;
};
