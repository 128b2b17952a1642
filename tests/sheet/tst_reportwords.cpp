#include "MagneticDeclination.h"
#include "NumberText.h"
#include "PointingReport.h"
#include "ReportWords.h"
#include "SunInAxis.h"
#include "VistarelError.h"

#include <QDate>
#include <QLocale>
#include <QTest>
#include <QTime>

// The French words about a result, in the user's number format (French here):
// each sentence on both sides of its sign and at its edges, where rounding to
// the hundredth shown changes the words.
class tst_ReportWords : public QObject {
    Q_OBJECT

    // The result window's sun sentence for a place, a direction and a day, as
    // the window makes it: the search's problem said when it fails.
    static QString sunSentenceFor(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date)
    {
        try {
            return sunInAxisSentence(date, sunInAxisReport(latitudeDeg, longitudeDeg, azimuthDeg, date), {});
        } catch (const VistarelError& e) {
            return sunInAxisSentence(date, std::nullopt, e.message());
        }
    }

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The way to turn the LNB follows the sign of the skew as shown: a skew
    // that rounds to 0 keeps it upright; "degré" below 2 degrees.
    void lnbSkewSentence_data()
    {
        QTest::addColumn<double>("skew");
        QTest::addColumn<QString>("sentence");
        const QString clockwise = "à tourner dans le sens des aiguilles d'une montre, vu de derrière la parabole.";
        const QString anticlockwise =
            "à tourner dans le sens inverse des aiguilles d'une montre, vu de derrière la parabole.";
        const QString upright = "Inclinaison de la tête LNB : 0 degré, la tête reste droite.";
        QTest::newRow("Paris to 19.2E: anticlockwise")
            << -14.21 << "Inclinaison de la tête LNB : 14,21 degrés, " + anticlockwise;
        QTest::newRow("Paris to 5W: clockwise") << 6.38 << "Inclinaison de la tête LNB : 6,38 degrés, " + clockwise;
        QTest::newRow("0: upright") << 0.0 << upright;
        QTest::newRow("-0.004 shows as 0: upright") << -0.004 << upright;
        QTest::newRow("0.004 shows as 0: upright") << 0.004 << upright;
        QTest::newRow("0.006 shows as 0.01") << 0.006 << "Inclinaison de la tête LNB : 0,01 degré, " + clockwise;
        QTest::newRow("-1.99: one degree's word")
            << -1.99 << "Inclinaison de la tête LNB : 1,99 degré, " + anticlockwise;
        QTest::newRow("2: two degrees' word") << 2.0 << "Inclinaison de la tête LNB : 2 degrés, " + clockwise;
        QTest::newRow("90, equator, satellite west") << 90.0 << "Inclinaison de la tête LNB : 90 degrés, " + clockwise;
        QTest::newRow("-90, equator, satellite east")
            << -90.0 << "Inclinaison de la tête LNB : 90 degrés, " + anticlockwise;
    }
    void lnbSkewSentence()
    {
        QFETCH(double, skew);
        QTEST(::lnbSkewSentence(skew), "sentence");
    }

    // Clear when the obstacle's top is at the clear height itself; a
    // centimetre higher masks the satellite, a centimetre lower leaves a
    // centimetre to spare. At 1 degree even an obstacle level with the dish's
    // lower rim is in the way: the clear height is negative.
    void obstacleSentence_data()
    {
        QTest::addColumn<double>("elevation");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("sentence");
        const double edgeM = clearHeightM(31.63, 10); // 5.50 m
        QTest::newRow("at the clear height")
            << 31.63 << 10.0 << edgeM
            << "dégagé : à 10 m, un obstacle peut monter jusqu'à 5,5 m au-dessus du centre de la parabole ; "
               "celui-ci (5,5 m) reste 0 m en dessous.";
        QTest::newRow("1 cm above it")
            << 31.63 << 10.0 << edgeM + 0.01
            << "masqué : à 10 m, un obstacle ne doit pas dépasser 5,5 m au-dessus du centre de la parabole ; "
               "celui-ci (5,51 m) le dépasse de 0,01 m.";
        QTest::newRow("1 cm below it")
            << 31.63 << 10.0 << edgeM - 0.01
            << "dégagé : à 10 m, un obstacle peut monter jusqu'à 5,5 m au-dessus du centre de la parabole ; "
               "celui-ci (5,49 m) reste 0,01 m en dessous.";
        QTest::newRow("1 degree, level with the rim")
            << 1.0 << 2.0 << -DishRadiusM
            << "masqué : à 2 m, un obstacle ne doit pas dépasser -0,32 m au-dessus du centre de la parabole ; "
               "celui-ci (-0,3 m) le dépasse de 0,02 m.";
    }
    void obstacleSentence()
    {
        QFETCH(double, elevation);
        QFETCH(double, distance);
        QFETCH(double, height);
        const ObstacleCheck check = checkObstacle(elevation, {distance, height});
        QTEST(::obstacleSentence(check), "sentence");
    }

