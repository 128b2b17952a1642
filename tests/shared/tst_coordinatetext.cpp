/*
 * Qt Test cases for readCoordinatePair, which reads a latitude and longitude pair from a user's
 * text, for the help text from coordinatePairForms, whose examples must all read, and for
 * inMetropolitanFrance. Each accepted row gives a text and its expected degrees; it is read under
 * both the C and French default locales and checked to within a millionth of a degree and for the
 * sign bit. Each refused row must give no pair in either locale. cleanup puts the C locale back
 * after every test, so a failure midway leaves no French default for the next one.
 */
#include "CoordinateText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

// Wide enough for the rounding of minutes and seconds turned into degrees, yet a one-second error,
// about 2.8e-4 degree, still fails.
constexpr double ToleranceDeg = 1e-6;

constexpr double dms(double degrees, double minutes, double seconds = 0)
{
    // dms(48, 51, 24) is 48 + 0.85 + 0.006667, about 48.856667; leaving seconds out gives degrees
    // and decimal minutes.
    return degrees + minutes / 60 + seconds / 3600;
}

// The texts are read alike whatever the user's locale: each case runs with a
// decimal period (C) and a decimal comma (French) as the default locale.
static const char* const Locales[] = {"C", "fr_FR"};

class tst_CoordinateText : public QObject {
    Q_OBJECT

private:
    static QString describe(const char* locale, const CoordinatePair& pair)
    {
        // Seventeen significant digits show every double exactly, so a failure message shows how
        // far the reading was off.
        return QStringLiteral("%1: read as %2, %3")
            .arg(QLatin1String(locale), QString::number(pair.latitudeDeg, 'g', 17),
                 QString::number(pair.longitudeDeg, 'g', 17));
    }

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void accepted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // fromUtf8 makes degree signs, primes, Unicode minus and no-break spaces reach the reader
        // as single characters.
        const auto row = [](const char* tag, const char* text, double latitude, double longitude) {
            QTest::newRow(tag) << QString::fromUtf8(text) << latitude << longitude;
        };
        // Decimal degrees, latitude first.
        row("comma and blank", "48.8566, 2.3522", 48.8566, 2.3522);
        row("blank", "48.8566 2.3522", 48.8566, 2.3522);
        row("semicolon", "48.8566;2.3522", 48.8566, 2.3522);
        row("comma alone after periods", "48.8566,2.3522", 48.8566, 2.3522);
        row("decimal commas, blank", "48,8566 2,3522", 48.8566, 2.3522);
        row("decimal commas, semicolon", "48,8566; 2,3522", 48.8566, 2.3522);
        row("decimal commas, French semicolon", "48,8566 ; 2,3522", 48.8566, 2.3522);
        row("decimal commas, comma and blank", "48,8566, 2,3522", 48.8566, 2.3522);
        row("decimal commas, tab", "48,8566\t2,3522", 48.8566, 2.3522);
        // Of the ways to split three commas, only decimal, separator, decimal gives two numbers:
        // 48,85 and 2,35.
        row("three commas, one reading", "48,85,2,35", 48.85, 2.35);
        row("whole numbers", "48 2", 48.0, 2.0);
        row("minus for west", "48.3904, -4.4861", 48.3904, -4.4861);
        row("Unicode minus", "48.3904, \u22124.4861", 48.3904, -4.4861);
        row("minus after a bare comma", "48.3904,-4.4861", 48.3904, -4.4861);
        row("minus south and west", "-22.2758 -166.458", -22.2758, -166.458);
        row("plus signs", "+48.85 +2.35", 48.85, 2.35);
        row("blanks around", "  \t48.8566, 2.3522  ", 48.8566, 2.3522);
        // U+00A0 and U+202F, the no-break and narrow no-break spaces, count as blanks around the
        // French semicolon.
        row("no-break spaces", "48,8566\u00A0;\u202F2,3522", 48.8566, 2.3522);
        row("degree marks", "48.8566°, 2.3522°", 48.8566, 2.3522);
        // Degrees, minutes and seconds.
        row("DMS, letters after", "48°51'24\"N 2°21'08\"E", dms(48, 51, 24), dms(2, 21, 8));
        row("DMS, decimal seconds, comma", "48°51'24.5\"N, 2°21'8\"E", dms(48, 51, 24.5), dms(2, 21, 8));
        row("DMS, decimal comma seconds", "48°51'24,5\"N 2°21'8,25\"E", dms(48, 51, 24.5), dms(2, 21, 8.25));
        row("DMS, letters before", "N 48°51'24\" E 2°21'08\"", dms(48, 51, 24), dms(2, 21, 8));
        row("DMS, primes", "48°51′24″N 2°21′08″E", dms(48, 51, 24), dms(2, 21, 8));
        row("DMS, curly quotes", "48°51’24”N 2°21’08”E", dms(48, 51, 24), dms(2, 21, 8));
        row("DMS, masculine ordinal", "48º51'24\"N 2º21'08\"E", dms(48, 51, 24), dms(2, 21, 8));
        row("DMS, two apostrophes", "48°51'24''N 2°21'08''E", dms(48, 51, 24), dms(2, 21, 8));
        row("DMS, blanks inside", "48° 51' 24\" N 2° 21' 08\" E", dms(48, 51, 24), dms(2, 21, 8));
        row("DMS, lower case", "48°51'24\"n 2°21'08\"e", dms(48, 51, 24), dms(2, 21, 8));
        // O counts as west, like W, and S as south, so both values come back negative.
        row("DMS, south and O", "33°52'08\"S 151°12'33\"O", -dms(33, 52, 8), -dms(151, 12, 33));
        row("DMS, W", "48°23'25\"N 4°29'10\"W", dms(48, 23, 25), -dms(4, 29, 10));
        row("DMS, minus, no letters", "48°23'25\", -4°29'10\"", dms(48, 23, 25), -dms(4, 29, 10));
        // The minus belongs to the whole coordinate, even with 0 degrees.
        row("DMS, minus zero degrees", "51°28'40\" -0°0'5\"", dms(51, 28, 40), -dms(0, 0, 5));
        // 59.99 seconds is still below the limit; exactly 60 is refused among the refused rows.
        row("seconds just below 60", "48°51'59.99\"N 2°E", dms(48, 51, 59.99), 2.0);
        // Degrees and decimal minutes.
        row("DM, letters before", "N 48° 51.4' E 2° 21.1'", dms(48, 51.4), dms(2, 21.1));
        row("DM, letters after", "48°51.4'N 2°21.1'E", dms(48, 51.4), dms(2, 21.1));
        row("DM, whole minutes", "48°51'N 2°21'E", dms(48, 51), dms(2, 21));
        // -0°30' reads as -0.5: the sign applies to the whole of degrees and minutes.
        row("DM, minus zero degrees", "48°51', -0°30'", dms(48, 51), -0.5);
        row("minutes just below 60", "48°59.999999'N 2°E", dms(48, 59.999999), 2.0);
        // Degrees and decimal minutes without the minute mark, as GPS receivers
        // write them: letters on both coordinates.
        row("GPS, letters before, zero padding", "N 48° 51.400 E 002° 21.050", dms(48, 51.4), dms(2, 21.05));
        row("GPS, no marks, letters after", "48 51.4N 2 21.05E", dms(48, 51.4), dms(2, 21.05));
        row("GPS, letters glued before", "N48 51.400 E2 21.050", dms(48, 51.4), dms(2, 21.05));
        row("GPS, degree marks, letters after", "48°51.400N 2°21.050E", dms(48, 51.4), dms(2, 21.05));
        row("GPS, S and W", "S 33 51.5 W 70 40.2", -dms(33, 51.5), -dms(70, 40.2));
        row("GPS, decimal commas", "N 48° 51,400 E 002° 21,050", dms(48, 51.4), dms(2, 21.05));
        row("GPS, decimal commas and a comma between", "48 51,4N, 2 21,05E", dms(48, 51.4), dms(2, 21.05));
        row("GPS, whole minutes", "N 48 51 E 2 21", dms(48, 51), dms(2, 21));
        // Here the longitude comes first in the text, and the letters put it back in second place.
        row("GPS, letters give the order", "E 002 21.050 N 48 51.400", dms(48, 51.4), dms(2, 21.05));
        row("GPS, letters before and after", "N 48 51.4 2 21.05 E", dms(48, 51.4), dms(2, 21.05));
        row("GPS, beside decimal degrees", "N 48 51.4 E 2.3522", dms(48, 51.4), 2.3522);
        row("GPS, minutes just below 60", "N 48 59.999 E 2 0", dms(48, 59.999), 2.0);
        row("GPS, just below 90 and 180", "N 89 59.999 W 179 59.999", dms(89, 59.999), -dms(179, 59.999));
        // Exactly 90 south and 180 west are still in range.
        row("GPS, 90 S and 180 W", "S 90 0.000 W 180 0", -90.0, -180.0);
        // A text that reads in the forms with marks keeps that reading: not
        // also 48 N and 51° 2' E with the comma as the separator.
        row("decimal comma, letters around", "N 48,51 2 E", 48.51, 2.0);
        // Decimal degrees with letters.
        row("letters after", "48.8566N 2.3522E", 48.8566, 2.3522);
        row("degree, blank, letter", "48.8566° N, 2.3522° E", 48.8566, 2.3522);
        row("masculine ordinal before a letter", "48.8566ºN 2.3522ºE", 48.8566, 2.3522);
        row("letters before", "N48.8566 E2.3522", 48.8566, 2.3522);
        row("letters before and after", "N 48.85 2.35 E", 48.85, 2.35);
        row("no blank after a letter", "48.8566N2.3522E", 48.8566, 2.3522);
        // Without a letter the first number is the latitude; with letters the order in the text
        // does not matter.
        row("letters give the order", "2.3522E 48.8566N", 48.8566, 2.3522);
        row("letters before give the order", "E 2.3522 N 48.8566", 48.8566, 2.3522);
        row("S and O", "4.5S 3.2O", -4.5, -3.2);
        row("lower-case o is west", "48.39n 4.49o", 48.39, -4.49);
        row("decimal comma with letters", "48,39N 4,49W", 48.39, -4.49);
        row("whole degrees with letters", "48°N 2°E", 48.0, 2.0);
        // The range edges; a zero to the south or west is +0.
        row("latitude 90", "90, 0", 90.0, 0.0);
        row("latitude -90", "-90, 0", -90.0, 0.0);
        row("longitude 180", "0, 180", 0.0, 180.0);
        row("longitude -180", "0, -180", 0.0, -180.0);
        row("90 S and 180 W in DMS", "90°0'0\"S 180°0'0\"W", -90.0, -180.0);
        // Zero to the south or west must come back as +0, not -0, which the signbit checks in
        // accepted tell apart.
        row("zero south and west", "0S 0W", 0.0, 0.0);
        row("minus zero", "-0, -0.0", 0.0, 0.0);
    }
    void accepted()
    {
        QFETCH(QString, text);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        for (const char* locale : Locales) {
            // QLocale::setDefault changes the locale for every later default QLocale; cleanup
            // restores C afterwards.
            QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
            const std::optional<CoordinatePair> pair = readCoordinatePair(text);
            // A missing pair stops the row here, naming the locale, before *pair is read.
            QVERIFY2(pair, locale);
            const QString read = describe(locale, *pair);
            QVERIFY2(std::fabs(pair->latitudeDeg - latitude) <= ToleranceDeg, qPrintable(read));
            QVERIFY2(std::fabs(pair->longitudeDeg - longitude) <= ToleranceDeg, qPrintable(read));
            // signbit tells +0 from -0, which the tolerance check cannot.
            QCOMPARE(std::signbit(pair->latitudeDeg), std::signbit(latitude));
            QCOMPARE(std::signbit(pair->longitudeDeg), std::signbit(longitude));
        }
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        // Each refused row holds only the text; refusal is checked in both locales.
        const auto row = [](const char* tag, const char* text) { QTest::newRow(tag) << QString::fromUtf8(text); };
        row("empty", "");
        row("blanks only", "  \t ");
        // One coordinate alone: the user's own latitude, not a pair.
        row("one number, period", "48.85");
        row("one number, comma", "48,85");
        row("one negative number", "-4,49");
        row("one number with blanks", " 48.85 ");
        row("one number with a degree", "48.85°");
        row("one number with a letter", "48.85N");
        row("one DMS coordinate", "48°51'24\"N");
        // A trailing separator with nothing after it is refused, not read as one coordinate.
        row("one number and a separator", "48.85,");
        row("one GPS coordinate", "N 48 51.400");
        row("one GPS coordinate with a degree", "48°51.400N");
        // Counts and separators.
        row("three numbers", "48.85 2.35 10");
        row("three numbers with commas", "48.85, 2.35, 10");
        row("three numbers, decimal commas", "48,85 2,35 10");
        row("two separators", "48.85;; 2.35");
        row("comma and semicolon", "48.85, ;2.35");
        row("separator first", ", 48.85 2.35");
        row("separator last", "48.85 2.35;");
        // Commas read more than one way, or no way.
        row("decimal comma first or second", "48,85,2");
        // 48,8566,2 could read as 48.8566 and 2 or as 48 and 8566.2; the second reading is out of
        // range, yet the text is still refused.
        row("decimal comma first or second, one out of range", "48,8566,2");
        row("four commas between digits", "48,85,2,35,1");
        // A decimal period and a decimal comma may not be mixed in one text.
        row("period and decimal comma", "48.85, 2,35");
        // Letters.
        row("two latitudes", "48.85N 2.35N");
        row("two longitudes", "48.85E 2.35W");
        row("O and E", "48.85O 2.35E");
        // Letters must appear on both coordinates or on neither.
        row("a letter on one coordinate only", "48.85N 2.35");
        row("a letter on the second only", "48.85 2.35E");
        row("two letters on one coordinate", "N48.85N 2.35E");
        // A minus sign with a hemisphere letter is refused even when the two agree.
        row("minus and W", "48.85N, -5 W");
        row("minus and E", "48.85N -5E");
        row("minus and S", "-48.85S 2.35E");
        row("plus and a letter", "+48.85N 2.35E");
        row("French words", "48.85 Nord 2.35 Est");
        row("two letters together", "48.85NE 2.35E");
        row("other letter", "48.85X 2.35Y");
        // Exponent notation is refused in coordinates.
        row("exponent", "4.885E1, 2.35");
        // Minutes and seconds.
        row("minutes 60", "48°60'N 2°E");
        row("minutes 61", "48°61'N 2°E");
        row("minutes 60 in DM", "48°60.0'N 2°21.1'E");
        row("seconds 60", "48°51'60\"N 2°E");
        row("decimal degrees before minutes", "48.5°30'N 2°E");
        row("decimal minutes before seconds", "48°51.5'24\"N 2°E");
        row("signed minutes", "48° -51'N 2°E");
        row("seconds without minutes", "48°24\"N 2°E");
        row("minutes without degrees", "51'N 2'E");
        row("degrees, minutes, bare number", "48°51'24 2°21'8");
        // Degrees and minutes without the minute mark.
        row("GPS, no letters", "48 51.4 2 21.05");
        row("GPS, degree marks, no letters", "48°51.400 2°21.050");
        row("GPS, a letter on the first only", "N 48 51.400 2 21.050");
        row("GPS, minutes 60", "N 48 60 E 2 0");
        row("GPS, minutes 60.001", "N 48 60.001 E 2 0");
        row("GPS, minutes 60 after a degree", "N 48° 60.000 E 2° 0");
        row("GPS, decimal degrees", "N 48.5 30 E 2 21");
        row("GPS, signed minutes", "N 48 -51.4 E 2 21");
        row("GPS, seconds without marks", "48 51 24N 2 21 8E");
        row("GPS, seconds without marks, letters before", "N 48 51 24 E 2 21 8");
        row("GPS, seconds without their mark", "48°51'24N 2°21'8E");
        row("GPS, minute mark without degree mark", "48 51.4'N 2 21.05'E");
        row("GPS, numbers split two ways", "N 48 2 21 E");
        // Ranges.
        row("latitude 90.0001", "90.0001, 0");
        row("latitude -90.0001", "-90.0001, 0");
        row("latitude one second past 90", "90°0'1\"N 0°E");
        // 89°60' would total 90 degrees but is refused for its 60 minutes.
        row("latitude 89 degrees 60 minutes", "89°60'N 0°E");
        row("longitude 180.0001", "0, 180.0001");
        row("longitude -180.0001", "0, -180.0001");
        row("GPS latitude 90 0.001", "N 90 0.001 E 0 0");
        row("GPS longitude 180 0.001", "N 0 0 W 180 0.001");
        // A 1 followed by 400 zeros cannot be held by a double; newRow is called directly because
        // the text is built as a QString.
        QTest::newRow("longitude too large for a double") << QStringLiteral("0, 1") + QString(400, u'0');
        // Characters and signs.
        row("minus glued to a number", "48.85-2.35");
        row("sign alone", "- 48.85, 2.35");
        row("two signs", "--48.85, 2.35");
        row("period without digits after", "48. 2.");
        row("leading period", ".5 .5");
        row("two periods", "48.8.5 2.35");
        row("parentheses", "(48.8566, 2.3522)");
        // Only ASCII digits count as digits.
        row("Arabic-Indic digits", "٤٨ ٢");
    }
    void refused()
    {
        QFETCH(QString, text);
        for (const char* locale : Locales) {
            QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
            const std::optional<CoordinatePair> pair = readCoordinatePair(text);
            // value_or gives describe a default pair when none was read, so the message is built
            // either way; it only shows when a pair was wrongly read.
            QVERIFY2(!pair, qPrintable(describe(locale, pair.value_or(CoordinatePair{}))));
        }
    }

    // The message shows forms the reading accepts: each example between « and »
    // is a pair.
    void formsExamplesAreRead()
    {
        const QString forms = coordinatePairForms();
        // The capture takes everything between « and », and trimming removes the blanks set inside
        // the guillemets.
        static const QRegularExpression example(QStringLiteral("«([^»]*)»"));
        int examples = 0;
        for (const QRegularExpressionMatch& match : example.globalMatch(forms)) {
            const QString text = match.captured(1).trimmed();
            QVERIFY2(readCoordinatePair(text), qPrintable(text));
            ++examples;
        }
        // At least four examples must be found, so a help text whose guillemets were lost cannot
        // pass by matching nothing.
        QVERIFY(examples >= 4);
    }

    void inMetropolitanFrance_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("expected");
        // Each edge of the two boxes: on it, one double inside, one double
        // outside, at a place on the edge that the other box does not cover.
        struct Edge {
            const char* name;
            bool isLatitude; // a parallel (south or north edge) or a meridian
            double edgeDeg;
            double insideDirection; // +1 when inside lies towards larger values
            double otherDeg;        // the other coordinate of the test points
        };
        // Mainland and Corsica each have a south, north, west and east edge, giving eight edges
        // and 24 rows.
        static const Edge Edges[] = {
            {"mainland south", true, 42.3, +1, 2.5},  {"mainland north", true, 51.1, -1, 2.5},
            {"mainland west", false, -5.2, +1, 48.0}, {"mainland east", false, 8.3, -1, 48.5},
            {"Corsica south", true, 41.3, +1, 9.0},   {"Corsica north", true, 43.1, -1, 9.0},
            {"Corsica west", false, 8.5, +1, 42.0},   {"Corsica east", false, 9.6, -1, 42.0},
        };
        const double infinity = std::numeric_limits<double>::infinity();
        for (const Edge& e : Edges) {
            // nextafter gives the adjacent double towards the inside: for the mainland south edge
            // at 42.3 with direction +1, the next double above 42.3, tested at longitude 2.5.
            const double inside = std::nextafter(e.edgeDeg, e.insideDirection * infinity);
            const double outside = std::nextafter(e.edgeDeg, -e.insideDirection * infinity);
            // add puts edgeValue in the latitude column for a parallel and in the longitude column
            // for a meridian, with otherDeg in the other column.
            const auto add = [&e](const char* where, double edgeValue, bool expected) {
                const QByteArray tag = QByteArray(e.name) + ", " + where;
                if (e.isLatitude)
                    QTest::newRow(tag.constData()) << edgeValue << e.otherDeg << expected;
                else
                    QTest::newRow(tag.constData()) << e.otherDeg << edgeValue << expected;
            };
            // A point exactly on an edge counts as inside.
            add("on the edge", e.edgeDeg, true);
            add("one step inside", inside, true);
            add("one step outside", outside, false);
        }
        QTest::newRow("Paris") << 48.8566 << 2.3522 << true;
        QTest::newRow("Brest") << 48.3904 << -4.4861 << true;
        QTest::newRow("Ajaccio") << 41.9192 << 8.7386 << true;
        QTest::newRow("Bastia") << 42.6973 << 9.4509 << true;
        QTest::newRow("Strasbourg") << 48.5734 << 7.7521 << true;
        QTest::newRow("Dunkerque") << 51.0343 << 2.3768 << true;
        QTest::newRow("Perpignan") << 42.6887 << 2.8948 << true;
        QTest::newRow("London") << 51.5074 << -0.1278 << false;
        QTest::newRow("Algiers") << 36.7538 << 3.0588 << false;
        // Longitude 8.4 is east of the mainland edge at 8.3 and west of Corsica's at 8.5, so the
        // point lies in neither box.
        QTest::newRow("sea between Provence and Corsica") << 42.5 << 8.4 << false;
        // NaN fails every comparison, and the expected result is outside.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 2.0 << false;
    }
    void inMetropolitanFrance()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, expected);
        // The :: reaches the free function, which this slot's name hides.
        QCOMPARE(::inMetropolitanFrance(CoordinatePair{latitude, longitude}), expected);
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, as no widgets are used.
QTEST_GUILESS_MAIN(tst_CoordinateText)
#include "tst_coordinatetext.moc"
