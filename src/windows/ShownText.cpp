#include "ShownText.h"

namespace {

bool isBidiControl(char16_t c)
{
    return c == u'\u061C'                         // Arabic letter mark
           || c == u'\u200E' || c == u'\u200F'    // left-to-right and right-to-left marks
           || (c >= u'\u202A' && c <= u'\u202E')  // embeddings, overrides and their end
           || (c >= u'\u2066' && c <= u'\u2069'); // isolates and their end
}

} // namespace

QString withoutBidiControls(QString text)
{
    text.removeIf([](QChar c) { return isBidiControl(c.unicode()); });
    return text;
}
