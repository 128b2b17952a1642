#include "LoadedWindow.h"

#include "Control.h"
#include "FormWindow.h"
#include "HelpPages.h"
#include "ScreenScale.h"
#include "VistarelError.h"

#include <QShortcut>
#include <QTimer>

#include <exception>

LoadedWindow::LoadedWindow(const FormDesign& design, const ScaleFactors& scale)
    : m_form(new FormWindow(design)), m_scale(scale)
{
    // F1 while the window has the keyboard; the shortcut goes with the window.
    auto* help = new QShortcut(QKeySequence(QKeySequence::HelpContents), m_form);
    connect(help, &QShortcut::activated, this, [this] { emit helpRequested(helpUrl()); });
}

LoadedWindow::~LoadedWindow()
{
    delete m_form;
}

std::vector<QWidget*> LoadedWindow::bind(std::span<const DesignedControl> controls) const
{
    std::vector<QWidget*> bound;
    bound.reserve(controls.size());
    for (const DesignedControl& control : controls)
        bound.push_back(m_form->control(control).widget());
    return bound;
}

void LoadedWindow::scaleControls()
{
    applyLayoutScale(*m_form, captureLayout(*m_form), m_scale);
}

void LoadedWindow::unload()
{
    // Nothing of the window may run any more: no tick, no click.
    for (Control* c : m_form->controls()) {
        if (QTimer* timer = c->timer()) {
            timer->stop();
            timer->disconnect(this);
        }
        if (QWidget* widget = c->widget())
            widget->disconnect(this);
    }
    m_form->setCloseHandler({});
    m_form->hide();
    deleteLater();
}

std::optional<QString> failureOf(const std::function<void()>& action)
{
    try {
        action();
        return std::nullopt;
    } catch (const VistarelError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QStringLiteral("Une erreur inattendue a interrompu cette action (%1).")
            .arg(QString::fromLocal8Bit(e.what()));
    }
}

QWidget* formOf(const LoadedWindow* window)
{
    return window ? window->formIfAny() : nullptr;
}

bool LoadedWindow::guarded(const std::function<void()>& action, const std::function<void()>& beforeTelling)
{
    const std::optional<QString> failure = failureOf(action);
    if (!failure)
        return true;
    if (beforeTelling)
        beforeTelling();
    // The window may have been unloaded by the failing action.
    emit message(*failure);
    return false;
}

void LoadedWindow::onTick(QTimer& timer, std::function<void()> handler)
{
    // Stopped before the message: ticks go on while a message box is open.
    connect(&timer, &QTimer::timeout, this,
            [this, timer = &timer, handler = std::move(handler)] { guarded(handler, [timer] { timer->stop(); }); });
}

void LoadedWindow::onClose(std::function<void()> handler)
{
    m_form->setCloseHandler([this, handler = std::move(handler)] { guarded(handler); });
}
