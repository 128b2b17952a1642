#pragma once

// Stand-ins with the same metrics for the faces the designs name ("MS Sans
// Serif", "Arial") where this system lacks them. Changes the fonts of the whole
// process: called once at start-up, before the first window (and by tests).
void substituteDesignFonts();