    // The face leans back, forward or not at all; a prime-focus dish is named
    // so; "degré" below 2 degrees.
    void dishFaceSentence_data()
    {
        QTest::addColumn<double>("elevation");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QString>("sentence");
        const QString mount = " : sur un support gradué en élévation du satellite, réglez %1 ; un inclinomètre posé "
                              "sur la face, du bord haut au bord bas, lit %2 par rapport à l'horizontale (%3).";
        QTest::newRow("offset 26, leans back")
            << 31.63 << 26.0
            << "Parabole à décalage (offset) de 26 degrés" +
                   mount.arg("31,63", "84,37 degrés", "face penchée de 5,63 degrés vers l'arrière");
        QTest::newRow("prime focus") << 31.63 << 0.0
                                     << "Parabole à foyer centré (décalage 0)" +
                                            mount.arg("31,63", "58,37 degrés",
                                                      "face penchée de 31,63 degrés vers l'arrière");
        QTest::newRow("offset 1.5, one degree's word")
            << 31.63 << 1.5
            << "Parabole à décalage (offset) de 1,5 degré" +
                   mount.arg("31,63", "59,87 degrés", "face penchée de 30,13 degrés vers l'arrière");
        QTest::newRow("low satellite, leans forward")
            << 15.0 << 26.0
            << "Parabole à décalage (offset) de 26 degrés" +
                   mount.arg("15", "79 degrés", "face penchée de 11 degrés vers l'avant");
        QTest::newRow("elevation equal to the offset, upright")
            << 26.0 << 26.0
            << "Parabole à décalage (offset) de 26 degrés" + mount.arg("26", "90 degrés", "face verticale");
    }
    void dishFaceSentence()
    {
        QFETCH(double, elevation);
        QFETCH(double, offset);
        QTEST(::dishFaceSentence(dishFace(elevation, offset), elevation), "sentence");
    }

    // The low-sky warning: above the horizon and below 10 degrees, each edge
    // at its value and one hundredth (the results' last digit) either side;
    // at or below the horizon the satellite is said to be under it instead.
    void lowSkyWarning_data()
    {
        QTest::addColumn<double>("elevation");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QString>("unit"); // one degree, two degrees
        QTest::newRow("-0.01") << -0.01 << false << "";
        QTest::newRow("0, on the horizon") << 0.0 << false << "";
        QTest::newRow("0.01") << 0.01 << true << "degré";
        QTest::newRow("1.99") << 1.99 << true << "degré";
        QTest::newRow("2") << 2.0 << true << "degrés";
        QTest::newRow("9.99") << 9.99 << true << "degrés";
        QTest::newRow("10") << 10.0 << false << "";
        QTest::newRow("10.01") << 10.01 << false << "";
    }
    void lowSkyWarning()
    {
        QFETCH(double, elevation);
        QFETCH(bool, warned);
        QFETCH(QString, unit);
        const QString text = numberToText(elevation);
        const std::optional<QString> warning = lowElevationWarning(elevation);
        QCOMPARE(warning.has_value(), warned);
        if (warned)
            QVERIFY2(warning->startsWith(QStringLiteral("Attention : élévation faible (%1 %2).").arg(text, unit)),
                     qPrintable(*warning));
    }
    void belowHorizon_data()
    {
        QTest::addColumn<double>("elevation");
        QTest::addColumn<QString>("shown");
        QTest::newRow("on the horizon") << 0.0 << "0";
        QTest::newRow("a hundredth under it") << -0.01 << "-0,01";
        QTest::newRow("the far side of the sky") << -45.5 << "-45,5";
    }
    void belowHorizon()
    {
        QFETCH(double, elevation);
        QFETCH(QString, shown);
        QCOMPARE(belowHorizonMessage(elevation),
                 "Ce satellite est sous l'horizon : il ne peut pas être reçu depuis ce lieu (élévation de " + shown +
                     " degrés).");
    }

