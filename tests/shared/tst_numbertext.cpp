#include "NumberText.h"
#include "VistarelError.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

// The number conversions in the two kinds of locale users have: a decimal
// period (C, English) and a decimal comma (French).
class tst_NumberText : public QObject {
    Q_OBJECT

private:
    static void useLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void numberToText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << "C" << 0.0 << "0";
        QTest::newRow("negative zero has no sign") << "C" << -0.0 << "0";
        QTest::newRow("whole number, no separator") << "C" << 160.0 << "160";
        QTest::newRow("no trailing zero") << "C" << 31.6 << "31.6";
        QTest::newRow("negative") << "C" << -4.49 << "-4.49";
        QTest::newRow("no grouping, period") << "en_US" << 1234567.5 << "1234567.5";
        QTest::newRow("no grouping, comma") << "fr_FR" << 1234567.5 << "1234567,5";
        QTest::newRow("comma") << "fr_FR" << 19.2 << "19,2";
        QTest::newRow("negative comma") << "fr_FR" << -15.55 << "-15,55";
        QTest::newRow("15 significant digits") << "C" << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("radians of 48.85") << "C" << 48.85 * 0.017453293005625408 << "0.852593363324801";
        QTest::newRow("radians, comma") << "fr_FR" << 48.85 * 0.017453293005625408 << "0,852593363324801";
        QTest::newRow("rounded at the 15th digit") << "C" << 158.08221043129199 << "158.082210431292";
        QTest::newRow("large uses an exponent") << "C" << 1e20 << "1E+20";
        QTest::newRow("small uses an exponent") << "fr_FR" << 1.5e-7 << "1,5E-07";
    }
    void numberToText()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, expected);
        useLocale(locale);
        QCOMPARE(NumberToText(value), expected);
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
        QTest::newRow("underflow reads as zero") << "C"
                                                 << "1E-400" << 0.0;
    }
    void textToNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        useLocale(locale);
        QCOMPARE(TextToNumber(text), expected);
        QCOMPARE(tryTextToNumber(text).value_or(-1), expected);
    }

    void textToNumberRefuses_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "C"
                               << "";
        QTest::newRow("blanks only") << "C"
                                     << "   ";
        QTest::newRow("letters") << "C"
                                 << "abc";
        QTest::newRow("number then letters") << "C"
                                             << "12abc";
        QTest::newRow("period in a comma locale") << "fr_FR"
                                                  << "1.234";
        QTest::newRow("comma in a period locale") << "C"
                                                  << "1,234";
        QTest::newRow("group separator, English") << "en_US"
                                                  << "1,234.5";
        QTest::newRow("space grouping, French") << "fr_FR"
                                                << "1 234";
        QTest::newRow("two separators") << "C"
                                        << "1.2.3";
        QTest::newRow("sign alone") << "C"
                                    << "-";
        QTest::newRow("two signs") << "C"
                                   << "--1";
        QTest::newRow("exponent without digits") << "C"
                                                 << "1E";
        QTest::newRow("hexadecimal") << "C"
                                     << "0x10";
        QTest::newRow("infinity") << "C"
                                  << "inf";
        QTest::newRow("not a number") << "C"
                                      << "nan";
        QTest::newRow("too large for a double") << "C"
                                                << "1E400";
    }
    void textToNumberRefuses()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        useLocale(locale);
        QVERIFY(!tryTextToNumber(text));
        try {
            TextToNumber(text);
            QFAIL("no error");
        } catch (const VistarelError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("« %1 »").arg(text)), qPrintable(e.message()));
        }
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("period") << "C"
                                << "2.35" << 2.35;
        QTest::newRow("comma stops it, even in a comma locale") << "fr_FR"
                                                                << "2,35" << 2.0;
        QTest::newRow("negative cut towards zero") << "fr_FR"
                                                   << "-4,49" << -4.0;
        QTest::newRow("below one degree") << "fr_FR"
                                          << "0,5" << 0.0;
        QTest::newRow("blanks, tabs, line feeds skipped") << "C"
                                                          << " \t\n7.5x" << 7.5;
        QTest::newRow("stops at a blank") << "C"
                                          << "1 2" << 1.0;
        QTest::newRow("not a number") << "C"
                                      << "abc" << 0.0;
        QTest::newRow("empty") << "C"
                               << "" << 0.0;
        QTest::newRow("sign alone") << "C"
                                    << "-" << 0.0;
        QTest::newRow("leading period") << "C"
                                        << ".5" << 0.5;
        QTest::newRow("exponent") << "C"
                                  << "1e3" << 1000.0;
        QTest::newRow("incomplete exponent ignored") << "C"
                                                     << "1e+" << 1.0;
        QTest::newRow("plus sign") << "C"
                                   << "+3" << 3.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        useLocale(locale);
        QCOMPARE(LeadingNumber(text), expected);
    }

    void leadingNumberBeyondDoubles()
    {
        QCOMPARE(LeadingNumber(QStringLiteral("1e400")), std::numeric_limits<double>::infinity());
        QCOMPARE(LeadingNumber(QStringLiteral("-1e400")), -std::numeric_limits<double>::infinity());
        QCOMPARE(LeadingNumber(QStringLiteral("1e-400")), 0.0);
    }

    void roundTo2Decimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("half down to even") << 0.125 << 0.12;
        QTest::newRow("half up to even") << 0.375 << 0.38;
        QTest::newRow("negative half") << -0.125 << -0.12;
        QTest::newRow("latitude half") << 45.125 << 45.12;
        QTest::newRow("ordinary") << 45.7578 << 45.76;
        QTest::newRow("already short") << 46.5 << 46.5;
        QTest::newRow("2.675 times 100 is 267.5 in double") << 2.675 << 2.68;
        QTest::newRow("distance") << 38467.777872 << 38467.78;
    }
    void roundTo2Decimals()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(RoundTo2Decimals(value), expected);
    }
};

QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_numbertext.moc"
