#include "MagneticDeclination.h"
#include "NumberText.h"
#include "VistarelError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The WMM2025 files the build writes, read through GeographicLib.
class tst_MagneticModel : public QObject {
    Q_OBJECT

private:
    const QString m_folder = QStringLiteral(VISTAREL_MAGNETIC_DIR);

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // NOAA's published test values for WMM2025 (README of WMM2025COF.zip):
    // field components rounded to 0.1 nT, declination to 0.01 degree.
    void noaaTestValues_data()
    {
        QTest::addColumn<double>("year");
        QTest::addColumn<double>("heightKm");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("northNt"); // X
        QTest::addColumn<double>("eastNt");  // Y
        QTest::addColumn<double>("downNt");  // Z
        QTest::addColumn<double>("declination");
        QTest::newRow("2025.0, 0 km, 80N 0E") << 2025.0 << 0.0 << 80.0 << 0.0 << 6521.6 << 145.9 << 54791.5 << 1.28;
        QTest::newRow("2025.0, 0 km, 80S 240E")
            << 2025.0 << 0.0 << -80.0 << 240.0 << 6117.5 << 15751.9 << -52022.5 << 68.78;
        QTest::newRow("2027.5, 100 km, 80N 0E") << 2027.5 << 100.0 << 80.0 << 0.0 << 6196.7 << 233.8 << 52670.5 << 2.16;
        QTest::newRow("2027.5, 100 km, 80S 240E")
            << 2027.5 << 100.0 << -80.0 << 240.0 << 5984.0 << 14760.1 << -49317.7 << 67.93;
    }
    void noaaTestValues()
    {
        QFETCH(double, year);
        QFETCH(double, heightKm);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const WorldMagneticModel model(m_folder);
        const WorldMagneticModel::Field f = model.field(latitude, longitude, heightKm * 1000, year);
        constexpr double FieldToleranceNt = 0.051; // half the table's last digit
        QFETCH(double, northNt);
        QFETCH(double, eastNt);
        QFETCH(double, downNt);
        QVERIFY2(std::fabs(f.northNt - northNt) <= FieldToleranceNt, qPrintable(QString::number(f.northNt, 'f', 3)));
        QVERIFY2(std::fabs(f.eastNt - eastNt) <= FieldToleranceNt, qPrintable(QString::number(f.eastNt, 'f', 3)));
        QVERIFY2(std::fabs(-f.upNt - downNt) <= FieldToleranceNt, qPrintable(QString::number(-f.upNt, 'f', 3)));
        QFETCH(double, declination);
        const double declinationDeg = std::atan2(f.eastNt, f.northNt) * 180 / M_PI;
        QVERIFY2(std::fabs(declinationDeg - declination) <= 0.0051,
                 qPrintable(QString::number(declinationDeg, 'f', 4)));
    }

