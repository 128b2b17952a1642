#include "Console.h"

#include <QCoreApplication>

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

void drawWithoutDisplay()
{
    // Windows' own platform draws off screen as well.
}

QStringList consoleArguments(int, char*[])
{
    // The same bytes as on Linux, UTF-8 with "\n" line ends, whether the
    // lines go to a file or to the console, which is told they are UTF-8.
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Windows hands the arguments over as UTF-16, every one valid.
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return arguments;
}

bool isTerminal(std::FILE* stream)
{
    return _isatty(_fileno(stream)) != 0;
}
