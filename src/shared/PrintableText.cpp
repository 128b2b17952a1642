/*
 * Rewrites outside text so that control, format and unassigned characters show as escapes. It also
 * carries command-line bytes through a QString without losing any. decodeArgument maps each byte
 * that is not valid UTF-8 to the lone surrogate U+DC00 plus the byte, encodeArgument turns such
 * surrogates back into their bytes, and printableText shows them as \xNN. quotedText and
 * controlsWrittenOut both go through printableText: the first also cuts to a length, the second
 * does so only when a control character is present.
 */
#include "PrintableText.h"

#include <QChar>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t EscapeCharacter = 0x1B;
constexpr char32_t DeleteCharacter = 0x7F;
constexpr char16_t ByteSurrogateBase = 0xDC00; // + the byte: DC80 to DCFF
constexpr char16_t FirstByteSurrogate = 0xDC80;
constexpr char16_t LastByteSurrogate = 0xDCFF;

// A byte or a C0 control: \x and two hexadecimal digits.
QString byteEscape(char32_t value)
{
    // Padded to two uppercase digits, so 7 gives "\x07".
    return QStringLiteral("\\x") + QString::number(uint(value), 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString codePointEscape(char32_t value)
{
    return QStringLiteral("\\u{%1}").arg(QString::number(uint(value), 16).toUpper());
}

// The length of the valid UTF-8 sequence at bytes[0..size), or 0: no overlong
// form, no surrogate, nothing above U+10FFFF.
int validSequenceLength(const unsigned char* bytes, std::size_t size)
{
    // The caller passes size of at least 1.
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    char32_t min = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        value = lead & 0x07;
    } else {
        // Continuation bytes 0x80 to 0xBF and leads 0xF8 to 0xFF start no sequence.
        return 0;
    }
    // A sequence cut short by the end of the argument is invalid, so each of its bytes is kept
    // alone.
    if (std::size_t(length) > size)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    // The min test refuses overlong forms: C0 80 decodes to 0, below 0x80.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString printableText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t value = c.unicode();
        // A valid pair is judged as one code point: kept, unless it is a format character or
        // unassigned.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            value = QChar::surrogateToUcs4(c, text.at(i + 1));
            const QChar::Category category = QChar::category(value);
            if (category == QChar::Other_Format || category == QChar::Other_NotAssigned)
                shown += codePointEscape(value);
            else
                shown += text.mid(i, 2);
            ++i;
            continue;
        }
        // Named escapes come before the generic C0 test so that tab shows as \t and not \x09.
        if (value == EscapeCharacter)
            shown += QStringLiteral("\\e");
        else if (value == u'\t')
            shown += QStringLiteral("\\t");
        else if (value == u'\n')
            shown += QStringLiteral("\\n");
        else if (value == u'\r')
            shown += QStringLiteral("\\r");
        else if (value < 0x20 || value == DeleteCharacter)
            shown += byteEscape(value);
        else if (value >= FirstByteSurrogate && value <= LastByteSurrogate)
            shown += byteEscape(value - ByteSurrogateBase);
        else if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                 c.category() == QChar::Other_NotAssigned)
            shown += codePointEscape(value);
        else
            shown += c;
    }
    return shown;
}

QString decodeArgument(const char* bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t left = std::strlen(bytes);
    QString text;
    text.reserve(qsizetype(left));
    while (left > 0) {
        // Each invalid step consumes exactly one byte, so bytes FF 61 decode to U+DCFF then 'a'.
        const int length = validSequenceLength(at, left);
        if (length == 0) {
            text += QChar(char16_t(ByteSurrogateBase + *at));
            ++at;
            --left;
            continue;
        }
        text += QString::fromUtf8(reinterpret_cast<const char*>(at), length);
        at += length;
        left -= std::size_t(length);
    }
    return text;
}

QByteArray encodeArgument(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype start = 0; // of the run of text not yet encoded
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A low surrogate right after a high one is half of a real character, left to toUtf8.
        const bool paired = i > 0 && QChar::isHighSurrogate(text.at(i - 1).unicode());
        if (c >= FirstByteSurrogate && c <= LastByteSurrogate && !paired) {
            // Flushes the pending run first so that the bytes keep their order.
            bytes += text.mid(start, i - start).toUtf8();
            bytes += char(c - ByteSurrogateBase);
            start = i + 1;
        }
    }
    bytes += text.mid(start).toUtf8();
    return bytes;
}

QString quotedText(const QString& text, qsizetype maxLength)
{
    const QString shown = printableText(text);
    // maxLength counts the escaped text, so an escape uses several of its characters.
    if (shown.size() <= maxLength)
        return shown;
    qsizetype cut = maxLength;
    // Stepping back over a high surrogate keeps a pair whole, at the cost of one character less.
    if (shown.at(cut - 1).isHighSurrogate()) // never half a character
        --cut;
    return shown.left(cut) + QStringLiteral("…");
}

QString controlsWrittenOut(const QString& text)
{
    const bool control =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    return control ? printableText(text) : text;
}
