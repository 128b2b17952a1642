#include "Console.h"

#include "PrintableText.h"

#include <QtGlobal>

#include <cstdio>

#include <unistd.h>

void drawWithoutDisplay()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

QStringList consoleArguments(int argc, char* argv[])
{
    // The bytes as given: one that is not UTF-8 is kept, to be shown
    // escaped, rather than replaced by Qt's decoding.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << decodeArgument(argv[i]);
    return arguments;
}

bool isTerminal(std::FILE* stream)
{
    return isatty(fileno(stream)) != 0;
}
