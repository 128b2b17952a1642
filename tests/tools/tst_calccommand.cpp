#include "CalcCommand.h"
#include "FixtureDb.h"
#include "LastGuard.h"
#include "ModelCopy.h"
#include "VistarelError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

// Brest beside Brestot ("brest" is Brest, "bre" both), Saint-Étienne beside
// Saint-Étienne-le-Molard, Paris under an arrondissement's postal code,
// Cherbourg-en-Cotentin under a merged commune's name beside Tours, two towns
// of one postal code; satellites with and without a bouquet, one never above
// the horizon of France.
const QStringList FixtureRows = {
    "INSERT INTO Champ VALUES ('29', 'Brest', '29200', 48.39029, -4.48628, '29019', 142346)",
    "INSERT INTO Champ VALUES ('27', 'Brestot', '27350', 49.35, 0.68, '27112', 480)",
    "INSERT INTO Champ VALUES ('42', 'Saint-Étienne', '42000', 45.43389, 4.39, '42218', 173136)",
    "INSERT INTO Champ VALUES ('42', 'Saint-Étienne-le-Molard', '42130', 45.73, 4.09, '42207', 900)",
    "INSERT INTO Champ VALUES ('75', 'Paris', '75001', 48.85341, 2.3488, '75056', 2103778)",
    "INSERT INTO Champ VALUES ('50', 'Cherbourg-en-Cotentin', '50100', 49.63984, -1.61636, '50129', 78258)",
    "INSERT INTO Champ VALUES ('37', 'Tours', '37000', 47.39, 0.69, '37261', 136000)",
    "INSERT INTO Champ VALUES ('85', 'Bretignolles-sur-Mer', '85470', 46.63, -1.86, '85035', 4500)",
    "INSERT INTO Champ VALUES ('85', 'Brem-sur-Mer', '85470', 46.6, -1.83, '85243', 2700)",
    "INSERT INTO CodePostal VALUES ('29200', '29019', 1)",
    "INSERT INTO CodePostal VALUES ('27350', '27112', 1)",
    "INSERT INTO CodePostal VALUES ('42000', '42218', 1)",
    "INSERT INTO CodePostal VALUES ('42100', '42218', 1)",
    "INSERT INTO CodePostal VALUES ('42130', '42207', 1)",
    "INSERT INTO CodePostal VALUES ('75001', '75056', 1)",
    "INSERT INTO CodePostal VALUES ('75011', '75056', 1)",
    "INSERT INTO CodePostal VALUES ('50100', '50129', 1)",
    "INSERT INTO CodePostal VALUES ('37000', '37261', 1)",
    "INSERT INTO CodePostal VALUES ('85470', '85035', 1)",
    "INSERT INTO CodePostal VALUES ('85470', '85243', 1)",
    "INSERT INTO AncienNom VALUES ('Tourlaville', '50129')",
    "INSERT INTO AncienNom VALUES ('Octeville', '50129')",
    "INSERT INTO Sat VALUES ('Astra 1N/1P — TNTSAT, Canal+', 19.2)",
    "INSERT INTO Sat VALUES ('Astra 3C', 23.5)",
    "INSERT INTO Sat VALUES ('Hot Bird 13F/13G', 13)",
    "INSERT INTO Sat VALUES ('Astra 2E/2F/2G', 28.2)",
    "INSERT INTO Sat VALUES ('Eutelsat 5 West B — Fransat', -5)",
    "INSERT INTO Sat VALUES ('Optus D1', 160)",
};

// Every file of a folder with its bytes, to show that nothing was written.
QMap<QString, QByteArray> folderContents(const QString& path)
{
    QMap<QString, QByteArray> contents;
    const QDir folder(path);
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(folder.filePath(name));
        contents.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(folder)"));
    }
    return contents;
}

} // namespace

class tst_CalcCommand : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_fixture; // FixtureRows

