#include "ShownText.h"

#include "PrintableText.h"

#include <QStringList>

namespace {

bool isBidiControl(char16_t c)
{
    return c == u'\u061C'                         // Arabic letter mark
           || c == u'\u200E' || c == u'\u200F'    // left-to-right and right-to-left marks
           || (c >= u'\u202A' && c <= u'\u202E')  // embeddings, overrides and their end
           || (c >= u'\u2066' && c <= u'\u2069'); // isolates and their end
}

// A message box's text, so that the box fits a 1024 × 768 screen with room
// to spare: some 1,200 characters, wrapped by the box at its width into about
// twenty rows, and 24 lines at most.
constexpr qsizetype MaxMessageLength = 1200;
constexpr qsizetype MaxLines = 24;

} // namespace

QString withoutBidiControls(QString text)
{
    text.removeIf([](QChar c) { return isBidiControl(c.unicode()); });
    return text;
}

QString shownMessage(const QString& text)
{
    const QStringList lines = withoutBidiControls(text).split(QLatin1Char('\n'));
    QStringList shown;
    qsizetype left = MaxMessageLength;
    for (const QString& line : lines) {
        if (shown.size() == MaxLines || left <= 0) {
            shown.back() += QStringLiteral("…");
            break;
        }
        shown << quotedText(line, left);
        left -= shown.back().size();
    }
    return shown.join(QLatin1Char('\n'));
}
