/*
 * Qt Test cases for the number text functions: writing and reading numbers in a decimal period and
 * a decimal comma locale, agreement of textToNumber, tryTextToNumber and readNumber on what they
 * accept and refuse, a NumberFormat read once from the locale, errors for values that are not
 * finite, numberForMessage, and roundTo2Decimals under every rounding mode. Doubles are compared
 * through bits(), and each slot sets the default locale it needs through useLocale while cleanup
 * puts C back after every test.
 */
#include "NumberText.h"
#include "VistarelError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

// Doubles are compared by their bits: Qt's fuzzy comparison would let a
// change in the last digits through.
static std::uint64_t bits(double x)
{
    // With bits, -0.0 and +0.0 compare as different values.
    return std::bit_cast<std::uint64_t>(x);
}

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The number conversions in the two kinds of locale users have: a decimal
// period (C, English) and a decimal comma (French).
class tst_NumberText : public QObject {
    Q_OBJECT

private:
    // Sets the default QLocale that the functions read; cleanup resets it to C.
    static void useLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void numberToText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << "C" << 0.0 << "0";
        // -0.0 must be written as 0, with no minus sign.
        QTest::newRow("negative zero has no sign") << "C" << -0.0 << "0";
        QTest::newRow("whole number, no separator") << "C" << 160.0 << "160";
        QTest::newRow("no trailing zero") << "C" << 31.6 << "31.6";
        QTest::newRow("negative") << "C" << -4.49 << "-4.49";
        QTest::newRow("no grouping, period") << "en_US" << 1234567.5 << "1234567.5";
        QTest::newRow("no grouping, comma") << "fr_FR" << 1234567.5 << "1234567,5";
        QTest::newRow("comma") << "fr_FR" << 19.2 << "19,2";
        QTest::newRow("negative comma") << "fr_FR" << -15.55 << "-15,55";
        // Writing keeps 15 significant digits, so 1/3 ends after fifteen threes.
        QTest::newRow("15 significant digits") << "C" << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("radians of 48.85") << "C" << 48.85 * 0.017453293005625408 << "0.852593363324801";
        QTest::newRow("radians, comma") << "fr_FR" << 48.85 * 0.017453293005625408 << "0,852593363324801";
        // The first 15 digits are 158.082210431291 and the next ones are 99, so the last kept
        // digit rounds up to give 158.082210431292.
        QTest::newRow("rounded at the 15th digit") << "C" << 158.08221043129199 << "158.082210431292";
        // Large and small values switch to an exponent with a sign and at least two digits, in the
        // locale's decimal separator.
        QTest::newRow("large uses an exponent") << "C" << 1e20 << "1E+20";
        QTest::newRow("small uses an exponent") << "fr_FR" << 1.5e-7 << "1,5E-07";
    }
    void numberToText()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, expected);
        useLocale(locale);
        QCOMPARE(::numberToText(value), expected);
    }

    void textToNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("period") << "C"
                                << "48.85" << 48.85;
        QTest::newRow("comma") << "fr_FR"
                               << "48,85" << 48.85;
        QTest::newRow("negative comma") << "fr_FR"
                                        << "-4,49" << -4.49;
        QTest::newRow("plus sign") << "C"
                                   << "+3" << 3.0;
        QTest::newRow("blanks around") << "C"
                                       << "  12.5 " << 12.5;
        // A separator with no digits after it, or none before it, is still read here.
        QTest::newRow("trailing separator") << "C"
                                            << "5." << 5.0;
        QTest::newRow("leading separator") << "fr_FR"
                                           << ",5" << 0.5;
        QTest::newRow("exponent") << "C"
                                  << "1E3" << 1000.0;
        QTest::newRow("negative exponent, comma") << "fr_FR"
                                                  << "1,5E-07" << 1.5e-7;
        QTest::newRow("15 digits read back") << "C"
                                             << "0.852593363324801" << 0.852593363324801;
        // A value too small for a double reads as zero, not as an error.
        QTest::newRow("underflow reads as zero") << "C"
                                                 << "1E-400" << 0.0;
    }
    void textToNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        useLocale(locale);
        // All three readers must give the same bits; value_or(-1) turns a refusal by
        // tryTextToNumber into -1 rather than an empty optional being read.
        QCOMPARE(bits(::textToNumber(text)), bits(expected));
        QCOMPARE(bits(tryTextToNumber(text).value_or(-1)), bits(expected));
        const NumberReading reading = readNumber(text);
        // None is the problem code readNumber gives for a text that reads.
        QCOMPARE(reading.problem, NumberProblem::None);
        QCOMPARE(bits(reading.value), bits(expected));
    }

    void textToNumberRefuses_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<NumberProblem>("problem");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* tag, const char* locale, const char* text, NumberProblem problem,
                            const char* message) {
            // The message is taken as UTF-8, as the French messages hold guillemets and accents.
            QTest::newRow(tag) << locale << text << problem << QString::fromUtf8(message);
        };
        // For these rows only a fragment of the message is checked, through contains below.
        const auto notANumber = [&row](const char* tag, const char* locale, const char* text) {
            row(tag, locale, text, NumberProblem::NotANumber, "n'est pas un nombre");
        };
        row("empty", "C", "", NumberProblem::Empty, "Un nombre est attendu, le texte est vide.");
        row("blanks only", "C", "   ", NumberProblem::Empty, "Un nombre est attendu, le texte est vide.");
        notANumber("letters", "C", "abc");
        notANumber("number then letters", "C", "12abc");
        // The separator of the other kind of locale is refused in each.
        notANumber("period in a comma locale", "fr_FR", "1.234");
        notANumber("comma in a period locale", "C", "1,234");
        // Group separators are refused in both kinds of locale.
        notANumber("group separator, English", "en_US", "1,234.5");
        notANumber("space grouping, French", "fr_FR", "1 234");
        notANumber("two separators", "C", "1.2.3");
        notANumber("sign alone", "C", "-");
        notANumber("two signs", "C", "--1");
        notANumber("exponent without digits", "C", "1E");
        notANumber("hexadecimal", "C", "0x10");
        notANumber("infinity", "C", "inf");
        notANumber("not a number", "C", "nan");
        // Too large is said as such, not as "not a number".
        row("too large for a double", "C", "1E400", NumberProblem::TooLarge, "« 1E400 » est un nombre trop grand.");
        row("too large, comma", "fr_FR", "-1,8e308", NumberProblem::TooLarge, "« -1,8e308 » est un nombre trop grand.");
        // An exponent of twenty digits must still be reported as too large.
        row("huge exponent", "C", "1e99999999999999999999", NumberProblem::TooLarge, "est un nombre trop grand");
    }
    void textToNumberRefuses()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(NumberProblem, problem);
        QFETCH(QString, message);
        useLocale(locale);
        QVERIFY(!tryTextToNumber(text));
        QCOMPARE(readNumber(text).problem, problem);
        // textToNumber must throw VistarelError; reaching QFAIL means it returned a value.
        try {
            ::textToNumber(text);
            QFAIL("no error");
        } catch (const VistarelError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            // Apart from empty texts, the message must quote the text between guillemets with
            // blanks inside, as in « 1E400 ».
            if (problem != NumberProblem::Empty)
                QVERIFY2(e.message().contains(QStringLiteral("« %1 »").arg(text)), qPrintable(e.message()));
        }
    }

    // The format read once gives the same texts as the locale read at each call.
    void formatReadOnce_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("C") << "C"
                           << ".";
        QTest::newRow("French") << "fr_FR"
                                << ",";
        QTest::newRow("German") << "de_DE"
                                << ",";
        QTest::newRow("English") << "en_GB"
                                 << ".";
    }
    void formatReadOnce()
    {
        QFETCH(QString, locale);
        QFETCH(QString, separator);
        useLocale(locale);
        // The separator is read from the default locale when current() is called.
        const NumberFormat format = NumberFormat::current();
        QCOMPARE(QString(format.decimalSeparator), separator);
        useLocale(QStringLiteral("C")); // a later change of locale does not reach a format already read
        // For example -4,49 for French and German, and -4.49 for C and English.
        const QString written = QStringLiteral("-4") + separator + QStringLiteral("49");
        QCOMPARE(::numberToText(-4.49, format), written);
        QCOMPARE(bits(::textToNumber(written, format)), bits(-4.49));
    }

    void notFiniteIsAnError_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("infinity") << Infinity;
        QTest::newRow("minus infinity") << -Infinity;
        QTest::newRow("NaN") << NaN;
    }
    void notFiniteIsAnError()
    {
        QFETCH(double, value);
        // The unary + turns each captureless lambda into a function pointer, so both fit in one
        // initializer list of the same type.
        for (auto* function : {+[](double x) { ::numberToText(x); }, +[](double x) { ::roundTo2Decimals(x); }}) {
            try {
                function(value);
                QFAIL("no error");
            } catch (const VistarelError& e) {
                // The message must say that the value is not finite.
                QVERIFY2(e.message().contains(QStringLiteral("n'est pas finie")), qPrintable(e.message()));
                // Whole words inf or nan in any case must not appear, so the raw C++ spelling of
                // the value never reaches the message.
                static const QRegularExpression rawText(QStringLiteral("\\b(inf|nan)\\b"),
                                                        QRegularExpression::CaseInsensitiveOption);
                QVERIFY2(!e.message().contains(rawText), qPrintable(e.message()));
            }
        }
    }

    // Past 2^52 every double is whole: nothing to round, and no overflow of x * 100.
    void roundingWholeNumbers_data()
    {
        QTest::addColumn<double>("value");
        // 0x1p52 is the hexadecimal floating literal for 2^52.
        QTest::newRow("2^52") << 0x1p52;
        QTest::newRow("1e307") << 1e307;
        QTest::newRow("largest coordinate a database can hold") << -1.7e308;
        QTest::newRow("largest double") << std::numeric_limits<double>::max();
    }
    void roundingWholeNumbers()
    {
        QFETCH(double, value);
        // Each value must come back bit for bit unchanged.
        QCOMPARE(bits(::roundTo2Decimals(value)), bits(value));
    }

    // Numbers in messages as a reader writes them: never "E+300".
    void numberForMessage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ordinary, comma") << "fr_FR" << 48.85 << "48,85";
        QTest::newRow("negative, period") << "C" << -4.49 << "-4.49";
        // Fourteen digits stay plain, while 1e300 and 1.7e308 are written with × 10 and a
        // superscript exponent.
        QTest::newRow("14 digits stay plain") << "C" << 12345678901234.0 << "12345678901234";
        QTest::newRow("1e300") << "C" << 1e300 << "1 × 10³⁰⁰";
        QTest::newRow("largest coordinate, comma") << "fr_FR" << 1.7e308 << "1,7 × 10³⁰⁸";
        QTest::newRow("negative large") << "fr_FR" << -2.5e20 << "-2,5 × 10²⁰";
        QTest::newRow("small") << "fr_FR" << 1.5e-7 << "1,5 × 10⁻⁷";
        // Infinities and NaN are written as French words.
        QTest::newRow("infinity") << "C" << Infinity << "infini";
        QTest::newRow("minus infinity") << "C" << -Infinity << "moins l'infini";
        QTest::newRow("NaN") << "C" << NaN << "indéterminé";
    }
    void numberForMessage()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        useLocale(locale);
        QTEST(::numberForMessage(value), "expected");
    }

    void roundTo2Decimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Halves go to the even hundredth: 12.5 hundredths become 12 and 37.5 become 38.
        QTest::newRow("half down to even") << 0.125 << 0.12;
        QTest::newRow("half up to even") << 0.375 << 0.38;
        QTest::newRow("negative half") << -0.125 << -0.12;
        QTest::newRow("latitude half") << 45.125 << 45.12;
        QTest::newRow("ordinary") << 45.7578 << 45.76;
        QTest::newRow("already short") << 46.5 << 46.5;
        // 2.675 times 100 gives 267.5 exactly in double, which goes to the even 268, so the result
        // is 2.68.
        QTest::newRow("2.675 times 100 is 267.5 in double") << 2.675 << 2.68;
        QTest::newRow("distance") << 38467.777872 << 38467.78;
        // Rounding upward would turn -4575.78 hundredths into -4575; the expected -45.76 needs
        // rounding to nearest in every mode.
        QTest::newRow("negative, up would differ") << -45.7578 << -45.76;
        QTest::newRow("1/3") << 1.0 / 3 << 0.33;
    }
    void roundTo2Decimals()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(bits(::roundTo2Decimals(value)), bits(expected));
        // The same in every rounding mode, which is left as it was.
        for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
            std::fesetround(mode);
            const double rounded = ::roundTo2Decimals(value);
            // The mode is read before it is restored, so the check sees what roundTo2Decimals left
            // behind.
            const int modeAfter = std::fegetround();
            // Nearest is restored before the QCOMPAREs, since a failed one returns from the test
            // and would otherwise leave the changed mode for later tests.
            std::fesetround(FE_TONEAREST);
            QCOMPARE(bits(rounded), bits(expected));
            QCOMPARE(modeAfter, mode);
        }
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, as no widgets are used.
QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_numbertext.moc"
