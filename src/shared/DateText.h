#pragma once

#include <QString>

class QDate;

// A day as the program's messages and sentences write it: 12/12/2026.
QString dateText(QDate date);
