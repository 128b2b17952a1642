#pragma once

#include <QString>

// Text from the database or the user, as it is shown: without the invisible
// characters that change the direction of the text around them (right-to-left
// override, embeddings, isolates, direction marks), so that a name cannot show
// itself reversed or make the text after it read backwards.
QString withoutBidiControls(QString text);
