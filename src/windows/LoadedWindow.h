#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <span>
#include <vector>

#include "Designs.h"
#include "FormWindow.h"

class Control;
class Program;

// What the four windows share: a window built afresh from its design at each
// load and destroyed at its unloading, the program that loads them, and F1,
// which opens the help at its first page (Program::helpUrl()).
class LoadedWindow : public QObject {
    Q_OBJECT

public:
    LoadedWindow(Program& program, const FormDesign& design);
    ~LoadedWindow() override;

    FormWindow& form() const { return *m_form; }
    // A control by its design name (tests use it; the windows' own code binds
    // its controls once, by names checked when it is built).
    Control& control(QStringView name, int index = -1) const;

    // Hides the window at once and destroys it, with this object, once the
    // event that unloads it is over.
    void unload();

protected:
    Control& bind(DesignedControl control) const;
    // The controls' design geometry scaled by the run's HeightScale.
    void scaleControls();
    std::vector<Control*> bind(std::span<const DesignedControl> controls) const;

    // Wire the window's events to its handlers. No error leaves a handler: one
    // it meets is told to the user in French over this window, which stays as
    // the handler left it (handlers check before they change anything). A
    // timer whose tick fails is stopped, so that the message is told once.
    void onClick(Control& control, std::function<void()> handler);
    void onTick(Control& timer, std::function<void()> handler);
    void onClose(std::function<void()> handler);
    // Runs an action with that same guard; false when it failed and was told.
    // beforeTelling runs first, as soon as the action has failed.
    bool guarded(const std::function<void()>& action, const std::function<void()>& beforeTelling = {});

    Program& m_program;

private:
    QPointer<FormWindow> m_form;
};
