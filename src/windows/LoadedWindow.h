#pragma once

#include <QObject>
#include <QPointer>

#include "FormWindow.h"

class Control;
class Program;
struct FormDesign;

// What the four windows share: a window built afresh from its design at each
// load and destroyed at its unloading, and the program that loads them.
class LoadedWindow : public QObject {
    Q_OBJECT

public:
    LoadedWindow(Program& program, const FormDesign& design);
    ~LoadedWindow() override;

    FormWindow& form() const { return *m_form; }
    Control& control(QStringView name, int index = -1) const;

    // Hides the window at once and destroys it, with this object, once the
    // event that unloads it is over.
    void unload();

protected:
    Program& m_program;

private:
    QPointer<FormWindow> m_form;
};
