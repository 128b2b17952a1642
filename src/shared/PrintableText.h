#pragma once

#include <QString>

// Text from outside (an argument, a typed value, a file, a library's message)
// as a message repeats it: every character that a terminal or a text box
// would act on rather than show is written out, so that a typed escape
// sequence can neither drive the user's terminal nor hide or reverse the
// message around it.
//   escape               \e
//   tab, line feed, CR   \t, \n, \r
//   other C0 controls    \x07 (two hexadecimal digits), DEL \x7F
//   a byte that was not valid UTF-8 (decodeArgument)   \xFF
//   C1 controls, format characters (direction marks, zero-width characters),
//   unassigned code points, other lone surrogates     \u{202E}
// Everything else, accented letters and the backslash included, is kept.
QString printableText(const QString& text);

// An argument of the command line, UTF-8, decoded without losing a byte: each
// byte that is not part of a valid UTF-8 sequence becomes the lone surrogate
// U+DC80 + (byte - 0x80) (U+DC00 + byte for bytes below 0x80, which never
// occur), which printableText shows as \xNN and no number or option matches.
QString decodeArgument(const char* bytes);

// The bytes an argument was decoded from (decodeArgument), for a file name
// given on the command line: UTF-8, each lone surrogate U+DC80 to U+DCFF back
// to its byte.
QByteArray encodeArgument(const QString& text);

// Text from outside as a message quotes it: printable (printableText) and
// cut after maxLength characters with "…", so that a pasted page does not
// make a message taller than the screen.
QString quotedText(const QString& text, qsizetype maxLength = 80);

// A text read from a file (a database's name): as it is, unless it holds a
// control character (C0, DEL, C1), which no sound file has; then printable
// (printableText) all through. Format characters are left to the display.
QString controlsWrittenOut(const QString& text);