private:
    // The exit status as a number, as the manual page gives it: 0 results, 1
    // calculation impossible, 2 arguments, 3 below the horizon, 4 no magnetic
    // model, 5 output not written, 6 a fault of the program, 7 no database.
    struct Run {
        int exit;
        QString out;
        QString err;
    };
    // Today is 2026-12-12 unless --date says otherwise; the model is the build's,
    // the database of --ville and --satellite the one given.
    static Run run(const QStringList& arguments, const QString& modelFolder = QStringLiteral(VISTAREL_MAGNETIC_DIR),
                   const QString& databasePath = {})
    {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const int exit =
            int(runCalcCommand(arguments, outStream, errStream, {QDate(2026, 12, 12), modelFolder, databasePath}));
        return {exit, out, err};
    }
    static Run runOn(const QString& databasePath, const QStringList& arguments)
    {
        return run(arguments, QStringLiteral(VISTAREL_MAGNETIC_DIR), databasePath);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_fixture = m_dir.filePath(QStringLiteral("Villes.mdb"));
        makeFixtureDb(m_fixture, CitiesDbSchema + FixtureRows);
    }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void results_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // The magnetic azimuth is the heading of a compass on the date: the
        // geographic azimuth minus the declination.
        QTest::newRow("Paris to Astra 19.2E")
            << "C" << QStringList{"48.85", "2.35", "19.2"}
            << "Distance Terre-Satellite : 38467.78 Km\n"
               "Elevation Vistarel : 31.63 Degrés\n"
               "Azimut Magnétique Vistarel : 155.97 Degrés\n"
               "Azimut géographique : 158.08 Degrés\n"
               "Inclinaison LNB : -14.21 Degrés\n"
               "Déclinaison magnétique : 2.11 Degrés\n"
               "Soleil dans l'axe : 11:12 (soleil à 15.2 degrés au-dessus de l'horizon)\n";
        // The same numbers with a decimal comma.
        QTest::newRow("Paris, comma") << "fr_FR" << QStringList{"48,85", "2,35", "19,2"}
                                      << "Distance Terre-Satellite : 38467,78 Km\n"
                                         "Elevation Vistarel : 31,63 Degrés\n"
                                         "Azimut Magnétique Vistarel : 155,97 Degrés\n"
                                         "Azimut géographique : 158,08 Degrés\n"
                                         "Inclinaison LNB : -14,21 Degrés\n"
                                         "Déclinaison magnétique : 2,11 Degrés\n"
                                         "Soleil dans l'axe : 11:12 (soleil à 15,2 degrés au-dessus de l'horizon)\n";
        // The period of a GPS or a map is read in a French locale too.
        QTest::newRow("Paris, periods in French")
            << "fr_FR" << QStringList{"48.85", "2.35", "19.2"}
            << "Distance Terre-Satellite : 38467,78 Km\n"
               "Elevation Vistarel : 31,63 Degrés\n"
               "Azimut Magnétique Vistarel : 155,97 Degrés\n"
               "Azimut géographique : 158,08 Degrés\n"
               "Inclinaison LNB : -14,21 Degrés\n"
               "Déclinaison magnétique : 2,11 Degrés\n"
               "Soleil dans l'axe : 11:12 (soleil à 15,2 degrés au-dessus de l'horizon)\n";
        // Below 10 degrees of elevation a last line warns of obstacles.
        QTest::newRow("Brest to 57E, low in the sky")
            << "fr_FR" << QStringList{"48.39", "-4,49", "57"}
            << "Distance Terre-Satellite : 40595,79 Km\n"
               "Elevation Vistarel : 9,91 Degrés\n"
               "Azimut Magnétique Vistarel : 112,03 Degrés\n"
               "Azimut géographique : 112,1 Degrés\n"
               "Inclinaison LNB : -37,97 Degrés\n"
               "Déclinaison magnétique : 0,07 Degrés\n"
               "Soleil dans l'axe : aucun ce jour-là ; dates utiles les plus proches : le 20/10/2026 à 09:24 (soleil à "
               "5,3 degrés) et le 22/02/2027 à 08:53 (soleil à 5,5 degrés)\n"
               "Attention : élévation faible (9,91 degrés). La ligne de visée vers le satellite doit être dégagée "
               "d'arbres, de bâtiments et de relief. En dessous d'environ 5 degrés, la réception n'est pas fiable.\n";
        QTest::newRow("Paris to 5W, skew clockwise")
            << "C" << QStringList{"48.85", "2.35", "-5"}
            << "Distance Terre-Satellite : 38307.74 Km\n"
               "Elevation Vistarel : 33.49 Degrés\n"
               "Azimut Magnétique Vistarel : 187.62 Degrés\n"
               "Azimut géographique : 189.73 Degrés\n"
               "Inclinaison LNB : 6.38 Degrés\n"
               "Déclinaison magnétique : 2.11 Degrés\n"
               "Soleil dans l'axe : 13:25 (soleil à 17.5 degrés au-dessus de l'horizon)\n";
        // The coordinates are rounded to 2 decimals like the main window's.
        QTest::newRow("coordinates rounded")
            << "C" << QStringList{"48.8512", "2.3489", "19.2"}
            << "Distance Terre-Satellite : 38467.78 Km\n"
               "Elevation Vistarel : 31.63 Degrés\n"
               "Azimut Magnétique Vistarel : 155.97 Degrés\n"
               "Azimut géographique : 158.08 Degrés\n"
               "Inclinaison LNB : -14.21 Degrés\n"
               "Déclinaison magnétique : 2.11 Degrés\n"
               "Soleil dans l'axe : 11:12 (soleil à 15.2 degrés au-dessus de l'horizon)\n";
        QTest::newRow("due south") << "C" << QStringList{"46.5", "5", "5"}
                                   << "Distance Terre-Satellite : 38056.1 Km\n"
                                      "Elevation Vistarel : 36.52 Degrés\n"
                                      "Azimut Magnétique Vistarel : 177.18 Degrés\n"
                                      "Azimut géographique : 180 Degrés\n"
                                      "Inclinaison LNB : 0 Degrés\n"
                                      "Déclinaison magnétique : 2.82 Degrés\n"
                                      "Soleil dans l'axe : 12:34 (soleil à 20.4 degrés au-dessus de l'horizon)\n";
        // Brest to 57E stands low in the east-south-east: the winter sun
        // passes that way below the horizon.
        QTest::newRow("Brest to 57E, no sun")
            << "C" << QStringList{"48.39", "-4.49", "57"}
            << "Distance Terre-Satellite : 40595.79 Km\n"
               "Elevation Vistarel : 9.91 Degrés\n"
               "Azimut Magnétique Vistarel : 112.03 Degrés\n"
               "Azimut géographique : 112.1 Degrés\n"
               "Inclinaison LNB : -37.97 Degrés\n"
               "Déclinaison magnétique : 0.07 Degrés\n"
               "Soleil dans l'axe : aucun ce jour-là ; dates utiles les plus proches : le 20/10/2026 à 09:24 (soleil à "
               "5.3 degrés) et le 22/02/2027 à 08:53 (soleil à 5.5 degrés)\n"
               "Attention : élévation faible (9.91 degrés). La ligne de visée vers le "
               "satellite doit être dégagée d'arbres, de bâtiments et de relief. En "
               "dessous d'environ 5 degrés, la réception n'est pas fiable.\n";
        // A large east declination in the south seas, the sun due north at
        // 00:56 in Paris: within a turn, whichever way the sun turns.
        QTest::newRow("southern station near 180")
            << "C" << QStringList{"-45", "180", "179"}
            << "Distance Terre-Satellite : 37924.12 Km\n"
               "Elevation Vistarel : 38.16 Degrés\n"
               "Azimut Magnétique Vistarel : 331.71 Degrés\n"
               "Azimut géographique : 358.57 Degrés\n"
               "Inclinaison LNB : -1 Degrés\n"
               "Déclinaison magnétique : 26.87 Degrés\n"
               "Soleil dans l'axe : 00:56 (soleil à 68 degrés au-dessus de l'horizon)\n";
        // Outside the model's period the model is extrapolated, and said so.
        QTest::newRow("date before the model")
            << "C" << QStringList{"--date", "2024-12-31", "48.85", "2.35", "19.2"}
            << "Distance Terre-Satellite : 38467.78 Km\n"
               "Elevation Vistarel : 31.63 Degrés\n"
               "Azimut Magnétique Vistarel : 156.27 Degrés\n"
               "Azimut géographique : 158.08 Degrés\n"
               "Inclinaison LNB : -14.21 Degrés\n"
               "Déclinaison magnétique : 1.82 Degrés\n"
               "Attention : le 31/12/2024 est hors de la période du modèle WMM2025 (2025 à 2029), la déclinaison "
               "est extrapolée et peut être moins juste.\n"
               "Soleil dans l'axe : 11:22 (soleil à 15.2 degrés au-dessus de l'horizon)\n";
        QTest::newRow("date after the model, after the numbers")
            << "fr_FR" << QStringList{"48,85", "2,35", "19,2", "--date=2030-01-01"}
            << "Distance Terre-Satellite : 38467,78 Km\n"
               "Elevation Vistarel : 31,63 Degrés\n"
               "Azimut Magnétique Vistarel : 155,51 Degrés\n"
               "Azimut géographique : 158,08 Degrés\n"
               "Inclinaison LNB : -14,21 Degrés\n"
               "Déclinaison magnétique : 2,57 Degrés\n"
               "Attention : le 01/01/2030 est hors de la période du modèle WMM2025 (2025 à 2029), la déclinaison "
               "est extrapolée et peut être moins juste.\n"
               "Soleil dans l'axe : 11:22 (soleil à 15,3 degrés au-dessus de l'horizon)\n";
        QTest::newRow("last day of the model")
            << "C" << QStringList{"--date", "2029-12-31", "48.85", "2.35", "19.2"}
            << "Distance Terre-Satellite : 38467.78 Km\n"
               "Elevation Vistarel : 31.63 Degrés\n"
               "Azimut Magnétique Vistarel : 155.51 Degrés\n"
               "Azimut géographique : 158.08 Degrés\n"
               "Inclinaison LNB : -14.21 Degrés\n"
               "Déclinaison magnétique : 2.57 Degrés\n"
               "Soleil dans l'axe : 11:22 (soleil à 15.2 degrés au-dessus de l'horizon)\n";
        // The fixed correction (--correction-fixe), for comparison: its
        // worked examples stand.
        QTest::newRow("fixed correction, Paris to 19.2E")
            << "C" << QStringList{"--correction-fixe", "48.85", "2.35", "19.2"}
            << "Distance Terre-Satellite : 38467.78 Km\n"
               "Elevation Vistarel : 31.63 Degrés\n"
               "Azimut Magnétique Vistarel : 160.67 Degrés\n"
               "Azimut géographique : 158.08 Degrés\n"
               "Inclinaison LNB : -14.21 Degrés\n"
               "Déclinaison magnétique : 2.11 Degrés\n"
               "Soleil dans l'axe : 11:12 (soleil à 15.2 degrés au-dessus de l'horizon)\n";
        QTest::newRow("fixed correction, Paris to 0")
            << "C" << QStringList{"48.85", "2.35", "0", "--correction-fixe"}
            << "Distance Terre-Satellite : 38273.66 Km\n"
               "Elevation Vistarel : 33.89 Degrés\n"
               "Azimut Magnétique Vistarel : 185.77 Degrés\n"
               "Azimut géographique : 183.18 Degrés\n"
               "Inclinaison LNB : 2.05 Degrés\n"
               "Déclinaison magnétique : 2.11 Degrés\n"
               "Soleil dans l'axe : 12:57 (soleil à 18 degrés au-dessus de l'horizon)\n";
        QTest::newRow("fixed correction, Strasbourg to 3E, comma")
            << "fr_FR" << QStringList{"--correction-fixe", "48,58", "7,75", "3"}
            << "Distance Terre-Satellite : 38260,85 Km\n"
               "Elevation Vistarel : 34,05 Degrés\n"
               "Azimut Magnétique Vistarel : 191,05 Degrés\n"
               "Azimut géographique : 186,3 Degrés\n"
               "Inclinaison LNB : 4,18 Degrés\n"
               "Déclinaison magnétique : 3,52 Degrés\n"
               "Soleil dans l'axe : 12:49 (soleil à 18,1 degrés au-dessus de l'horizon)\n";
    }
    void results()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, arguments);
        QLocale::setDefault(QLocale(locale));
        const Run r = run(arguments);
        QCOMPARE(r.exit, 0);
        QTEST(r.out, "expected");
        QCOMPARE(r.err, QString());
    }

    // Without the model, or with a damaged one, the geographic azimuth is
    // never printed as the magnetic one: the line says it is unknown and the
    // status says so; the fixed correction needs no model. The message names
    // the folder, and the file when one is damaged.
    void modelMissing_data()
    {
        QTest::addColumn<bool>("fixedCorrection");
        QTest::addColumn<ModelDamage>("damage"); // none: no model at all
        QTest::addColumn<QString>("why");
        const ModelDamage none;
        const ModelDamage nan{{}, {}, 2, std::nan("")};
        const ModelDamage huge{{}, {}, 2, 1e308};
        const ModelDamage radius{"Radius          6371200", "Radius 1e308", 0, 0};
        // g12,12: Paris at 9.23 degrees instead of 2.11, every value within its bounds.
        const ModelDamage changed{{}, {}, 91, 99999};
        QTest::newRow("compass, no model") << false << none << "fichier wmm2025.wmm absent";
        QTest::newRow("fixed correction, no model") << true << none << "fichier wmm2025.wmm absent";
        QTest::newRow("compass, NaN coefficient") << false << nan << "wmm2025.wmm.cof : coefficient n° 2 non fini";
        QTest::newRow("fixed correction, NaN coefficient")
            << true << nan << "wmm2025.wmm.cof : coefficient n° 2 non fini";
        QTest::newRow("compass, 1e308 coefficient") << false << huge << "wmm2025.wmm.cof : coefficient n° 2";
        QTest::newRow("fixed correction, radius 1e308")
            << true << radius << "wmm2025.wmm : le rayon de référence est invraisemblable";
        QTest::newRow("compass, radius 1e308")
            << false << radius << "wmm2025.wmm : le rayon de référence est invraisemblable";
        QTest::newRow("compass, changed coefficient")
            << false << changed << "(wmm2025.wmm.cof ne correspond pas au modèle livré avec le programme).";
        QTest::newRow("fixed correction, changed coefficient")
            << true << changed << "(wmm2025.wmm.cof ne correspond pas au modèle livré avec le programme).";
    }
    void modelMissing()
    {
        QFETCH(bool, fixedCorrection);
        QFETCH(ModelDamage, damage);
        QFETCH(QString, why);
        QTemporaryDir folder;
        if (damage.coefficient != 0 || !damage.descriptionFrom.isEmpty())
            writeModelCopy(folder.path(), damage);
        QStringList arguments{"48.85", "2.35", "19.2"};
        if (fixedCorrection)
            arguments.prepend(QStringLiteral("--correction-fixe"));
        const Run r = run(arguments, folder.path());
        QCOMPARE(r.exit, fixedCorrection ? 0 : 4);
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.at(2), fixedCorrection
                                  ? QStringLiteral("Azimut Magnétique Vistarel : 160.67 Degrés")
                                  : QStringLiteral("Azimut Magnétique Vistarel : inconnu (modèle WMM2025 absent)"));
        QCOMPARE(lines.at(3), QStringLiteral("Azimut géographique : 158.08 Degrés"));
        QCOMPARE(lines.at(5), QStringLiteral("Déclinaison magnétique : modèle WMM2025 absent"));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("Le modèle magnétique WMM2025 est absent ou illisible dans « %1 » (")
                                      .arg(folder.path())),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(why), qPrintable(r.err));
    }

    // Each input alone moved by one degree from Paris to 19.2E moves the lines
    // that depend on it, and only those: the declination follows the station,
    // not the satellite; the magnetic azimuth is always the geographic one
    // minus the declination. A value taken from its close twin (latitude for
    // longitude, station for satellite longitude, the magnetic azimuth for the
    // geographic one) changes a line of one of these rows.
    void eachInputMovesItsLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Paris") << QStringList{"48.85", "2.35", "19.2"}
                               << QStringList{"38467.78", "31.63", "155.97", "158.08", "-14.21", "2.11", "11:12"};
        QTest::newRow("latitude + 1") << QStringList{"49.85", "2.35", "19.2"}
                                      << QStringList{"38556.27", "30.63", "156.31", "158.39",
                                                     "-13.74",   "2.08",  "11:13"};
        QTest::newRow("longitude + 1") << QStringList{"48.85", "3.35", "19.2"}
                                       << QStringList{"38445.17", "31.89", "156.95", "159.33",
                                                      "-13.42",   "2.39",  "11:14"};
        QTest::newRow("satellite + 1") << QStringList{"48.85", "2.35", "20.2"}
                                       << QStringList{"38491.71", "31.36", "154.73", "156.84", "-15", "2.11", "11:07"};
    }
    void eachInputMovesItsLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, lines);
        const Run r = run(arguments);
        QCOMPARE(r.exit, 0);
        QStringList values;
        for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            values << line.section(QStringLiteral(" : "), 1).section(QLatin1Char(' '), 0, 0);
        QCOMPARE(values, lines);
        const double magnetic = values.at(2).toDouble(), geographic = values.at(3).toDouble();
        QVERIFY(std::fabs(geographic - values.at(5).toDouble() - magnetic) <= 0.011);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message"); // part of the French message
        QTest::newRow("nothing") << "C" << QStringList{} << 2 << "Il manque la latitude";
        QTest::newRow("missing satellite")
            << "C" << QStringList{"48.85", "2.35"} << 2 << "Il manque la position du satellite";
        QTest::newRow("extra") << "C" << QStringList{"48.85", "2.35", "19.2", "7"} << 2 << "Argument en trop : « 7 »";
        QTest::newRow("latitude not a number")
            << "C" << QStringList{"Paris", "2.35", "19.2"} << 2 << "La latitude « Paris » n'est pas un nombre";
        // Neither separator groups thousands: a text with both is no number.
        QTest::newRow("both separators in French")
            << "fr_FR" << QStringList{"1.048,85", "2,35", "19,2"} << 2
            << "La latitude « 1.048,85 » n'est pas un nombre : écrivez-la en degrés décimaux, par exemple 48,85 ou "
               "48.85.";
        QTest::newRow("semicolon in French")
            << "fr_FR" << QStringList{"48,85", "2;35", "19,2"} << 2
            << "La longitude « 2;35 » n'est pas un nombre : écrivez-la en degrés décimaux, par exemple 2,35 ou 2.35.";
        QTest::newRow("satellite not a number")
            << "C" << QStringList{"48.85", "2.35", "19,2"} << 2
            << "La position du satellite « 19,2 » n'est pas un nombre : écrivez-la en degrés décimaux, par exemple "
               "19.2.";
        QTest::newRow("latitude beyond 90") << "C" << QStringList{"90.01", "2.35", "19.2"} << 2 << "entre -90 et 90";
        QTest::newRow("longitude beyond -180")
            << "C" << QStringList{"48.85", "-180.5", "19.2"} << 2 << "La longitude « -180.5 »";
        QTest::newRow("satellite beyond 180") << "C" << QStringList{"48.85", "2.35", "181"} << 2 << "entre -180 et 180";
        QTest::newRow("latitude too large")
            << "C" << QStringList{"1e400", "2.35", "19.2"} << 2 << "La latitude « 1e400 » est un nombre trop grand.";
        QTest::newRow("satellite empty") << "C" << QStringList{"48.85", "2.35", ""} << 2
                                         << "La position du satellite «  » est vide.";
        QTest::newRow("date not a date") << "C" << QStringList{"--date", "2026-13-01", "48.85", "2.35", "19.2"} << 2
                                         << "La date « 2026-13-01 » n'est pas une date";
        QTest::newRow("date missing") << "C" << QStringList{"48.85", "2.35", "19.2", "--date"} << 2
                                      << "Il manque la date après --date";
        QTest::newRow("date before 1900") << "C" << QStringList{"--date", "1899-12-31", "48.85", "2.35", "19.2"} << 2
                                          << "La date 31/12/1899 est hors des dates possibles : du 01/01/1900 au "
                                             "31/12/2100.";
        QTest::newRow("date after 2100") << "C" << QStringList{"--date=2101-01-01", "48.85", "2.35", "19.2"} << 2
                                         << "La date 01/01/2101 est hors des dates possibles";
        QTest::newRow("obstacle without its height") << "C" << QStringList{"--obstacle", "10", "48.85", "2.35", "19.2"}
                                                     << 2 << "L'obstacle « 10 » s'écrit DISTANCE:HAUTEUR en mètres";
        QTest::newRow("obstacle with three parts") << "C" << QStringList{"--obstacle=10:4:2", "48.85", "2.35", "19.2"}
                                                   << 2 << "L'obstacle « 10:4:2 » s'écrit DISTANCE:HAUTEUR";
        QTest::newRow("obstacle missing") << "C" << QStringList{"48.85", "2.35", "19.2", "--obstacle"} << 2
                                          << "Il manque l'obstacle après --obstacle";
        // Distances are shown to the centimetre: 1 cm at least.
        const QString distanceRange = "La distance de l'obstacle, en mètres, doit être comprise entre 0.01 et 10000.";
        QTest::newRow("obstacle at 0 m") << "C" << QStringList{"--obstacle", "0:1", "48.85", "2.35", "19.2"} << 2
                                         << distanceRange;
        QTest::newRow("obstacle below 1 cm")
            << "C" << QStringList{"--obstacle", "0.00999:1", "48.85", "2.35", "19.2"} << 2 << distanceRange;
        QTest::newRow("obstacle beyond 10 km")
            << "C" << QStringList{"--obstacle", "10000.01:1", "48.85", "2.35", "19.2"} << 2 << distanceRange;
        QTest::newRow("obstacle higher than 1000 m")
            << "fr_FR" << QStringList{"--obstacle", "10:1000,01", "48,85", "2,35", "19,2"} << 2
            << "La hauteur de l'obstacle au-dessus de la parabole, en mètres, doit être comprise entre -1000 et 1000.";
        QTest::newRow("offset not a number") << "C" << QStringList{"--offset", "26°", "48.85", "2.35", "19.2"} << 2
                                             << "Le décalage « 26° » n'est pas un nombre de degrés";
        QTest::newRow("offset negative") << "C" << QStringList{"--offset=-0.01", "48.85", "2.35", "19.2"} << 2
                                         << "doit être compris entre 0 et 45";
        QTest::newRow("offset above 45") << "C" << QStringList{"--offset", "45.01", "48.85", "2.35", "19.2"} << 2
                                         << "doit être compris entre 0 et 45";
        QTest::newRow("every satellite and a satellite")
            << "C" << QStringList{"--tous", "48.85", "2.35", "19.2"} << 2
            << "Argument en trop : « 19.2 ». --tous ne prend que la latitude et la longitude";
        QTest::newRow("every satellite and --satellite")
            << "C" << QStringList{"--tous", "48.85", "2.35", "--satellite", "fransat"} << 2
            << "--tous liste tous les satellites : il ne prend pas --satellite";
        QTest::newRow("every satellite without the longitude")
            << "C" << QStringList{"--tous", "48.85"} << 2 << "Il manque la longitude";
        QTest::newRow("unknown option") << "C" << QStringList{"--dat=2026-01-01", "48.85", "2.35", "19.2"} << 2
                                        << "Option inconnue : « --dat=2026-01-01 »";
        // What is repeated is printable: no raw terminal control, no byte
        // that is not UTF-8, no direction override.
        QTest::newRow("terminal title sequence") << "C" << QStringList{"\x1b]0;pwned\x07", "2", "3"} << 2
                                                 << "La latitude « \\e]0;pwned\\x07 » n'est pas un nombre";
        QTest::newRow("controls in an option")
            << "C" << QStringList{"--\x1b[2J\r", "2", "3"} << 2 << "Option inconnue : « --\\e[2J\\r »";
        QTest::newRow("override in a date") << "C" << QStringList{"--date", "2026\u202E-01-01", "48.85", "2.35", "19.2"}
                                            << 2 << "La date « 2026\\u{202E}-01-01 »";
        QTest::newRow("DEL and C1 control in an extra argument")
            << "C" << QStringList{"48.85", "2.35", "19.2", "a\x7f\u0085"} << 2
            << "Argument en trop : « a\\x7F\\u{85} »";
        QTest::newRow("station under the satellite")
            << "C" << QStringList{"0", "5", "5"} << 1
            << "Calcul impossible : le satellite est à la verticale de ce lieu";
        QTest::newRow("station opposite the satellite")
            << "C" << QStringList{"0", "0", "180"} << 1
            << "Calcul impossible : le satellite est exactement de l'autre côté de la Terre";
        // A satellite on the far side of the Earth, and one low behind the horizon.
        QTest::newRow("below the horizon") << "C" << QStringList{"48.85", "2.35", "-180"} << 3
                                           << "Ce satellite est sous l'horizon : il ne peut pas être reçu depuis ce "
                                              "lieu (élévation de -47.03 degrés).";
        // The elevation rounds to 0 exactly: on the horizon, not above it.
        QTest::newRow("on the horizon") << "C" << QStringList{"81.3", "0", "0"} << 3 << "(élévation de 0 degrés)";
        QTest::newRow("just below the horizon, comma")
            << "fr_FR" << QStringList{"48,85", "2,35", "-78"} << 3 << "(élévation de -";
    }
    void refused()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, arguments);
        QFETCH(int, exit);
        QFETCH(QString, message);
        QLocale::setDefault(QLocale(locale));
        const Run r = run(arguments);
        QCOMPARE(r.exit, exit);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    // The ends of the ranges are accepted; a satellite out of sight is said so.
    void ends_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::newRow("satellite at 90E") << QStringList{"48.85", "2.35", "90"} << 3;
        QTest::newRow("south pole") << QStringList{"-90", "-180", "-180"} << 3;
        QTest::newRow("longitude 180") << QStringList{"48.85", "180", "-180"} << 0;
        QTest::newRow("equator, satellite at 180") << QStringList{"0", "179", "-180"} << 0;
        QTest::newRow("first date") << QStringList{"--date", "1900-01-01", "48.85", "2.35", "19.2"} << 0;
        QTest::newRow("last date") << QStringList{"--date", "2100-12-31", "48.85", "2.35", "19.2"} << 0;
        QTest::newRow("offset 0") << QStringList{"--offset", "0", "48.85", "2.35", "19.2"} << 0;
        QTest::newRow("offset 45") << QStringList{"--offset", "45", "48.85", "2.35", "19.2"} << 0;
        QTest::newRow("obstacle at 1 cm, 1000 m under")
            << QStringList{"--obstacle", "0.01:-1000", "48.85", "2.35", "19.2"} << 0;
        QTest::newRow("obstacle at 10 km, 1000 m high")
            << QStringList{"--obstacle", "10000:1000", "48.85", "2.35", "19.2"} << 0;
    }
    void ends()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exit);
        QCOMPARE(run(arguments).exit, exit);
    }

    // A place or a satellite given by name gives the results of its numbers,
    // after a line that says what was found: the town's coordinates rounded
    // to 2 decimals, the satellite's position.
    void named_data()
    {
        QTest::addColumn<QString>("database"); // "fixture", or "built": the build's Villes.mdb
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("found");       // the lines before the results
        QTest::addColumn<QStringList>("numbers"); // the run with numbers that gives the same results
        const QString brest = QStringLiteral("Lieu : Brest (29200)\n");
        const QString astra = QStringLiteral("Satellite : Astra 1N/1P — TNTSAT, Canal+ (19.2° Est)\n");
        const QString fransat = QStringLiteral("Satellite : Eutelsat 5 West B — Fransat (5° Ouest)\n");
        QTest::newRow("town by name") << "fixture"
                                      << "C" << QStringList{"--ville", "brest", "19.2"} << brest
                                      << QStringList{"48.39", "-4.49", "19.2"};
        QTest::newRow("exact name before a longer one, st for saint")
            << "fixture"
            << "C" << QStringList{"--ville", "st etienne", "19.2"} << "Lieu : Saint-Étienne (42000)\n"
            << QStringList{"45.43", "4.39", "19.2"};
        QTest::newRow("a second postal code of the town")
            << "fixture"
            << "C" << QStringList{"--ville", "42100", "19.2"} << "Lieu : Saint-Étienne (42100)\n"
            << QStringList{"45.43", "4.39", "19.2"};
        QTest::newRow("postal code of an arrondissement")
            << "fixture"
            << "C" << QStringList{"--ville", "75011", "19.2"} << "Lieu : Paris (75011)\n"
            << QStringList{"48.85", "2.35", "19.2"};
        QTest::newRow("postal code between spaces")
            << "fixture"
            << "C" << QStringList{"--ville", " 29200 ", "19.2"} << brest << QStringList{"48.39", "-4.49", "19.2"};
        QTest::newRow("former commune, option=value")
            << "fixture"
            << "C" << QStringList{"--ville=Tourlaville", "19.2"} << "Lieu : Cherbourg-en-Cotentin (50100)\n"
            << QStringList{"49.64", "-1.62", "19.2"};
        QTest::newRow("satellite by bouquet") << "fixture"
                                              << "C" << QStringList{"48.85", "2.35", "--satellite", "fransat"}
                                              << fransat << QStringList{"48.85", "2.35", "-5"};
        QTest::newRow("satellite by position, option=value first")
            << "fixture"
            << "C" << QStringList{"--satellite=19.2", "48.85", "2.35"} << astra << QStringList{"48.85", "2.35", "19.2"};
        QTest::newRow("satellite by whole degree") << "fixture"
                                                   << "C" << QStringList{"48.85", "2.35", "--satellite", "19"} << astra
                                                   << QStringList{"48.85", "2.35", "19.2"};
        QTest::newRow("satellite by position west") << "fixture"
                                                    << "C" << QStringList{"48.85", "2.35", "--satellite", "5 ouest"}
                                                    << fransat << QStringList{"48.85", "2.35", "-5"};
        QTest::newRow("both, with the other options")
            << "fixture"
            << "C"
            << QStringList{"--date", "2030-01-01", "--ville", "brest", "--satellite", "hot bird", "--correction-fixe"}
            << brest + "Satellite : Hot Bird 13F/13G (13° Est)\n"
            << QStringList{"--date", "2030-01-01", "--correction-fixe", "48.39", "-4.49", "13"};
        // In French the positions are shown, and the coordinates handed over,
        // with a decimal comma.
        QTest::newRow("both, French") << "fixture"
                                      << "fr_FR" << QStringList{"--ville", "brest", "--satellite", "19,2"}
                                      << brest + "Satellite : Astra 1N/1P — TNTSAT, Canal+ (19,2° Est)\n"
                                      << QStringList{"48,39", "-4,49", "19,2"};
        QTest::newRow("built: st etienne to tntsat")
            << "built"
            << "C" << QStringList{"--ville", "st etienne", "--satellite", "tntsat"}
            << "Lieu : Saint-Étienne (42000)\n" + astra << QStringList{"45.43", "4.39", "19.2"};
        QTest::newRow("built: st etienne to tntsat, French")
            << "built"
            << "fr_FR" << QStringList{"--ville", "st etienne", "--satellite", "tntsat"}
            << "Lieu : Saint-Étienne (42000)\nSatellite : Astra 1N/1P — TNTSAT, Canal+ (19,2° Est)\n"
            << QStringList{"45,43", "4,39", "19,2"};
        QTest::newRow("built: 29200") << "built"
                                      << "C" << QStringList{"--ville", "29200", "19.2"} << brest
                                      << QStringList{"48.39", "-4.49", "19.2"};
        QTest::newRow("built: 75011") << "built"
                                      << "C" << QStringList{"--ville", "75011", "19.2"} << "Lieu : Paris (75011)\n"
                                      << QStringList{"48.85", "2.35", "19.2"};
        QTest::newRow("built: tourlaville")
            << "built"
            << "C" << QStringList{"--ville", "tourlaville", "19.2"} << "Lieu : Cherbourg-en-Cotentin (50100)\n"
            << QStringList{"49.64", "-1.62", "19.2"};
        QTest::newRow("built: fransat") << "built"
                                        << "C" << QStringList{"48.85", "2.35", "--satellite", "fransat"} << fransat
                                        << QStringList{"48.85", "2.35", "-5"};
        // The names people use for places, taken without asking where no
        // other place can be meant.
        const QString paris = QStringLiteral("Lieu : Paris (75001)\n");
        const QStringList parisNumbers{"48.85", "2.35", "19.2"};
        QTest::newRow("built: brest") << "built"
                                      << "C" << QStringList{"--ville", "brest", "19.2"} << brest
                                      << QStringList{"48.39", "-4.49", "19.2"};
        QTest::newRow("built: Y, 87 inhabitants") << "built"
                                                  << "C" << QStringList{"--ville", "Y", "19.2"} << "Lieu : Y (80190)\n"
                                                  << QStringList{"49.8", "2.99", "19.2"};
        QTest::newRow("built: Eu") << "built"
                                   << "C" << QStringList{"--ville", "Eu", "19.2"} << "Lieu : Eu (76260)\n"
                                   << QStringList{"50.05", "1.42", "19.2"};
        QTest::newRow("built: 75015, Paris's own")
            << "built"
            << "C" << QStringList{"--ville", "75015", "19.2"} << "Lieu : Paris (75015)\n"
            << parisNumbers;
        QTest::newRow("built: 20000, Ajaccio's own")
            << "built"
            << "C" << QStringList{"--ville", "20000", "19.2"} << "Lieu : Ajaccio (20000)\n"
            << QStringList{"41.92", "8.74", "19.2"};
        QTest::newRow("built: paris 15") << "built"
                                         << "C" << QStringList{"--ville", "paris 15", "19.2"} << paris << parisNumbers;
        QTest::newRow("built: Paris XVe")
            << "built"
            << "C" << QStringList{"--ville", "Paris XVe", "19.2"} << paris << parisNumbers;
        QTest::newRow("built: Marseille 8e")
            << "built"
            << "C" << QStringList{"--ville", "Marseille 8e", "19.2"} << "Lieu : Marseille (13001)\n"
            << QStringList{"43.3", "5.38", "19.2"};
        QTest::newRow("built: val thorens")
            << "built"
            << "C" << QStringList{"--ville", "val thorens", "19.2"} << "Lieu : Les Belleville (73440)\n"
            << QStringList{"45.38", "6.51", "19.2"};
        QTest::newRow("built: Châlons-sur-Marne, renamed in 1998")
            << "built"
            << "C" << QStringList{"--ville", "Châlons-sur-Marne", "19.2"} << "Lieu : Châlons-en-Champagne (51000)\n"
            << QStringList{"48.95", "4.37", "19.2"};
        QTest::newRow("built: coordinates")
            << "built"
            << "C" << QStringList{"--ville", "48.8566, 2.3522", "19.2"} << "Lieu : coordonnées saisies\n"
            << QStringList{"48.8566", "2.3522", "19.2"};
        QTest::newRow("built: a GPS's minutes")
            << "built"
            << "C" << QStringList{"--ville", "N 48° 51.400 E 002° 21.050", "19.2"} << "Lieu : coordonnées saisies\n"
            << QStringList{"48.8567", "2.3508", "19.2"};
        const QString astra28 = QStringLiteral("Satellite : Astra 2E/2F/2G (28.2° Est)\n");
        for (const char* typed : {"canalsat", "canal plus", "astra 19"})
            QTest::newRow(qPrintable(QStringLiteral("built: %1").arg(QLatin1String(typed))))
                << "built"
                << "C" << QStringList{"48.85", "2.35", "--satellite", QString::fromLatin1(typed)} << astra
                << QStringList{"48.85", "2.35", "19.2"};
        QTest::newRow("built: astra 28") << "built"
                                         << "C" << QStringList{"48.85", "2.35", "--satellite", "astra 28"} << astra28
                                         << QStringList{"48.85", "2.35", "28.2"};
    }
    void named()
    {
        QFETCH(QString, database);
        QFETCH(QString, locale);
        QFETCH(QStringList, arguments);
        QFETCH(QString, found);
        QFETCH(QStringList, numbers);
        QLocale::setDefault(QLocale(locale));
        const Run r = runOn(database == "built" ? QStringLiteral(VISTAREL_DB) : m_fixture, arguments);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exit, 0);
        const Run direct = run(numbers);
        QCOMPARE(direct.exit, 0);
        QCOMPARE(r.out, found + direct.out);
    }

    // What --ville and --satellite refuse, each with its status and its whole
    // message; nothing on the standard output, not even a place already found.
    void namedRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("err");
        const QString help = QStringLiteral(" (vistarel-calc --help pour l'aide).\n");
        const QString noTown =
            QStringLiteral("Aucune commune ne correspond à « %1 » : écrivez son nom (« st etienne », "
                           "« Saint-Étienne »), son code postal (« 29200 ») ou ses coordonnées (« 48.8566, "
                           "2.3522 »).\n");
        const QString noSatellite = QStringLiteral("Aucun satellite ne correspond à « %1 » : écrivez son nom, son "
                                                   "bouquet (« fransat », « tntsat ») ou sa position (« 19.2 », "
                                                   "« 5 ouest »).\n");
        QTest::newRow("no such town") << QStringList{"--ville", "xyzzy", "19.2"} << 2 << noTown.arg("xyzzy");
        // A code of no commune: a CEDEX code, its department's communes offered.
        QTest::newRow("no such postal code") << QStringList{"--ville", "29999", "19.2"} << 2
                                             << "29999 n'est pas le code d'une commune : code CEDEX ? communes du 29\n"
                                                "  Brest (29200), département 29\n";
        QTest::newRow("a department of no commune")
            << QStringList{"--ville", "96000", "19.2"} << 2 << noTown.arg("96000");
        QTest::newRow("overseas") << QStringList{"--ville", "97400", "19.2"} << 2
                                  << "« 97400 » est outre-mer : Vistarel ne connaît que les communes de France "
                                     "métropolitaine et de Corse. Pour un autre lieu, donnez ses coordonnées "
                                     "(latitude et longitude, par exemple « -20.88, 55.45 ») : le calcul reste "
                                     "juste.\n";
        QTest::newRow("an option for a town") << QStringList{"--ville", "--satellite", "fransat"} << 2
                                              << "Il manque le lieu après --ville (un nom ou un code postal).\n";
        QTest::newRow("town given twice") << QStringList{"--ville", "brest", "--ville=paris", "19.2"} << 2
                                          << "L'option --ville est donnée deux fois" + help;
        QTest::newRow("empty town") << QStringList{"--ville=", "19.2"} << 2
                                    << "Il manque le lieu après --ville : la valeur est vide.\n";
        QTest::newRow("blank satellite") << QStringList{"48.85", "2.35", "--satellite", "  "} << 2
                                         << "Il manque le satellite après --satellite : la valeur est vide.\n";
        QTest::newRow("controls in a town") << QStringList{"--ville", "\x1b[2J", "19.2"} << 2 << noTown.arg("\\e[2J");
        // Larger towns first, none exact.
        QTest::newRow("several towns") << QStringList{"--ville", "bre", "19.2"} << 2
                                       << "« bre » désigne 4 communes ; précisez le nom ou donnez le code postal :\n"
                                          "  Brest (29200), département 29\n"
                                          "  Bretignolles-sur-Mer (85470), département 85\n"
                                          "  Brem-sur-Mer (85470), département 85\n"
                                          "  Brestot (27350), département 27\n";
        QTest::newRow("two towns of one postal code")
            << QStringList{"--ville", "85470", "19.2"} << 2
            << "« 85470 » désigne 2 communes ; précisez le nom ou donnez le code postal :\n"
               "  Bretignolles-sur-Mer (85470), département 85\n"
               "  Brem-sur-Mer (85470), département 85\n";
        // A town's own name before a former one, which names the town of today.
        QTest::newRow("a town and a former commune")
            << QStringList{"--ville", "tour", "19.2"} << 2
            << "« tour » désigne 2 communes ; précisez le nom ou donnez le code postal :\n"
               "  Tours (37000), département 37\n"
               "  Tourlaville → Cherbourg-en-Cotentin (50100), département 50\n";
        QTest::newRow("no such satellite")
            << QStringList{"48.85", "2.35", "--satellite", "intelsat"} << 2 << noSatellite.arg("intelsat");
        QTest::newRow("no satellite at that position")
            << QStringList{"48.85", "2.35", "--satellite", "19.3"} << 2 << noSatellite.arg("19.3");
        // The one with a bouquet first, then in the table's order.
        QTest::newRow("several satellites") << QStringList{"48.85", "2.35", "--satellite", "astra"} << 2
                                            << "« astra » désigne 3 satellites ; précisez le nom ou la position :\n"
                                               "  Astra 1N/1P — TNTSAT, Canal+ (19.2° Est)\n"
                                               "  Astra 3C (23.5° Est)\n"
                                               "  Astra 2E/2F/2G (28.2° Est)\n";
        QTest::newRow("town found, satellite not")
            << QStringList{"--ville", "brest", "--satellite", "intelsat"} << 2 << noSatellite.arg("intelsat");
        QTest::newRow("town missing after --ville")
            << QStringList{"19.2", "--ville"} << 2 << "Il manque le lieu après --ville (un nom ou un code postal).\n";
        QTest::newRow("satellite missing after --satellite")
            << QStringList{"48.85", "2.35", "--satellite"} << 2
            << "Il manque le satellite après --satellite (un nom, un bouquet ou une position).\n";
        QTest::newRow("a number after --ville and the satellite")
            << QStringList{"--ville", "brest", "19.2", "7"} << 2
            << "Argument en trop : « 7 ». Seule la position du satellite suit --ville" + help;
        // The first number is the satellite's position: the second is one too many.
        QTest::newRow("three numbers with --ville")
            << QStringList{"48.85", "2.35", "19.2", "--ville", "brest"} << 2
            << "Argument en trop : « 2.35 ». Seule la position du satellite suit --ville" + help;
        QTest::newRow("three numbers with --satellite")
            << QStringList{"48.85", "2.35", "19.2", "--satellite", "fransat"} << 2
            << "Argument en trop : « 19.2 ». Seules la latitude et la longitude vont avec --satellite" + help;
        QTest::newRow("a number with both options")
            << QStringList{"--ville", "brest", "--satellite", "fransat", "7"} << 2
            << "Argument en trop : « 7 ». --ville et --satellite remplacent les trois nombres" + help;
        QTest::newRow("--satellite without the coordinates")
            << QStringList{"--satellite", "fransat"} << 2 << "Il manque la latitude" + help;
        QTest::newRow("--satellite without the longitude")
            << QStringList{"48.85", "--satellite", "fransat"} << 2 << "Il manque la longitude" + help;
        QTest::newRow("--ville without the satellite")
            << QStringList{"--ville", "brest"} << 2 << "Il manque la position du satellite" + help;
        // A named place goes through the same checks as typed numbers.
        QTest::newRow("town and a satellite out of range")
            << QStringList{"--ville", "brest", "181"} << 2
            << "La position du satellite « 181 » doit être comprise entre -180 et 180 degrés.\n";
        QTest::newRow("satellite below the horizon of the town")
            << QStringList{"--ville", "brest", "--satellite", "optus"} << 3
            << "Ce satellite est sous l'horizon : il ne peut pas être reçu depuis ce lieu (élévation de -45.83 "
               "degrés).\n";
    }
    void namedRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exit);
        const Run r = runOn(m_fixture, arguments);
        QTEST(r.err, "err");
        QCOMPARE(r.exit, exit);
        QCOMPARE(r.out, QString());
    }

    // At most 20 candidates are listed, then a line counts the others: at 19
    // and 20 every one, at 21 twenty and "… et 1 autre", at 22 "… et 2 autres".
    void candidatesListed_data()
    {
        QTest::addColumn<bool>("satellites"); // else towns
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last"); // the list's last line
        for (const bool satellites : {false, true}) {
            const char* kind = satellites ? "satellites" : "towns";
            const auto candidate = [satellites](int n) {
                return satellites
                           ? QStringLiteral("  Testsat %1 (%2° Est)").arg(n, 2, 10, QLatin1Char('0')).arg(n)
                           : QStringLiteral("  Le Mesnil-%1 (140%1), département 14").arg(n, 2, 10, QLatin1Char('0'));
            };
            QTest::addRow("19 %s", kind) << satellites << 19 << candidate(19);
            QTest::addRow("20 %s", kind) << satellites << 20 << candidate(20);
            QTest::addRow("21 %s", kind) << satellites << 21 << "  … et 1 autre";
            QTest::addRow("22 %s", kind) << satellites << 22 << "  … et 2 autres";
        }
    }
    void candidatesListed()
    {
        QFETCH(bool, satellites);
        QFETCH(int, count);
        QStringList rows = CitiesDbSchema;
        for (int n = 1; n <= count; ++n) {
            const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            rows << (satellites ? QStringLiteral("INSERT INTO Sat VALUES ('Testsat %1', %2)").arg(number).arg(n)
                                : QStringLiteral("INSERT INTO Champ VALUES ('14', 'Le Mesnil-%1', '140%1', 49, 0, "
                                                 "'140%1', 0)")
                                      .arg(number));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Villes.mdb"));
        makeFixtureDb(path, rows);
        const Run r = runOn(path, satellites ? QStringList{"48.85", "2.35", "--satellite", "testsat"}
                                             : QStringList{"--ville", "mesnil", "19.2"});
        QCOMPARE(r.exit, 2);
        QCOMPARE(r.out, QString());
        QStringList lines = r.err.split(QLatin1Char('\n'));
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.takeFirst(),
                 (satellites ? QStringLiteral("« testsat » désigne %1 satellites ; précisez le nom ou la position :")
                             : QStringLiteral("« mesnil » désigne %1 communes ; précisez le nom ou donnez le code "
                                              "postal :"))
                     .arg(count));
        const int listed = std::min(count, 20);
        QCOMPARE(lines.size(), listed + (count > 20 ? 1 : 0));
        for (int n = 1; n <= listed; ++n)
            QVERIFY2(lines.at(n - 1).startsWith(
                         satellites ? QStringLiteral("  Testsat %1 (").arg(n, 2, 10, QLatin1Char('0'))
                                    : QStringLiteral("  Le Mesnil-%1 (").arg(n, 2, 10, QLatin1Char('0'))),
                     qPrintable(lines.at(n - 1)));
        QTEST(lines.last(), "last");
    }

    // The build's database: "bre" finds hundreds of towns, Brest first; the
    // list stops at 20 and counts the others.
    // The offset and the obstacle add their lines after the sun's, before the
    // low-sky warning; the obstacle never changes the exit status.
    void sheetLines_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("lines");
        QTest::newRow("clear tree") << "C" << QStringList{"--obstacle", "10:4"}
                                    << "Obstacle : dégagé : à 10 m, un obstacle peut monter jusqu'à 5.5 m au-dessus "
                                       "du centre de la parabole ; celui-ci (4 m) reste 1.5 m en dessous.\n";
        QTest::newRow("masking roof, comma")
            << "fr_FR" << QStringList{"--obstacle=10:6,2"}
            << "Obstacle : masqué : à 10 m, un obstacle ne doit pas dépasser 5,5 m au-dessus du centre de la "
               "parabole ; celui-ci (6,2 m) le dépasse de 0,7 m.\n";
        QTest::newRow("offset dish")
            << "C" << QStringList{"--offset", "26"}
            << "Face de la parabole : Parabole à décalage (offset) de 26 degrés : sur un support gradué en élévation "
               "du satellite, réglez 31.63 ; un inclinomètre posé sur la face, du bord haut au bord bas, lit 84.37 "
               "degrés par rapport à l'horizontale (face penchée de 5.63 degrés vers l'arrière).\n";
        QTest::newRow("prime focus and obstacle")
            << "C" << QStringList{"--offset", "0", "--obstacle", "2:0.5"}
            << "Face de la parabole : Parabole à foyer centré (décalage 0) : sur un support gradué en élévation du "
               "satellite, réglez 31.63 ; un inclinomètre posé sur la face, du bord haut au bord bas, lit 58.37 "
               "degrés par rapport à l'horizontale (face penchée de 31.63 degrés vers l'arrière).\n"
               "Obstacle : dégagé : à 2 m, un obstacle peut monter jusqu'à 0.86 m au-dessus du centre de la "
               "parabole ; celui-ci (0.5 m) reste 0.36 m en dessous.\n";
        // One degree is singular; a number too small to write is 0, a centred focus.
        QTest::newRow("offset of one degree")
            << "C" << QStringList{"--offset", "1"}
            << "Face de la parabole : Parabole à décalage (offset) de 1 degré : sur un support gradué en élévation "
               "du satellite, réglez 31.63 ; un inclinomètre posé sur la face, du bord haut au bord bas, lit 59.37 "
               "degrés par rapport à l'horizontale (face penchée de 30.63 degrés vers l'arrière).\n";
        QTest::newRow("offset of a denormal")
            << "C" << QStringList{"--offset", "4.94065645841247E-324"}
            << "Face de la parabole : Parabole à foyer centré (décalage 0) : sur un support gradué en élévation du "
               "satellite, réglez 31.63 ; un inclinomètre posé sur la face, du bord haut au bord bas, lit 58.37 "
               "degrés par rapport à l'horizontale (face penchée de 31.63 degrés vers l'arrière).\n";
    }
    void sheetLines()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, options);
        QFETCH(QString, lines);
        QLocale::setDefault(QLocale(locale));
        const bool comma = locale != QLatin1String("C");
        const QStringList place = comma ? QStringList{"48,85", "2,35", "19,2"} : QStringList{"48.85", "2.35", "19.2"};
        const Run plain = run(place);
        const Run r = run(options + place);
        QCOMPARE(r.exit, 0);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, plain.out + lines);
    }

    // --tous: a line naming the columns, then one line a satellite in the
    // database's order, numbers with a period for scripts, the sky's state;
    // each line agrees with the satellite's own run.
    void everySatellite()
    {
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
        const Run r = runOn(m_fixture, {"--tous", "--ville", "75011"});
        QCOMPARE(r.exit, 0);
        QCOMPARE(r.err, QString());
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("# Lieu : Paris (75011)"));
        QCOMPARE(lines.value(1), QStringLiteral("position\tsatellite\tbouquets\tcap_boussole\tazimut_geographique\t"
                                                "elevation\tinclinaison_lnb\tciel"));
        QCOMPARE(lines.size(), 2 + 6);
        QCOMPARE(lines.value(2),
                 QStringLiteral("19.20\tAstra 1N/1P\tTNTSAT, Canal+\t155.97\t158.08\t31.63\t-14.21\tok"));
        QCOMPARE(lines.value(6), QStringLiteral("-5.00\tEutelsat 5 West B\tFransat\t187.62\t189.73\t33.49\t6.38\tok"));
        QVERIFY2(lines.value(7).startsWith(QStringLiteral("160.00\tOptus D1\t\t")), qPrintable(lines.value(7)));
        QVERIFY2(lines.value(7).endsWith(QStringLiteral("\tsous_horizon")), qPrintable(lines.value(7)));

        // Without the model the heading stays empty and the status says why.
        const Run missing = run({"--tous", "48.85", "2.35"}, m_dir.filePath(QStringLiteral("nowhere")), m_fixture);
        QCOMPARE(missing.exit, 4);
        QVERIFY(
            missing.out.contains(QStringLiteral("19.20\tAstra 1N/1P\tTNTSAT, Canal+\t\t158.08\t31.63\t-14.21\tok\n")));
        QVERIFY(!missing.err.isEmpty());
        // The fixed correction stands in for it.
        const Run fixed = runOn(m_fixture, {"--tous", "--correction-fixe", "48.85", "2.35"});
        QCOMPARE(fixed.exit, 0);
        QVERIFY(fixed.out.contains(QStringLiteral("19.20\tAstra 1N/1P\tTNTSAT, Canal+\t160.67\t158.08\t")));
    }

    void builtDatabaseChoices()
    {
        const Run r = runOn(QStringLiteral(VISTAREL_DB), {"--ville", "bre", "19.2"});
        QCOMPARE(r.exit, 2);
        QCOMPARE(r.out, QString());
        const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 22);
        const QRegularExpressionMatch found =
            QRegularExpression(QStringLiteral("^« bre » désigne (\\d+) communes ; précisez le nom ou donnez le code "
                                              "postal :$"))
                .match(lines.first());
        QVERIFY2(found.hasMatch(), qPrintable(lines.first()));
        QCOMPARE(lines.at(1), QStringLiteral("  Brest (29200), département 29"));
        for (int i = 1; i <= 20; ++i)
            QVERIFY2(QRegularExpression(QStringLiteral("^  \\S.* \\(\\d{5}\\), département (\\d\\d|2A|2B)$"))
                         .match(lines.at(i))
                         .hasMatch(),
                     qPrintable(lines.at(i)));
        QCOMPARE(lines.last(), QStringLiteral("  … et %1 autres").arg(found.captured(1).toInt() - 20));
    }

    // Where more than one place or satellite can be meant, on the data the
    // build ships: status 2 and the candidates, the likeliest first.
    void builtDatabaseQuestions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("first"); // the first lines on the error output
        QTest::newRow("Boulogne") << QStringList{"--ville", "Boulogne", "19.2"}
                                  << QStringList{"  Boulogne-Billancourt (92100), département 92",
                                                 "  Boulogne-sur-Mer (62200), département 62"};
        QTest::newRow("Charleville") << QStringList{"--ville", "Charleville", "19.2"}
                                     << QStringList{"  Charleville-Mézières (08000), département 08",
                                                    "  Charleville (51120), département 51"};
        QTest::newRow("Saint-Denis") << QStringList{"--ville", "Saint-Denis", "19.2"}
                                     << QStringList{"  Saint-Denis (93200), département 93"};
        QTest::newRow("a CEDEX code of Paris")
            << QStringList{"--ville", "75700", "19.2"}
            << QStringList{"75700 n'est pas le code d'une commune : code CEDEX ? communes du 75",
                           "  Paris (75001), département 75"};
        QTest::newRow("sky") << QStringList{"48.85", "2.35", "--satellite", "sky"}
                             << QStringList{"  Astra 2E/2F/2G (28.2° Est)",
                                            "  Astra 1N/1P — TNTSAT, Canal+ (19.2° Est)",
                                            "  Hot Bird 13F/13G (13° Est)"};
        // A sign and a side that disagree: neither side, nor Intelsat 35e by its name.
        for (const char* typed : {"-5 E", "-5e", "+5 ouest"})
            QTest::newRow(typed) << QStringList{"48.85", "2.35", "--satellite", typed}
                                 << QStringList{QString("« %1 » se contredit : « 5 ouest » ou « 5 est » ?").arg(typed)};
        QTest::newRow("decimals") << QStringList{"48.85", "2.35", "--satellite", "-19,2 E"}
                                  << QStringList{"« -19,2 E » se contredit : « 19,2 ouest » ou « 19,2 est » ?"};
    }
    void builtDatabaseQuestions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, first);
        const Run r = runOn(QStringLiteral(VISTAREL_DB), arguments);
        QCOMPARE(r.exit, 2);
        QCOMPARE(r.out, QString());
        QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.value(0).contains(QStringLiteral(" désigne ")))
            lines.removeFirst(); // "« Boulogne » désigne 16 communes ; ..."
        QCOMPARE(lines.mid(0, first.size()), first);
    }

    // The database is opened for --ville and --satellite only, and never
    // written: missing, not a database, not ours or damaged, it gives status 7
    // and one line naming the file; the folder stays as it was.
    void database_data()
    {
        QTest::addColumn<QString>("file");           // "none", "folder", "empty", "text" or "sql"
        QTest::addColumn<QStringList>("statements"); // of "sql"
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("why"); // part of the message after the file's name
        const QStringList town{"--ville", "brest", "19.2"};
        const QStringList satellite{"48.85", "2.35", "--satellite", "fransat"};
        const QString missing = QStringLiteral("le fichier est introuvable.");
        const QString notDatabase = QStringLiteral("ce fichier n'est pas une base de données");
        QTest::newRow("no file, --ville") << "none" << QStringList{} << town << 7 << missing;
        QTest::newRow("no file, --satellite") << "none" << QStringList{} << satellite << 7 << missing;
        QTest::newRow("no file, numbers alone")
            << "none" << QStringList{} << QStringList{"48.85", "2.35", "19.2"} << 0 << "";
        QTest::newRow("a folder") << "folder" << QStringList{} << town << 7 << "le fichier ne peut pas être lu.";
        QTest::newRow("text file, --ville") << "text" << QStringList{} << town << 7 << notDatabase;
        QTest::newRow("text file, --satellite") << "text" << QStringList{} << satellite << 7 << notDatabase;
        QTest::newRow("empty file") << "empty" << QStringList{} << satellite << 7 << "la table « Champ » manque.";
        QTest::newRow("another database")
            << "sql" << QStringList{"CREATE TABLE Villes (Nom TEXT)"} << town << 7 << "la table « Champ » manque.";
        QTest::newRow("a position that is no number")
            << "sql" << CitiesDbSchema + QStringList{"INSERT INTO Sat VALUES ('Eutelsat 5 West B — Fransat', 'cinq')"}
            << satellite << 7 << "(« cinq ») n'est pas un nombre de degrés";
        QTest::newRow("a latitude beyond 90")
            << "sql"
            << CitiesDbSchema + QStringList{"INSERT INTO Champ VALUES ('29', 'Brest', '29200', 95, -4.49, '29019', 0)"}
            << town << 7 << "« Latitu » de la table « Champ » de la ville « Brest »";
        // Escapes in the file's texts are written out, never sent to the
        // terminal: here in a schema that SQLite quotes.
        QTest::newRow("escapes in the schema")
            << "sql"
            << CitiesDbSchema +
                   QStringList{"PRAGMA writable_schema = ON",
                               "UPDATE sqlite_master SET sql = 'CREATE TABLE Sat (\x1b]0;titre\x07\x1b[2J' "
                               "WHERE name = 'Sat'"}
            << satellite << 7 << "Détail technique : malformed database schema (Sat)";
        QTest::newRow("ours, found") << "sql" << CitiesDbSchema + FixtureRows
                                     << QStringList{"--ville", "brest", "--satellite", "fransat"} << 0 << "";
        QTest::newRow("ours, several found")
            << "sql" << CitiesDbSchema + FixtureRows << QStringList{"--ville", "bre", "19.2"} << 2 << "";
    }
    void database()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, statements);
        QFETCH(QStringList, arguments);
        QFETCH(int, exit);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Villes.mdb"));
        QFile bytes(path);
        if (file == "folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Villes.mdb")));
        else if (file == "empty")
            QVERIFY(bytes.open(QIODevice::WriteOnly));
        else if (file == "text")
            QVERIFY(bytes.open(QIODevice::WriteOnly) &&
                    bytes.write("Ville;Latitude;Longitude\nBrest;48,39;-4,49\n") > 0);
        else if (file == "sql")
            makeFixtureDb(path, statements);
        bytes.close();
        const QMap<QString, QByteArray> before = folderContents(dir.path());

        const Run r = runOn(path, arguments);
        QCOMPARE(r.exit, exit);
        QCOMPARE(folderContents(dir.path()), before);
        if (exit == 0)
            QCOMPARE(r.err, QString());
        if (exit != 7)
            return;
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith(QStringLiteral("Base de données « %1 » : ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(why), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1); // and no other control character
        QVERIFY2(std::none_of(r.err.cbegin(), r.err.cend(), [](QChar c) { return c < ' ' && c != '\n'; }),
                 qPrintable(r.err));
    }

    void helpAndVersion()
    {
        const Run help = run({"--help"});
        QCOMPARE(help.exit, 0);
        QVERIFY(help.out.startsWith(QStringLiteral(
            "Utilisation : vistarel-calc [--date AAAA-MM-JJ] [--correction-fixe] LATITUDE LONGITUDE SATELLITE")));
        for (const char* line :
             {"  3  le satellite n'est pas au-dessus de l'horizon", "  --correction-fixe  ",
              "  4  le modèle magnétique WMM2025 est absent",
              "  --ville LIEU       le lieu par son nom ou son code postal",
              "  --satellite NOM    le satellite par son nom", "  7  --ville, --satellite, --tous ou --fiche : la base",
              "  --obstacle DISTANCE:HAUTEUR\n", "  --offset DEGRÉS    le décalage (offset)", "  --fiche FICHIER.pdf\n",
              "  --tous             à la place des lignes habituelles"})
            QVERIFY2(help.out.contains(QString::fromUtf8(line)), line);
        QCOMPARE(run({"--version"}).out, QStringLiteral("vistarel-calc " VISTAREL_VERSION_TEXT "\n"));
    }

    // The built program: exit statuses, streams, and the locale taken from the
    // environment (LC_ALL, then LC_NUMERIC, then LANG).
    void program_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("C locale") << QStringList{"LC_ALL=C"} << QStringList{"48.85", "2.35", "19.2"} << 0
                                  << "Distance Terre-Satellite : 38467.78 Km";
        QTest::newRow("LC_ALL French") << QStringList{"LC_ALL=fr_FR.UTF-8"} << QStringList{"48,85", "2,35", "19,2"} << 0
                                       << "Distance Terre-Satellite : 38467,78 Km";
        QTest::newRow("LC_ALL French, periods")
            << QStringList{"LC_ALL=fr_FR.UTF-8"} << QStringList{"48.85", "2.35", "19.2"} << 0
            << "Distance Terre-Satellite : 38467,78 Km";
        QTest::newRow("LC_NUMERIC before LANG")
            << QStringList{"LC_NUMERIC=fr_FR.UTF-8", "LANG=en_US.UTF-8"} << QStringList{"48,85", "2,35", "19,2"} << 0
            << "Distance Terre-Satellite : 38467,78 Km";
        QTest::newRow("LC_ALL before LC_NUMERIC")
            << QStringList{"LC_ALL=en_US.UTF-8", "LC_NUMERIC=fr_FR.UTF-8"} << QStringList{"48.85", "2.35", "19.2"} << 0
            << "Distance Terre-Satellite : 38467.78 Km";
        QTest::newRow("bad argument")
            << QStringList{"LC_ALL=C"} << QStringList{"48.85", "x", "19.2"} << 2
            << "La longitude « x » n'est pas un nombre : écrivez-la en degrés décimaux, par exemple 2.35.";
        QTest::newRow("low in the sky, status 0") << QStringList{"LC_ALL=C"} << QStringList{"48.39", "-4.49", "57"} << 0
                                                  << "Distance Terre-Satellite : 40595.79 Km";
        QTest::newRow("calculation error")
            << QStringList{"LC_ALL=C"} << QStringList{"0", "5", "5"} << 1
            << "Calcul impossible : le satellite est à la verticale de ce lieu (élévation de 90 degrés). La parabole "
               "viserait droit vers le haut, une direction qui n'a pas d'azimut.";
        QTest::newRow("below the horizon") << QStringList{"LC_ALL=C"} << QStringList{"48.85", "2.35", "-180"} << 3
                                           << "Ce satellite est sous l'horizon : il ne peut pas être reçu depuis ce "
                                              "lieu (élévation de -47.03 degrés).";
        // --ville and --satellite read the database beside the program.
        QTest::newRow("named town and satellite")
            << QStringList{"LC_ALL=C"} << QStringList{"--ville", "st etienne", "--satellite", "tntsat"} << 0
            << "Lieu : Saint-Étienne (42000)";
        QTest::newRow("named satellite, French")
            << QStringList{"LC_ALL=fr_FR.UTF-8"} << QStringList{"48,85", "2,35", "--satellite", "19,2"} << 0
            << "Satellite : Astra 1N/1P — TNTSAT, Canal+ (19,2° Est)";
        QTest::newRow("no such town") << QStringList{"LC_ALL=C"} << QStringList{"--ville", "xyzzy", "19.2"} << 2
                                      << "Aucune commune ne correspond à « xyzzy » : écrivez son nom (« st etienne », "
                                         "« Saint-Étienne »), son code postal (« 29200 ») ou ses coordonnées "
                                         "(« 48.8566, 2.3522 »).";
    }
    void program()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, firstLine);
