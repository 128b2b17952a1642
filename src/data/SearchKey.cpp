/*
 * Turns texts into comparable search keys and ranks a typed text against the keys of names.
 * searchKey decomposes the text, drops accents, lowers case, unfolds the letters no decomposition
 * splits and turns each run of other characters into one space. TypedSearch builds its keys and
 * compact form once, so that rank can then be called for many names: each key is sought at every
 * place it occurs, the best class is kept, and only when no key is found does the space-blind
 * comparison give an Inside match.
 */
#include "SearchKey.h"

#include <QStringList>

namespace {

// Letters that no decomposition splits into a base letter and an accent.
QString unfoldedLetter(QChar c)
{
    switch (c.unicode()) {
    case 0x0153: // œ
        return QStringLiteral("oe");
    case 0x00E6: // æ
        return QStringLiteral("ae");
    case 0x00DF: // ß
        return QStringLiteral("ss");
    case 0x00F8: // ø
        return QStringLiteral("o");
    case 0x0142: // ł
        return QStringLiteral("l");
    case 0x0131: // dotless ı, as in Türksat's country's names
        return QStringLiteral("i");
    default:
        return QString(c);
    }
}

// Whether compact is found in key once the key's spaces are left out.
bool containsWithoutSpaces(std::string_view key, std::string_view compact)
{
    // A start is never a space, so a match begins on a letter; "saintetienne" in "saint etienne"
    // skips the space at index 5 and reaches all 12 characters.
    for (std::size_t start = 0; start < key.size(); ++start) {
        if (key[start] == ' ')
            continue;
        std::size_t k = start;
        std::size_t c = 0;
        while (k < key.size() && c < compact.size()) {
            if (key[k] == ' ') {
                ++k;
                continue;
            }
            if (key[k] != compact[c])
                break;
            ++k;
            ++c;
        }
        if (c == compact.size())
            return true;
    }
    return false;
}

} // namespace

QString searchKey(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    bool space = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue; // an accent
        if (c.isLetterOrNumber()) {
            // A space is written only between two kept characters, so a key never begins or ends
            // with one nor holds two in a row.
            if (space && !key.isEmpty())
                key += QLatin1Char(' ');
            space = false;
            // Lowered first, so "Œ" becomes "œ" and then "oe".
            key += unfoldedLetter(c.toLower());
        } else {
            space = true;
        }
    }
    return key;
}

MatchClass matchClassAt(std::string_view nameKey, std::size_t from, std::size_t length)
{
    const std::size_t to = from + length;
    const bool startsWord = from == 0 || nameKey[from - 1] == ' ';
    const bool endsWord = to == nameKey.size() || nameKey[to] == ' ';
    // "boulogne" at 0 in "boulogne sur mer" is followed by a space: Whole; "bre" in "brest" only
    // starts a word: Start.
    return startsWord && endsWord ? MatchClass::Whole : startsWord ? MatchClass::Start : MatchClass::Inside;
}

TypedSearch::TypedSearch(const QString& typed)
{
    const QString key = searchKey(typed);
    if (key.isEmpty())
        return;
    m_keys.push_back(key.toStdString());
    QStringList words = key.split(QLatin1Char(' '));
    bool abbreviated = false;
    for (QString& word : words) {
        // Only whole words are replaced: "st" becomes "saint", "ste" becomes "sainte", and "stade"
        // is left alone.
        if (word == QLatin1String("st") || word == QLatin1String("ste")) {
            word = word.size() == 2 ? QStringLiteral("saint") : QStringLiteral("sainte");
            abbreviated = true;
        }
    }
    if (abbreviated)
        m_keys.push_back(words.join(QLatin1Char(' ')).toStdString());
    // Built from the key as typed, not the "saint" form.
    for (const char c : m_keys.front()) {
        if (c != ' ')
            m_compact += c;
    }
}

std::optional<TypedSearch::Rank> TypedSearch::rank(std::string_view nameKey) const
{
    std::optional<Rank> best;
    for (const std::string& key : m_keys) {
        // Every place the key is found: "bois" is a whole word only at the
        // second one in "boisset le bois".
        for (std::size_t at = nameKey.find(key); at != std::string_view::npos; at = nameKey.find(key, at + 1)) {
            const Rank rank{matchClassAt(nameKey, at, key.size()), at == 0 && key.size() == nameKey.size()};
            // A better class wins, and an exact match wins over one that is not.
            if (!best || rank.matchClass < best->matchClass || (rank.exact && !best->exact))
                best = rank;
            // No later place can give a better class than Whole.
            if (best->matchClass == MatchClass::Whole)
                break;
        }
        // An exact match ends the search; otherwise the next key may still improve the best.
        if (best && best->exact)
            return best;
    }
    // With no space on either side the compact key is the key itself, whose plain search has
    // already failed.
    const bool spaced = nameKey.find(' ') != std::string_view::npos || m_compact.size() != m_keys.front().size();
    if (!best && spaced && containsWithoutSpaces(nameKey, m_compact))
        best = Rank{MatchClass::Inside, false};
    return best;
}
