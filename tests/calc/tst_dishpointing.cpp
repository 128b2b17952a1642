#include "DishPointing.h"
#include "Module1.h"
#include "NumberText.h"
#include "VistarelError.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <numbers>

class tst_DishPointing : public QObject {
    Q_OBJECT

private:
    static void setInputs(const QString& latitude, const QString& longitude, const QString& satellite)
    {
        Module1& m = module1();
        m.LatitudeText = latitude;
        m.LongitudeText = longitude;
        m.SatPositionText = satellite;
    }
    // Results of an earlier call, to see which ones a failure leaves alone.
    static void markResults()
    {
        Module1& m = module1();
        m.DistanceText = m.ElevationText = m.AzimuthText = QStringLiteral("avant");
    }

private slots:
    void init() { resetModule1(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void worked_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("elevation");
        QTest::addColumn<QString>("azimuth");
        QTest::addColumn<QString>("geographic"); // after the east-west step, unrounded

        QTest::newRow("Paris to 19.2E") << "C"
                                        << "48.85"
                                        << "2.35"
                                        << "19.2"
                                        << "38467.78"
                                        << "31.63"
                                        << "160.67"
                                        << "158.082210431292";
        // In a comma locale the correction counts 2 whole degrees of longitude.
        QTest::newRow("Paris to 19.2E, comma") << "fr_FR"
                                               << "48,85"
                                               << "2,35"
                                               << "19,2"
                                               << "38467,78"
                                               << "31,63"
                                               << "160,53"
                                               << "158,082210431292";
        QTest::newRow("Paris to 5W, mirrored") << "C"
                                               << "48.85"
                                               << "2.35"
                                               << "-5"
                                               << "38307.74"
                                               << "33.49"
                                               << "192.32"
                                               << "189.731229786909";
        // A satellite at 0 is not mirrored although it lies west of the station.
        QTest::newRow("Paris to 0") << "C"
                                    << "48.85"
                                    << "2.35"
                                    << "0"
                                    << "38273.66"
                                    << "33.89"
                                    << "179.41"
                                    << "";
        QTest::newRow("Brest, west of Greenwich") << "C"
                                                  << "48.39"
                                                  << "-4.49"
                                                  << "19.2"
                                                  << "38619.06"
                                                  << "29.92"
                                                  << "153.04"
                                                  << "";
        QTest::newRow("Brest, comma") << "fr_FR"
                                      << "48,39"
                                      << "-4,49"
                                      << "19,2"
                                      << "38619,06"
                                      << "29,92"
                                      << "152,85"
                                      << "";
        // Re-reading the rounded elevation moves the azimuth near due south.
        QTest::newRow("almost due south") << "C"
                                          << "43.3"
                                          << "5"
                                          << "5"
                                          << "37776.52"
                                          << "40.05"
                                          << "183.37"
                                          << "";
        // The cosine comes out at or below -1: the satellite is due south.
        QTest::newRow("due south") << "C"
                                   << "46.5"
                                   << "5"
                                   << "5"
                                   << "38056.1"
                                   << "36.52"
                                   << "183.65"
                                   << "180";
        // Southern station under the same meridian: at or above +1, due north.
        QTest::newRow("due north") << "C"
                                   << "-46.5"
                                   << "5"
                                   << "5"
                                   << "38056.1"
                                   << "36.52"
                                   << "3.65"
                                   << "0";
    }
    void worked()
    {
        QFETCH(QString, locale);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, satellite);
        QLocale::setDefault(QLocale(locale));
        setInputs(latitude, longitude, satellite);
        PointingDetails details;
        ComputeDishPointing(&details);
        const Module1& m = module1();
        QTEST(m.DistanceText, "distance");
        QTEST(m.ElevationText, "elevation");
        QTEST(m.AzimuthText, "azimuth");
        QFETCH(QString, geographic);
        if (!geographic.isEmpty())
            QCOMPARE(NumberToText(details.geographicAzimuthDeg), geographic);
    }

    void inputsBecomeRadians()
    {
        setInputs(QStringLiteral("48.85"), QStringLiteral("2.35"), QStringLiteral("19.2"));
        ComputeDishPointing();
        const Module1& m = module1();
        QCOMPARE(m.LatitudeText, QStringLiteral("0.852593363324801"));
        QCOMPARE(m.LongitudeText, QStringLiteral("0.0410152385632197"));
        QCOMPARE(m.SatPositionText, QStringLiteral("0.335103225708008"));
        QVERIFY(m.DegToRad == 0.017453293005625408);
        QCOMPARE(NumberToText(RoundTo2Decimals(m.MagneticCorrection / m.DegToRad)), QStringLiteral("2.59"));
        QCOMPARE(m.SatelliteZ, 0.0f);
    }

