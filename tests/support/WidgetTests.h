#pragma once

#include "ProcessSettings.h"

#include <QCoreApplication>

// Included once by each test of windows and controls: the process settings
// the program makes in main(), made as the test's application starts.
Q_COREAPP_STARTUP_FUNCTION(applyProcessSettings)
