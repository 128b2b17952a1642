#pragma once

#include <QString>

#include <cstdio>
#include <functional>

// A program's last guard, around everything its main() does: runs body and
// gives its exit status. An exception that leaves body (a fault of the
// program: every expected failure is handled where it happens) is told on err
// in one French line that begins with the program's name, its words in
// printable form, and gives unexpectedStatus; nothing leaves main() to end
// the process with std::terminate.
int runWithLastGuard(const QString& programName, const std::function<int()>& body, std::FILE* err,
                     int unexpectedStatus);