    // French towns on 2026-06-15 against an independent WMM2025 implementation
    // (the npm package magvar 2.2.0, JavaScript, sea level), within 0.05 degree.
    void frenchTowns_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("declination");
        QTest::newRow("Paris") << 48.85 << 2.35 << 2.04;
        QTest::newRow("Brest") << 48.39 << -4.49 << -0.01;
        QTest::newRow("Strasbourg") << 48.58 << 7.75 << 3.46;
        QTest::newRow("Lille") << 50.63 << 3.06 << 2.19;
        QTest::newRow("Nice") << 43.7 << 7.27 << 3.19;
        QTest::newRow("Perpignan") << 42.7 << 2.9 << 2.24;
        QTest::newRow("Bordeaux") << 44.84 << -0.58 << 1.35;
        QTest::newRow("Lyon") << 45.76 << 4.84 << 2.71;
        QTest::newRow("Biarritz") << 43.48 << -1.56 << 1.13;
        QTest::newRow("Cherbourg") << 49.64 << -1.62 << 0.81;
        QTest::newRow("Ajaccio") << 41.93 << 8.74 << 3.4;
        QTest::newRow("Clermont-Ferrand") << 45.78 << 3.08 << 2.28;
        QTest::newRow("Metz") << 49.12 << 6.18 << 3.07;
    }
    void frenchTowns()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, declination);
        const WorldMagneticModel model(m_folder);
        const double got = model.declinationDeg(latitude, longitude, QDate(2026, 6, 15));
        QVERIFY2(std::fabs(got - declination) <= 0.05, qPrintable(QString::number(got, 'f', 4)));
    }

    void period_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("covered");
        QTest::newRow("day before") << QDate(2024, 12, 31) << false;
        QTest::newRow("first day") << QDate(2025, 1, 1) << true;
        QTest::newRow("last day") << QDate(2029, 12, 31) << true;
        QTest::newRow("day after") << QDate(2030, 1, 1) << false;
    }
    void period()
    {
        QFETCH(QDate, date);
        QFETCH(bool, covered);
        QCOMPARE(WorldMagneticModel::covers(date), covered);
        const WorldMagneticModel model(m_folder);
        if (covered)
            QVERIFY(std::isfinite(model.declinationDeg(48.85, 2.35, date)));
        else
            QVERIFY_THROWS_EXCEPTION(VistarelError, model.declinationDeg(48.85, 2.35, date));
        const CompassReading reading = readCompass(48.85, 2.35, 158.08, date, m_folder);
        QCOMPARE(reading.status, covered ? CompassReading::Status::Ok : CompassReading::Status::OutsidePeriod);
    }

    void fractionalYear()
    {
        QCOMPARE(WorldMagneticModel::fractionalYear(QDate(2025, 1, 1)), 2025.0);
        QCOMPARE(WorldMagneticModel::fractionalYear(QDate(2028, 7, 2)), 2028.0 + 183.0 / 366); // leap year
    }

    // Paris to the satellite at 19.2 east on 2026-12-12: about 2.11 degrees east,
    // 155.97 on the compass for 158.08 true.
    void compassInParis()
    {
        const CompassReading reading = readCompass(48.85, 2.35, 158.082210431292, QDate(2026, 12, 12), m_folder);
        QCOMPARE(reading.status, CompassReading::Status::Ok);
        QCOMPARE(NumberToText(RoundTo2Decimals(reading.declinationDeg)), QStringLiteral("2.11"));
        QCOMPARE(NumberToText(RoundTo2Decimals(reading.compassAzimuthDeg)), QStringLiteral("155.97"));
    }

    // Brest's declination is just west, Paris's east: due north on the
    // compass is just past 0 for one and just below 360 for the other.
    void compassWrapsIntoATurn_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("geographic");
        QTest::addColumn<double>("turnsAdded");
        QTest::newRow("Brest, past 360") << 48.39 << -4.49 << 359.99 << -1.0;
        QTest::newRow("Paris, below 0") << 48.85 << 2.35 << 1.0 << 1.0;
        QTest::newRow("Paris, within") << 48.85 << 2.35 << 158.08 << 0.0;
    }
    void compassWrapsIntoATurn()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, geographic);
        QFETCH(double, turnsAdded);
        const CompassReading reading = readCompass(latitude, longitude, geographic, QDate(2026, 6, 15), m_folder);
        QCOMPARE(reading.status, CompassReading::Status::Ok);
        QVERIFY(reading.compassAzimuthDeg >= 0 && reading.compassAzimuthDeg < 360);
        const double expected = (geographic - reading.declinationDeg) + turnsAdded * 360;
        QVERIFY2(std::fabs(reading.compassAzimuthDeg - expected) < 1e-9,
                 qPrintable(QString::number(reading.compassAzimuthDeg, 'f', 6)));
    }

    void tooltip()
    {
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
        QCOMPARE(compassToolTip(48.85, 2.35, 158.082210431292, QDate(2026, 12, 12), m_folder),
                 QStringLiteral("Azimut géographique (par rapport au nord vrai) : 158,08 degrés\n"
                                "Déclinaison magnétique le 12/12/2026 : 2,11 degrés Est (modèle WMM2025)\n"
                                "Azimut à lire sur une boussole ce jour-là : 155,97 degrés"));
        QCOMPARE(compassToolTip(48.85, 2.35, 158.082210431292, QDate(2030, 1, 1), m_folder),
                 QStringLiteral("Azimut géographique (par rapport au nord vrai) : 158,08 degrés\n"
                                "Déclinaison magnétique : hors de la période du modèle WMM2025 (2025 à 2029)"));
    }

    // Without its files, or with damaged ones, the model is said to be missing.
    void missingOrDamagedFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("no files") << "none";
        QTest::newRow("coefficients cut short") << "truncated";
        QTest::newRow("description only") << "no coefficients";
        QTest::newRow("coefficients with extra bytes") << "extra";
    }
    void missingOrDamagedFiles()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString wmm = QStringLiteral("/wmm2025.wmm");
        if (damage != QLatin1String("none"))
            QVERIFY(QFile::copy(m_folder + wmm, dir.path() + wmm));
        QFile source(m_folder + wmm + QStringLiteral(".cof"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray coefficients = source.readAll();
        if (damage == QLatin1String("truncated"))
            coefficients.chop(8);
        if (damage == QLatin1String("extra"))
            coefficients.append(8, '\0');
        if (damage == QLatin1String("truncated") || damage == QLatin1String("extra")) {
            QFile target(dir.path() + wmm + QStringLiteral(".cof"));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(coefficients);
        }
        try {
            WorldMagneticModel model(dir.path());
            QFAIL("no error");
        } catch (const VistarelError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Le modèle magnétique WMM2025 est absent ou illisible")),
                     qPrintable(e.message()));
        }
        const CompassReading reading = readCompass(48.85, 2.35, 158.08, QDate(2026, 12, 12), dir.path());
        QCOMPARE(reading.status, CompassReading::Status::ModelMissing);
        QVERIFY(compassToolTip(48.85, 2.35, 158.08, QDate(2026, 12, 12), dir.path())
                    .endsWith(QStringLiteral("Déclinaison magnétique : modèle WMM2025 absent")));
    }
};

QTEST_GUILESS_MAIN(tst_MagneticModel)
#include "tst_magneticmodel.moc"
