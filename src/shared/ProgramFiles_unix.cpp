#include "ProgramFiles.h"

#include "PrintableText.h"

// File names are bytes here, as the command line gave them.
std::string narrowFileName(const QString& path)
{
    return encodeArgument(path).toStdString();
}