    // The declination's side follows its sign as shown; without the model the
    // tooltip says the box holds the geographic azimuth.
    void headingToolTip_data()
    {
        QTest::addColumn<bool>("modelMissing");
        QTest::addColumn<double>("declination");
        QTest::addColumn<QString>("expected");
        const QString azimuth = "Azimut géographique (par rapport au nord vrai) : 158,08 degrés\n";
        QTest::newRow("east")
            << false << 2.114
            << azimuth + "Déclinaison magnétique le 12/12/2026 : 2,11 degrés Est (modèle WMM2025), déjà retranchée "
                         "de l'azimut à lire sur la boussole";
        QTest::newRow("west, one degree's word")
            << false << -1.234
            << azimuth + "Déclinaison magnétique le 12/12/2026 : 1,23 degré Ouest (modèle WMM2025), déjà retranchée "
                         "de l'azimut à lire sur la boussole";
        QTest::newRow("model missing")
            << true << 0.0
            << azimuth + "Modèle magnétique WMM2025 absent : la case donne l'azimut géographique, pas celui d'une "
                         "boussole.";
    }
    void headingToolTip()
    {
        QFETCH(bool, modelMissing);
        QFETCH(double, declination);
        Declination d;
        d.status = modelMissing ? Declination::Status::ModelMissing : Declination::Status::Ok;
        d.deg = declination;
        d.date = QDate(2026, 12, 12);
        QTEST(::headingToolTip(158.082210431292, d, {}), "expected");
    }

    // The model's declination of the day, inside and after its period (the
    // warning of an extrapolated model), and the sun's sentence after it.
    void headingToolTipFromModel_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("within the period")
            << QDate(2026, 12, 12)
            << "Azimut géographique (par rapport au nord vrai) : 158,08 degrés\n"
               "Déclinaison magnétique le 12/12/2026 : 2,11 degrés Est (modèle WMM2025), déjà retranchée de "
               "l'azimut à lire sur la boussole\n"
               "Soleil";
        QTest::newRow("after the period")
            << QDate(2031, 1, 1)
            << "Azimut géographique (par rapport au nord vrai) : 158,08 degrés\n"
               "Déclinaison magnétique le 01/01/2031 : 2,72 degrés Est (modèle WMM2025), déjà retranchée de "
               "l'azimut à lire sur la boussole\n"
               "Attention : le 01/01/2031 est hors de la période du modèle WMM2025 (2025 à 2029), la "
               "déclinaison est extrapolée et peut être moins juste.\n"
               "Soleil";
    }
    void headingToolTipFromModel()
    {
        QFETCH(QDate, date);
        MagneticModelOnce model(QStringLiteral(VISTAREL_MAGNETIC_DIR));
        QTEST(::headingToolTip(158.082210431292, declinationAt(model, 48.85, 2.35, date), QStringLiteral("Soleil")),
              "expected");
    }

    // The sentence of the result window's tooltip: a usable time; none that
    // day, with the nearest usable days; a passage too low to use; a search
    // that failed.
    void sunSentence()
    {
        QCOMPARE(sunSentenceFor(48.85, 2.35, 158.08, QDate(2026, 12, 12)),
                 QStringLiteral("Soleil dans l'axe le 12/12/2026 (heure légale) : 11:12 (soleil à 15,2 degrés "
                                "au-dessus de l'horizon). La parabole regarde alors droit vers le soleil, et l'ombre "
                                "d'un bâton vertical pointe à l'opposé."));
        QCOMPARE(sunSentenceFor(48.39, -4.49, 112.1, QDate(2026, 12, 15)),
                 QStringLiteral("Soleil dans l'axe le 15/12/2026 (heure légale) : aucun ce jour-là ; dates utiles les "
                                "plus proches : le 20/10/2026 à 09:24 (soleil à 5,3 degrés) et le 22/02/2027 à 08:53 "
                                "(soleil à 5,5 degrés)."));
        const QString low = sunSentenceFor(48.39, -4.49, 112.1, QDate(2026, 11, 1));
        QVERIFY2(low.contains(QStringLiteral("soleil trop bas")), qPrintable(low));
        // A date that is none is said, not searched.
        QVERIFY(sunSentenceFor(48.85, 2.35, 158.08, QDate()).startsWith("Soleil dans l'axe : heure inconnue."));
    }
    void sunTime()
    {
        QCOMPARE(sunInAxisText(std::nullopt), QStringLiteral("aucun ce jour-là"));
        QCOMPARE(sunInAxisText(QTime(9, 5)), QStringLiteral("09:05"));
    }
};

QTEST_GUILESS_MAIN(tst_ReportWords)
#include "tst_reportwords.moc"
