/*
 * Checks the World Magnetic Model wrapper against reference field values and town declinations,
 * the period it reports as covered, the fractional-year conversion, and how loading treats model
 * files that are altered, missing or not regular files. Tests either build WorldMagneticModel
 * directly or go through MagneticModelOnce, which holds either a loaded model or a French problem
 * text. declinationAt turns that holder into a Declination, and the tests compare its status,
 * value, north kind and problem text. Tests that damage files work on copies in a QTemporaryDir,
 * so the build folder is only read.
 */
#include "MagneticDeclination.h"
#include "MagneticModelFiles.h"
#include "ModelCopy.h"
#include "NumberText.h"
#include "VistarelError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The WMM2025 files the build writes, read through GeographicLib.
class tst_MagneticModel : public QObject {
    Q_OBJECT

private:
    // Folder of the built model files, fixed at compile time by VISTAREL_MAGNETIC_DIR; the
    // altering tests copy from it and never write into it.
    const QString m_folder = QStringLiteral(VISTAREL_MAGNETIC_DIR);

private slots:
    // QTest runs this after every test function, so a default locale set anywhere cannot change
    // how later tests format or parse numbers.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // NOAA's published test values for WMM2025 (README of WMM2025COF.zip):
    // field components rounded to 0.1 nT, declination to 0.01 degree.
    void noaaTestValues_data()
    {
        // Decimal year: 2027.5 is halfway through 2027, which tests the yearly change as well as
        // the epoch values.
        QTest::addColumn<double>("year");
        // Kilometres in the table; the model call takes metres, hence the factor at the field
        // call.
        QTest::addColumn<double>("heightKm");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("northNt"); // X
        QTest::addColumn<double>("eastNt");  // Y
        QTest::addColumn<double>("downNt");  // Z
        QTest::addColumn<double>("declination");
        // The same two points are repeated at a later year and 100 km up, so each pair of rows
        // tests time and height together.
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
        // heightKm * 1000 turns 100 km into the 100000 m that field expects.
        const WorldMagneticModel::Field f = model.field(latitude, longitude, heightKm * 1000, year);
        // The table rounds to 0.1 nT, so a correct value lies within 0.05 of it; the extra 0.001
        // absorbs floating-point error.
        constexpr double FieldToleranceNt = 0.051; // half the table's last digit
        QFETCH(double, northNt);
        QFETCH(double, eastNt);
        QFETCH(double, downNt);
        QVERIFY2(std::fabs(f.northNt - northNt) <= FieldToleranceNt, qPrintable(QString::number(f.northNt, 'f', 3)));
        QVERIFY2(std::fabs(f.eastNt - eastNt) <= FieldToleranceNt, qPrintable(QString::number(f.eastNt, 'f', 3)));
        // The model gives an upward component and the table a downward Z, so the sign is flipped:
        // at 80S the table's -52022.5 means the field points up.
        QVERIFY2(std::fabs(-f.upNt - downNt) <= FieldToleranceNt, qPrintable(QString::number(-f.upNt, 'f', 3)));
        QFETCH(double, declination);
        // Declination is the angle of the horizontal field east of north: at 80S 240E,
        // atan2(15751.9, 6117.5) is about 68.78 degrees. The 0.0051 tolerance is half of the
        // table's 0.01 step plus a margin.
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
        // Degrees with west negative; Brest, at -4.49, lies almost on the zero-declination line,
        // hence -0.01.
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
        // This overload takes a calendar date instead of a fractional year; the reference values
        // are for sea level.
        const double got = model.declinationDeg(latitude, longitude, QDate(2026, 6, 15));
        QVERIFY2(std::fabs(got - declination) <= 0.05, qPrintable(QString::number(got, 'f', 4)));
    }

