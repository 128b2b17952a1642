/*
 * Gives each designed window its F1 help shortcut, its close handling and its unloading. A
 * platform close passes through only once the window is unloaded; before that it is refused and
 * handed to the subclass's closeRequestedByPlatform under the error guard.
 */
#include "DesignedWindow.h"

#include "Control.h"
#include "HelpPages.h"
#include "ScreenScale.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QTimer>

DesignedWindow::DesignedWindow(const FormDesign& design, const ScaleFactors& scale) : FormWindow(design), m_scale(scale)
{
    // F1 while the window has the keyboard.
    auto* help = new QShortcut(QKeySequence(QKeySequence::HelpContents), this);
    connect(help, &QShortcut::activated, this, [this] { emit helpRequested(helpUrl()); });
}

void DesignedWindow::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        FormWindow::closeEvent(event);
        return;
    }
    // Refused so the window stays; the handler alone decides whether to unload it.
    event->ignore();
    guarded([this] { closeRequestedByPlatform(); });
}

void DesignedWindow::scaleControls()
{
    applyLayoutScale(*this, captureLayout(*this), m_scale);
}

void DesignedWindow::unload()
{
    m_unloaded = true;
    // Stops ticks and cuts the controls' signals to this window, so no handler runs after the
    // unload.
    for (Control* c : controls()) {
        if (QTimer* timer = c->timer()) {
            timer->stop();
            timer->disconnect(this);
        }
        if (QWidget* widget = c->widget())
            widget->disconnect(this);
    }
    hide();
    // Deferred so that the event now being handled ends before the window is destroyed.
    deleteLater();
}

QString unexpectedFailure(const std::exception& e)
{
    return QStringLiteral("Une erreur inattendue a interrompu cette action (%1).")
        .arg(QString::fromLocal8Bit(e.what()));
}
