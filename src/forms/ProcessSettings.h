#pragma once

// Settings of the whole process that the windows need, made once at start-up
// before the first window (main() does it, and the tests and the benchmark):
// - stand-ins with the same metrics for the faces the designs name ("MS Sans
//   Serif", "Arial") where this system lacks them;
// - no cache of the pictures the style draws. The style keys them by the
//   palette of each widget, and every widget of a window loaded afresh has a
//   palette of its own: the cache would only gather pictures no later widget
//   asks for, with their keys, at every load of a window (about 10 kB per
//   round trip of "&Valider" and "&Retour"). Drawing them again costs little.
void applyProcessSettings();
