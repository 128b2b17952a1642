#pragma once

// The controls of the program's windows by their design names, checked when
// the tests are built, as the windows' own code names them.
#include "Form1Design.h"
#include "Form2Design.h"
#include "SplashDesigns.h"

#include <QMetaType>

consteval DesignedControl form1(std::string_view name, int index = -1)
{
    return design::form1::control(name, index);
}

consteval DesignedControl form2(std::string_view name, int index = -1)
{
    return design::form2::control(name, index);
}

consteval DesignedControl copyright(std::string_view name, int index = -1)
{
    return design::splash::copyright(name, index);
}

consteval DesignedControl fond(std::string_view name, int index = -1)
{
    return design::splash::fond(name, index);
}

// Data rows of a test can name controls too.
Q_DECLARE_METATYPE(DesignedControl)