#ifdef Q_OS_WIN
        if (!environment.filter("fr_FR").isEmpty())
            QSKIP("Windows takes the number format from its regional settings, not from the environment");
#endif
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
            env.remove(QString::fromLatin1(name));
        for (const QString& assignment : environment)
            env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VISTAREL_CALC_PATH), arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        const QByteArray stream = status == 0 ? process.readAllStandardOutput() : process.readAllStandardError();
        QCOMPARE(QString::fromUtf8(stream).section(QLatin1Char('\n'), 0, 0), firstLine);
        if (status != 0)
            QVERIFY(process.readAllStandardOutput().isEmpty());
    }

    // --fiche writes one A4 page with no display at all, beside the usual
    // lines; a file that cannot be written is said, exit 5, and nothing is
    // left behind; an earlier file of that name stays as it was then.
    void programSheet()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        const auto runSheet = [&](const QString& path) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(VISTAREL_CALC_PATH),
                          {"--ville", "brest", "--satellite", "fransat", "--obstacle", "10:4", "--fiche", path});
            process.waitForFinished(20000);
            return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
        };
        const QString path = dir.filePath(QStringLiteral("Vistarel-Brest-5W.pdf"));
        const auto [status, err] = runSheet(path);
        QVERIFY2(status == 0, qPrintable(err));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdf.count("/Type /Pages"), 1);
        QVERIFY(pdf.contains("/Count 1"));
        QVERIFY(pdf.contains("/MediaBox [0 0 595"));
        file.close();

        const QString missing = dir.filePath(QStringLiteral("no-such-folder/fiche.pdf"));
        const auto [failed, message] = runSheet(missing);
        QCOMPARE(failed, int(5));
        QVERIFY2(message.startsWith(QStringLiteral("La fiche n'a pas pu être enregistrée dans « ")),
                 qPrintable(message));
        QVERIFY(!QFile::exists(missing));

        // A folder in the way of the file: the write fails, the folder and
        // what it holds stay.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("taken.pdf/inside")));
        const auto [blocked, why] = runSheet(dir.filePath(QStringLiteral("taken.pdf")));
        QCOMPARE(blocked, int(5));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.pdf/inside"))).isDir());
    }

    // The built program's output and arguments as the shell gives them: a
    // write that fails is an error (status 5, said on standard error), bytes
    // that are not UTF-8 are shown escaped.
    void programShell_data()
    {
        QTest::addColumn<QString>("command"); // "$0" is the calculator
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        const QString results = QStringLiteral("\"$0\" 48.85 2.35 19.2");
        QTest::newRow("results to a full disk") << results + " >/dev/full" << 5
                                                << "vistarel-calc : les résultats n'ont pas pu être écrits sur la "
                                                   "sortie standard (plus de place sur le disque).";
        QTest::newRow("help to a full disk") << "\"$0\" --help >/dev/full" << 5
                                             << "vistarel-calc : les résultats n'ont pas pu être écrits sur la "
                                                "sortie standard (plus de place sur le disque).";
        QTest::newRow("standard output closed")
            << results + " >&-" << 5
            << "vistarel-calc : les résultats n'ont pas pu être écrits sur la sortie standard (la sortie standard est "
               "fermée ou n'accepte pas l'écriture).";
        QTest::newRow("results to /dev/null") << results + " >/dev/null" << 0 << "";
        QTest::newRow("refusal to a full disk, said on standard error")
            << "\"$0\" x 2 3 >/dev/full" << 2
            << "La latitude « x » n'est pas un nombre : écrivez-la en degrés décimaux, par exemple 48.85.";
        QTest::newRow("bytes that are not UTF-8") << "\"$0\" \"$(printf 'a\\377\\302')\" 2 3" << 2
                                                  << "La latitude « a\\xFF\\xC2 » n'est pas un nombre : écrivez-la "
                                                     "en degrés décimaux, par exemple 48.85.";
    }
    void programShell()
    {
#ifdef Q_OS_WIN
        QSKIP("a POSIX shell and /dev/full are needed");
#endif
        QFETCH(QString, command);
        QFETCH(int, status);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("/bin/sh"), {"-c", command, QStringLiteral(VISTAREL_CALC_PATH)});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        QTEST(QString::fromUtf8(process.readAllStandardError()).trimmed(), "err");
    }

    // The last guard: whatever escapes the calculator is told in one French
    // line, with status 6 and no other.
    void lastGuard_data()
    {
        QTest::addColumn<int>("thrown"); // 0: nothing
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("err");
        const QString prefix = QStringLiteral("vistarel-calc : erreur inattendue, le programme s'arrête");
        QTest::newRow("nothing thrown") << 0 << 3 << "";
        QTest::newRow("the program's error") << 1 << 6 << prefix + " : Valeur \\e[2J.\n";
        QTest::newRow("out of memory") << 2 << 6 << prefix + " : mémoire insuffisante.\n";
        QTest::newRow("a library's error") << 3 << 6 << prefix + " (Bad thing).\n";
        QTest::newRow("anything else") << 4 << 6 << prefix + ".\n";
    }
    void lastGuard()
    {
        QFETCH(int, thrown);
        std::FILE* err = std::tmpfile();
        QVERIFY(err);
        const int exit = runWithLastGuard(
            QStringLiteral("vistarel-calc"),
            [thrown]() -> int {
                switch (thrown) {
                case 1:
                    throw VistarelError(QStringLiteral("Valeur \x1b[2J."));
                case 2:
                    throw std::bad_alloc();
                case 3:
                    throw std::runtime_error("Bad thing");
                case 4:
                    throw 42;
                }
                return 3;
            },
            err, 6);
        QTEST(exit, "exit");
        std::rewind(err);
        QByteArray written(1024, '\0');
        written.resize(qsizetype(std::fread(written.data(), 1, written.size(), err)));
        std::fclose(err);
        QTEST(QString::fromUtf8(written), "err");
    }

    // The built program finds the model's files in magnetic/ beside it.
    void programFindsItsModel()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VISTAREL_CALC_PATH), {"--date", "2026-12-12", "48.85", "2.35", "19.2"});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(2, 1), QStringList{"Azimut Magnétique Vistarel : 155.97 Degrés"});
        QCOMPARE(lines.mid(5),
                 (QStringList{"Déclinaison magnétique : 2.11 Degrés",
                              "Soleil dans l'axe : 11:12 (soleil à 15.2 degrés au-dessus de l'horizon)", ""}));
        QCOMPARE(process.readAllStandardError(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(tst_CalcCommand)
#include "tst_calccommand.moc"