    // Outside its period the model is still used, extrapolated, and says so.
    void period_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("covered");
        // Rows sit one day either side of each edge: coverage runs from the first day of 2025
        // through the last day of 2029, both included.
        QTest::newRow("day before") << QDate(2024, 12, 31) << false;
        QTest::newRow("first day") << QDate(2025, 1, 1) << true;
        QTest::newRow("last day") << QDate(2029, 12, 31) << true;
        QTest::newRow("day after") << QDate(2030, 1, 1) << false;
    }
    void period()
    {
        QFETCH(QDate, date);
        QFETCH(bool, covered);
        // covers is static, so the period is decided by the date alone, before any file is read.
        QCOMPARE(WorldMagneticModel::covers(date), covered);
        MagneticModelOnce model(m_folder);
        const Declination d = declinationAt(model, 48.85, 2.35, date);
        // Out of the period the model is still used and only the status changes, to OutsidePeriod.
        QCOMPARE(d.status, covered ? Declination::Status::Ok : Declination::Status::OutsidePeriod);
        // The value through declinationAt is exactly the model's own for that date, whether or not
        // the date is covered.
        QCOMPARE(d.deg, model.model()->declinationDeg(48.85, 2.35, date));
        // A loose bound: across these dates Paris stays within 1 degree of 2.2, which catches any
        // wild extrapolation.
        QVERIFY(std::fabs(d.deg - 2.2) < 1);
        // Even when extrapolating, the heading stays referred to the compass and keeps the same
        // declination.
        QCOMPARE(d.north().kind, MagneticNorth::Kind::Compass);
        QCOMPARE(d.north().declinationDeg, d.deg);
    }

    void fractionalYear()
    {
        QCOMPARE(WorldMagneticModel::fractionalYear(QDate(2025, 1, 1)), 2025.0);
        // In leap year 2028, 2 July is day 184, so 183 days have passed: 2028 + 183/366 = 2028.5.
        QCOMPARE(WorldMagneticModel::fractionalYear(QDate(2028, 7, 2)), 2028.0 + 183.0 / 366); // leap year
    }

    // Paris on 2026-12-12: about 2.11 degrees east.
    void declinationInParis()
    {
        MagneticModelOnce model(m_folder);
        const Declination d = declinationAt(model, 48.85, 2.35, QDate(2026, 12, 12));
        QCOMPARE(d.status, Declination::Status::Ok);
        // Compares text, so both the rounding to two decimals and the C-locale decimal point are
        // checked.
        QCOMPARE(numberToText(roundTo2Decimals(d.deg)), QStringLiteral("2.11"));
    }

    // The files are read once: gone afterwards, the model stays for the run.
    void readOnce()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The description file and the coefficient file must both be present for the model to
        // load.
        for (const char* name : {"/wmm2025.wmm", "/wmm2025.wmm.cof"})
            QVERIFY(QFile::copy(m_folder + QLatin1String(name), dir.path() + QLatin1String(name)));
        MagneticModelOnce model(dir.path());
        const WorldMagneticModel* first = model.model();
        QVERIFY(first);
        QVERIFY(QDir(dir.path()).removeRecursively());
        // The same pointer after the folder is gone shows the holder kept the first load and did
        // not read again.
        QCOMPARE(model.model(), first);
        QCOMPARE(declinationAt(model, 48.85, 2.35, QDate(2026, 12, 12)).status, Declination::Status::Ok);
    }

    // Files of the right size and layout whose values are damaged: refused as
    // a missing model, in French, naming the file and what is wrong with it;
    // each bound at its edge and one step either side. A value within its
    // bounds passes every check but the last: the file is not the one built.
    void damagedValues_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        // Index of the coefficient to overwrite with value; rows that change only the description
        // give 0 and 0.0.
        QTest::addColumn<int>("coefficient");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("reason"); // empty: the model is read
        const double inf = std::numeric_limits<double>::infinity();
        // Exact lines of the built description, padding included, so that replacing them matches
        // byte for byte.
        const QByteArray radius = "Radius          6371200";
        const QByteArray epoch = "Epoch           2025";
        // Expected when every bound passes but the file is not the one the build wrote.
        const QString otherDescription = "(wmm2025.wmm ne correspond pas au modèle livré avec le programme).";
        const QString otherCoefficients = "(wmm2025.wmm.cof ne correspond pas au modèle livré avec le programme).";
        // Returns the QTestData reference so the column values can be chained with << after the
        // name.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // An empty reason means the copy must load and give a finite declination.
        row("intact copy") << QByteArray() << QByteArray() << 0 << 0.0 << "";
        // Coefficient 2 is g10; NaN and infinity are refused as non-finite before any magnitude
        // bound is applied.
        row("g10 NaN") << QByteArray() << QByteArray() << 2 << std::nan("")
                       << "wmm2025.wmm.cof : coefficient n° 2 non fini";
        row("g10 infinite") << QByteArray() << QByteArray() << 2 << -inf
                            << "wmm2025.wmm.cof : coefficient n° 2 non fini";
        // Finite but far out of bounds; the message prints the value as 1e+308.
        row("g10 1e308") << QByteArray() << QByteArray() << 2 << 1e308
                         << "wmm2025.wmm.cof : coefficient n° 2 invraisemblable, 1e+308 nT";
        // Paris at 9.23 degrees instead of 2.11: within every bound.
        row("g12,12 at 99999 nT") << QByteArray() << QByteArray() << 91 << 99999.0 << otherCoefficients;
        // -29351.8 nT in WMM2025.COF.
        row("g10 moved by 0.1 nT") << QByteArray() << QByteArray() << 2 << -29351.7 << otherCoefficients;
        // A yearly change does not move the declination at the epoch, where
        // the model is tried: only the bound refuses it.
        row("last coefficient just below 100000 nT")
            << QByteArray() << QByteArray() << LastModelCoefficient << 99999.99 << otherCoefficients;
        // Acceptance stops just below the bound: 99999.99 passes it, while 100000 and -100000 are
        // both refused with the index 338 shown.
        row("last coefficient at 100000 nT")
            << QByteArray() << QByteArray() << LastModelCoefficient << 100000.0 << "coefficient n° 338 invraisemblable";
        row("last coefficient at -100000 nT") << QByteArray() << QByteArray() << LastModelCoefficient << -100000.0
                                              << "coefficient n° 338 invraisemblable";
        // Radius is accepted from 6300000 to 6400000 m, both edges included; one metre beyond
        // either side is refused.
        row("radius 1e308") << radius << QByteArray("Radius 1e308") << 0 << 0.0
                            << "wmm2025.wmm : le rayon de référence est invraisemblable, 1e308";
        row("radius 6299999 m") << radius << QByteArray("Radius 6299999") << 0 << 0.0
                                << "le rayon de référence est invraisemblable";
        row("radius 6300000 m") << radius << QByteArray("Radius 6300000") << 0 << 0.0 << otherDescription;
        row("radius 6400000 m") << radius << QByteArray("Radius 6400000") << 0 << 0.0 << otherDescription;
        row("radius 6400001 m") << radius << QByteArray("Radius 6400001") << 0 << 0.0
                                << "le rayon de référence est invraisemblable";
        // NaN compares false against both bounds, so it must be refused as implausible.
        row("radius nan") << radius << QByteArray("Radius nan") << 0 << 0.0
                          << "le rayon de référence est invraisemblable";
        // With no Radius line the refusal is the library's own, translated from "Reference radius
        // must be positive".
        row("radius missing") << radius << QByteArray() << 0 << 0.0 << "le rayon de référence doit être positif";
        // The description read as GeographicLib reads it: a comment after the
        // value, the last of two lines.
        row("radius 7000000 m before a comment") << radius << QByteArray("Radius 7000000 # x") << 0 << 0.0
                                                 << "wmm2025.wmm : le rayon de référence est invraisemblable, 7000000";
        // The last Radius line counts: here 6371200 wins, so only the final identity check fails;
        // in the next row 7000000 is read and refused.
        row("radius 7000000 m, then 6371200 m")
            << radius << QByteArray("Radius 7000000\nRadius 6371200") << 0 << 0.0 << otherDescription;
        row("radius 6371200 m, then 7000000 m") << radius << QByteArray("Radius 6371200\nRadius 7000000") << 0 << 0.0
                                                << "wmm2025.wmm : le rayon de référence est invraisemblable, 7000000";
        // The comment is stripped, so the epoch reads as 2025 and only the identity check fails.
        row("epoch before a comment") << epoch << QByteArray("Epoch 2025 # x") << 0 << 0.0 << otherDescription;
        // Epoch bounds are 1900 and 2100 inclusive; 0.01 beyond either is refused.
        row("epoch 1899.99") << epoch << QByteArray("Epoch 1899.99") << 0 << 0.0 << "l'époque est invraisemblable";
        row("epoch 1900") << epoch << QByteArray("Epoch 1900") << 0 << 0.0 << otherDescription;
        row("epoch 2100") << epoch << QByteArray("Epoch 2100") << 0 << 0.0 << otherDescription;
        row("epoch 2100.01") << epoch << QByteArray("Epoch 2100.01") << 0 << 0.0 << "l'époque est invraisemblable";
        row("epoch missing") << epoch << QByteArray() << 0 << 0.0 << "wmm2025.wmm : l'époque manque";
        // The dipole reversed: magnetic north at the south, 180 degrees off.
        row("dipole reversed") << QByteArray() << QByteArray() << 2 << 29351.8
                               << "wmm2025.wmm.cof donne à Paris une déclinaison invraisemblable";
        // GeographicLib's own refusals, in French.
        row("identifiers differ") << QByteArray("ID              WMM2025A") << QByteArray("ID WMM2025B") << 0 << 0.0
                                  << "les identifiants des deux fichiers diffèrent";
        // The replacement adds a Type line ahead of Normalization instead of replacing a line.
        row("quadratic model") << QByteArray("Normalization") << QByteArray("Type Quadratic\nNormalization") << 0 << 0.0
                               << "seuls les modèles linéaires sont pris en charge";
        row("big-endian") << QByteArray("ByteOrder       Little") << QByteArray("ByteOrder Big") << 0 << 0.0
                          << "seul l'ordre d'octets petit-boutiste est pris en charge";
        row("unknown normalization") << QByteArray("Normalization   Schmidt") << QByteArray("Normalization Gauss") << 0
                                     << 0.0 << "normalisation inconnue";
        // Without the WMMF signature on the first line the file is refused before any key is read.
        row("no signature") << QByteArray("WMMF-1") << QByteArray("WMM") << 0 << 0.0
                            << "la description ne commence pas par la signature WMMF";
    }
    void damagedValues()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, coefficient);
        QFETCH(double, value);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Builds a copy of the model in the temporary folder, with the line replacement and
        // coefficient change of this row.
        writeModelCopy(dir.path(), {from, to, coefficient, value});
        MagneticModelOnce model(dir.path());
        // Paris at a covered date, so that a loaded model can only give status Ok.
        const Declination d = declinationAt(model, 48.85, 2.35, QDate(2026, 12, 12));
        if (reason.isEmpty()) {
            // On failure the problem text is printed, which names the unexpected refusal.
            QVERIFY2(model.model(), qPrintable(model.problem()));
            QCOMPARE(d.status, Declination::Status::Ok);
            QVERIFY(std::isfinite(d.deg));
            return;
        }
        QCOMPARE(model.model(), nullptr);
        QCOMPARE(d.status, Declination::Status::ModelMissing);
        // With no model the pointing falls back to true north instead of a compass heading.
        QCOMPARE(d.north().kind, MagneticNorth::Kind::TrueNorth);
        // Every refusal starts with the same French sentence naming the folder, then the reason in
        // parentheses.
        QVERIFY2(
            model.problem().startsWith(
                QStringLiteral("Le modèle magnétique WMM2025 est absent ou illisible dans « %1 » (").arg(dir.path())),
            qPrintable(model.problem()));
        QVERIFY2(model.problem().contains(reason), qPrintable(model.problem()));
    }

    // A description's value as GeographicLib reads it, so that the checks see
    // what the library will use. The first line holds the signature.
    void descriptionValue_data()
    {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("value");
        // Each row gets the signature line prepended, since the first line is never searched for
        // keys.
        const auto row = [](const char* name, const char* lines, const char* key) -> QTestData& {
            return QTest::newRow(name) << QByteArray("WMMF-1\n") + lines << QByteArray(key);
        };
        row("value before a comment", "Epoch 2025 # x\n", "Epoch") << true << QByteArray("2025");
        // A # ends the value even without a space before it.
        row("comment right after the value", "Radius 7000000#x", "Radius") << true << QByteArray("7000000");
        row("two lines: the last counts", "Radius 7000000\nEpoch 2025\nRadius 6371200\n", "Radius")
            << true << QByteArray("6371200");
        row("two lines, the other way", "Radius 6371200\nRadius 7000000\n", "Radius") << true << QByteArray("7000000");
        row("a commented-out line", "Radius 6371200\n  # Radius 7000000\n", "Radius") << true << QByteArray("6371200");
        // Leading tabs, spaces after the value and the carriage return are all trimmed.
        row("tabs and a carriage return", "\tRadius\t 6371200 \r\n", "Radius") << true << QByteArray("6371200");
        // Spaces inside the value are kept; only those before the comment are trimmed.
        row("inner spaces kept", "Description  World  Magnetic Model 2025  # WMM\n", "Description")
            << true << QByteArray("World  Magnetic Model 2025");
        // GeographicLib then refuses the file, as the checks do.
        row("the last line has no value", "Radius 6371200\nRadius   # 7000000\n", "Radius") << true << QByteArray();
        row("key absent", "Epoch 2025\n", "Radius") << false << QByteArray();
        // Keys match case-sensitively.
        row("key in another case", "radius 6371200\n", "Radius") << false << QByteArray();
        // The key must be followed by whitespace: neither RadiusX nor Radius= counts.
        row("key as part of a word", "RadiusX 6371200\nRadius=6371200\n", "Radius") << false << QByteArray();
        row("key in a comment", "# Radius 6371200\n", "Radius") << false << QByteArray();
        // Built without the row helper, so Radius sits on the first line, which is taken as the
        // signature line and skipped.
        QTest::newRow("key on the signature line")
            << QByteArray("Radius 7000000\nEpoch 2025\n") << QByteArray("Radius") << false << QByteArray();
    }
    void descriptionValue()
    {
        QFETCH(QByteArray, description);
        QFETCH(QByteArray, key);
        QFETCH(bool, present);
        // An absent key gives nullopt; a key with nothing after it gives an empty value, as in the
        // row with no value.
        const std::optional<QByteArray> value = modelDescriptionValue(description, key);
        QCOMPARE(value.has_value(), present);
        // The value column is compared only when the key is present.
        if (present)
            QTEST(*value, "value");
    }

    // A refusal GeographicLib may give that this program does not know keeps
    // its words, printable, after a French sentence.
    void unknownLibraryReason()
    {
        // A reason the program knows is replaced by its French wording.
        QCOMPARE(frenchModelReason("Reference radius must be positive"),
                 QStringLiteral("le rayon de référence doit être positif"));
        // An unknown reason keeps the library's words, with its control character written as the
        // visible text \e instead of the raw byte.
        QCOMPARE(frenchModelReason("Something new\x1b[2J"),
                 QStringLiteral("erreur de lecture non répertoriée, GeographicLib dit : « Something new\\e[2J »"));
    }

    // Without its files, with damaged ones or with things that are not files,
    // the model is said to be missing, quickly, and what the files hold is
    // never shown raw.
    void missingOrDamagedFiles_data()
    {
        // A keyword that selects which damage is applied below.
        QTest::addColumn<QString>("damage");
        QTest::newRow("no files") << "none";
        QTest::newRow("coefficients cut short") << "truncated";
        QTest::newRow("description only") << "no coefficients";
        QTest::newRow("coefficients with extra bytes") << "extra";
        QTest::newRow("header claims degree 20000") << "degree 20000";
        QTest::newRow("header claims 30000 models") << "models";
        QTest::newRow("coefficients are a folder") << "folder";
        QTest::newRow("coefficients are a FIFO") << "fifo";
        QTest::newRow("coefficients link to /dev/zero") << "dev zero";
        QTest::newRow("coefficients too large") << "large";
        QTest::newRow("terminal controls in the version line") << "controls";
    }
    void missingOrDamagedFiles()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString wmm = dir.path() + QStringLiteral("/wmm2025.wmm");
        const QString cof = wmm + QStringLiteral(".cof");
        // Both built files are read into memory so each case can alter bytes before writing its
        // copy.
        QFile source(m_folder + QStringLiteral("/wmm2025.wmm.cof"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray coefficients = source.readAll();
        QFile descriptionSource(m_folder + QStringLiteral("/wmm2025.wmm"));
        QVERIFY(descriptionSource.open(QIODevice::ReadOnly));
        QByteArray description = descriptionSource.readAll();
        // Removing 8 bytes leaves the coefficient file shorter than its header implies.
        if (damage == QLatin1String("truncated"))
            coefficients.chop(8);
        if (damage == QLatin1String("extra"))
            coefficients.append(8, '\0');
        if (damage == QLatin1String("degree 20000")) {
            const qint32 degree = 20000; // little-endian, after the 8-character identifier
            // Overwrites bytes 8 to 11, the field after the identifier, with the claimed degree.
            coefficients.replace(8, 4, reinterpret_cast<const char*>(&degree), 4);
        }
        // Only the description changes; the coefficients stay intact but cannot hold 30000 models.
        if (damage == QLatin1String("models"))
            description.replace("NumModels       1", "NumModels       30000");
        // 2 MiB of zeros appended to test how an oversized coefficient file is handled.
        if (damage == QLatin1String("large"))
            coefficients.append(2 * 1024 * 1024, '\0');
        if (damage == QLatin1String("controls"))
            description.replace("WMMF-1", "WMMF-1\x1b]0;X\x07\x1b[2J\u202e"); // echoed by GeographicLib
        // Every case except "none" writes the description, so the coefficient file alone decides
        // the outcome.
        if (damage != QLatin1String("none")) {
            QFile target(wmm);
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(description);
        }
        // Cases that put something other than a regular file at the coefficient path; on Unix a
        // FIFO and a link to /dev/zero are made, elsewhere those rows are skipped.
        if (damage == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(cof));
#ifdef Q_OS_UNIX
        else if (damage == QLatin1String("fifo"))
            QCOMPARE(mkfifo(QFile::encodeName(cof).constData(), 0600), 0);
        else if (damage == QLatin1String("dev zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), cof));
#else
        else if (damage == QLatin1String("fifo") || damage == QLatin1String("dev zero"))
            QSKIP("no FIFO or /dev/zero here");
#endif
        else if (damage != QLatin1String("none") && damage != QLatin1String("no coefficients")) {
            // Truncated, extra, degree, models, large and controls all end here with a regular
            // coefficient file.
            QFile target(cof);
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(coefficients);
        }
        MagneticModelOnce model(dir.path());
        QCOMPARE(model.model(), nullptr);
        const QString& problem = model.problem();
        QVERIFY2(problem.startsWith(QStringLiteral("Le modèle magnétique WMM2025 est absent ou illisible")),
                 qPrintable(problem));
        // Looks for control and format characters, the categories the controls case inserts.
        const auto unprintable = std::find_if(problem.begin(), problem.end(), [](QChar c) {
            return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        });
        // On failure the text is percent-encoded, keeping spaces, so any control characters show
        // as escapes instead of acting on the terminal.
        QVERIFY2(unprintable == problem.end(), qPrintable(problem.toUtf8().toPercentEncoding(" ")));
        const Declination d = declinationAt(model, 48.85, 2.35, QDate(2026, 12, 12));
        QCOMPARE(d.status, Declination::Status::ModelMissing);
        QCOMPARE(d.north().kind, MagneticNorth::Kind::TrueNorth);
        // The declination carries the same problem text as the holder, so whatever displays it
        // gets the same sanitized message.
        QCOMPARE(d.problem, problem);
    }
};

// Runs the tests under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(tst_MagneticModel)
#include "tst_magneticmodel.moc"
