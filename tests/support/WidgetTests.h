#pragma once

#include "DesignFonts.h"

#include <QCoreApplication>

// Included once by each test of windows and controls: the design faces get
// their stand-ins as the application starts, as the program does in main().
Q_COREAPP_STARTUP_FUNCTION(substituteDesignFonts)
