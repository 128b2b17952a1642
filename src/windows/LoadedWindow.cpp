#include "LoadedWindow.h"

#include "Control.h"
#include "FormWindow.h"

LoadedWindow::LoadedWindow(Program& program, const FormDesign& design)
    : m_program(program), m_form(new FormWindow(design))
{
}

LoadedWindow::~LoadedWindow()
{
    delete m_form;
}

Control& LoadedWindow::control(QStringView name, int index) const
{
    return m_form->control(name, index);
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
