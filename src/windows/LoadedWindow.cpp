#include "LoadedWindow.h"

#include "Control.h"
#include "FormWindow.h"
#include "Program.h"
#include "ScreenScale.h"
#include "VistarelError.h"

#include <QShortcut>

#include <exception>

LoadedWindow::LoadedWindow(Program& program, const FormDesign& design)
    : m_program(program), m_form(new FormWindow(design))
{
    // F1 while the window has the keyboard; the shortcut goes with the window.
    auto* help = new QShortcut(QKeySequence(QKeySequence::HelpContents), m_form);
    connect(help, &QShortcut::activated, this,
            [this] { guarded([this] { m_program.showHelp(m_form, Program::helpUrl()); }); });
}

LoadedWindow::~LoadedWindow()
{
    delete m_form;
}

Control& LoadedWindow::control(QStringView name, int index) const
{
    return m_form->control(name, index);
}

Control& LoadedWindow::bind(DesignedControl control) const
{
    return m_form->control(QString::fromUtf8(control.name), control.index);
}

std::vector<Control*> LoadedWindow::bind(std::span<const DesignedControl> controls) const
{
    std::vector<Control*> bound;
    bound.reserve(controls.size());
    for (const DesignedControl& control : controls)
        bound.push_back(&bind(control));
    return bound;
}

void LoadedWindow::scaleControls()
{
    applyLayoutScale(*m_form, captureLayout(*m_form), m_program.screenScale());
}

void LoadedWindow::unload()
{
    // Nothing of the window may run any more: no tick, no click.
    for (Control* c : m_form->controls()) {
        if (c->kind() == ControlKind::Timer)
            c->setTimerEnabled(false);
        c->disconnect(this);
    }
    m_form->setCloseHandler({});
    m_form->hide();
    deleteLater();
}

bool LoadedWindow::guarded(const std::function<void()>& action, const std::function<void()>& beforeTelling)
{
    QString message;
    try {
        action();
        return true;
    } catch (const VistarelError& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QStringLiteral("Une erreur inattendue a interrompu cette action (%1).")
                      .arg(QString::fromLocal8Bit(e.what()));
    }
    if (beforeTelling)
        beforeTelling();
    // The window may have been unloaded by the failing action.
    m_program.tell(m_form, message);
    return false;
}

void LoadedWindow::onClick(Control& control, std::function<void()> handler)
{
    connect(&control, &Control::click, this, [this, handler = std::move(handler)] { guarded(handler); });
}

void LoadedWindow::onTick(Control& control, std::function<void()> handler)
{
    Control* timer = &control;
    // Stopped before the message: ticks go on while a message box is open.
    connect(timer, &Control::timer, this, [this, timer, handler = std::move(handler)] {
        guarded(handler, [timer] { timer->setTimerEnabled(false); });
    });
}

void LoadedWindow::onClose(std::function<void()> handler)
{
    m_form->setCloseHandler([this, handler = std::move(handler)] { guarded(handler); });
}