    void resultsHaveNoTrailingZeros()
    {
        // 38056.10 and 46.50-like results are written without their zeros.
        setInputs(QStringLiteral("46.5"), QStringLiteral("5"), QStringLiteral("5"));
        ComputeDishPointing();
        QCOMPARE(module1().DistanceText, QStringLiteral("38056.1"));
    }

    void inputThatIsNotANumber_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<int>("convertedBefore"); // inputs already in radians at the failure
        QTest::newRow("empty latitude") << ""
                                        << "2.35"
                                        << "19.2" << 0;
        QTest::newRow("longitude with a comma") << "48.85"
                                                << "2,35"
                                                << "19.2" << 1;
        QTest::newRow("empty satellite") << "48.85"
                                         << "2.35"
                                         << "" << 2;
        QTest::newRow("satellite as letters") << "48.85"
                                              << "2.35"
                                              << "Astra" << 2;
    }
    void inputThatIsNotANumber()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, satellite);
        QFETCH(int, convertedBefore);
        setInputs(latitude, longitude, satellite);
        markResults();
        QVERIFY_THROWS_EXCEPTION(VistarelError, ComputeDishPointing());
        const Module1& m = module1();
        const QString inputs[] = {m.LatitudeText, m.LongitudeText, m.SatPositionText};
        const QString originals[] = {latitude, longitude, satellite};
        for (int i = 0; i < 3; ++i) {
            if (i < convertedBefore)
                QVERIFY2(inputs[i] != originals[i], "converted to radians before the failure");
            else
                QCOMPARE(inputs[i], originals[i]);
        }
        QCOMPARE(m.DistanceText, QStringLiteral("avant"));
        QCOMPARE(m.ElevationText, QStringLiteral("avant"));
        QCOMPARE(m.AzimuthText, QStringLiteral("avant"));
    }

    void satelliteAtTheZenith()
    {
        // On the equator under the satellite, the sine of the elevation is 1 and
        // the arcsine divides by zero: the distance is written, the rest is not.
        setInputs(QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("5"));
        markResults();
        try {
            ComputeDishPointing();
            QFAIL("no error");
        } catch (const VistarelError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("division par zéro")), qPrintable(e.message()));
        }
        QCOMPARE(module1().DistanceText, QStringLiteral("35786.16"));
        QCOMPARE(module1().ElevationText, QStringLiteral("avant"));
        QCOMPARE(module1().AzimuthText, QStringLiteral("avant"));
    }

    void correctionTooLargeForSingle()
    {
        // The correction reads the longitude with LeadingNumber, whose value is
        // stored in single precision before the longitude is ever converted.
        setInputs(QStringLiteral("48.85"), QStringLiteral("1E+39"), QStringLiteral("19.2"));
        try {
            ComputeDishPointing();
            QFAIL("no error");
        } catch (const VistarelError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("dépassement")), qPrintable(e.message()));
        }
        QCOMPARE(module1().LatitudeText, QStringLiteral("48.85")); // stopped before step 3
    }

    void inverseFunctions_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<double>("arcSin");
        QTest::addColumn<double>("arcCos");
        QTest::newRow("0") << 0.0f << 0.0 << std::numbers::pi / 2;
        QTest::newRow("0.5") << 0.5f << std::numbers::pi / 6 << std::numbers::pi / 3;
        QTest::newRow("-0.5") << -0.5f << -std::numbers::pi / 6 << 2 * std::numbers::pi / 3;
    }
    void inverseFunctions()
    {
        QFETCH(float, x);
        QFETCH(double, arcSin);
        QFETCH(double, arcCos);
        QCOMPARE(ArcSin(x), static_cast<float>(arcSin));
        QCOMPARE(ArcCos(x), static_cast<float>(arcCos));
    }

    void inverseFunctionsAtAndBeyondOne_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<QString>("fault");
        QTest::newRow("1 divides by zero") << 1.0f << "division par zéro";
        QTest::newRow("-1 divides by zero") << -1.0f << "division par zéro";
        QTest::newRow("beyond 1 is invalid") << 1.5f << "opération invalide";
    }
    void inverseFunctionsAtAndBeyondOne()
    {
        QFETCH(float, x);
        QFETCH(QString, fault);
        for (auto* function : {&ArcSin, &ArcCos}) {
            try {
                function(x);
                QFAIL("no error");
            } catch (const VistarelError& e) {
                QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_DishPointing)
#include "tst_dishpointing.moc"
