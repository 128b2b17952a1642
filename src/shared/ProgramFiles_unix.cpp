#include "ProgramFiles.h"

// File names are bytes here; Qt's are UTF-8.
std::string narrowFileName(const QString& path)
{
    return path.toStdString();
}
