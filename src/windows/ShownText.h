#pragma once

#include <QString>

// Text from the database or the user, as it is shown: without the invisible
// characters that change the direction of the text around them (right-to-left
// override, embeddings, isolates, direction marks), so that a name cannot show
// itself reversed or make the text after it read backwards.
QString withoutBidiControls(QString text);

// A message as a message box shows it: without those characters, every
// control character written out (printableText), and cut short ("…") so that
// the box fits the screen whatever text was pasted or read.
QString shownMessage(const QString& text);
