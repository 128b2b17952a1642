#pragma once

#include <vector>

// Settings of the whole process that the windows need, made once at start-up
// before the first window (main() does it, and the tests and the benchmark):
// - stand-ins with the same metrics for the faces the designs name ("MS Sans
//   Serif", "Arial") where this system lacks them;
// - no cache of the pictures the style draws. The style keys them by the
//   palette of each widget, and every widget of a window loaded afresh has a
//   palette of its own: the cache would only gather pictures no later widget
//   asks for, with their keys, at every load of a window (about 10 kB per
//   round trip of "&Valider" and "&Retour"). Drawing them again costs little;
// - with glibc, large blocks (backing stores, pictures) kept in the heap for
//   reuse rather than handed back to the system at each window's unloading.
void applyProcessSettings();

// The program's arguments for QApplication, with "-platform xcb" added in a
// Wayland session that has an X server beside it (DISPLAY set: XWayland),
// unless the user chose a platform (QT_QPA_PLATFORM, -platform). Wayland lets
// no program place its windows or keep them on top: the backdrop, the centred
// windows and the windows kept in front need X. The pointers are argv's and
// static strings; the last is nullptr.
std::vector<char*> argumentsWithPlatform(int argc, char* argv[]);
