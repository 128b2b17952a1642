#include "CalcCommand.h"
#include "Module1.h"

#include <QLocale>
#include <QProcess>
#include <QTest>
#include <QTextStream>

class tst_CalcCommand : public QObject {
    Q_OBJECT

private:
    struct Run {
        CalcExit exit;
        QString out;
        QString err;
    };
    static Run run(const QStringList& arguments)
    {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const CalcExit exit = runCalcCommand(arguments, outStream, errStream);
        return {exit, out, err};
    }

private slots:
    void init() { resetModule1(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void results_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Paris to Astra 19.2E") << "C" << QStringList{"48.85", "2.35", "19.2"}
                                              << "Distance Terre-Satellite : 38467.78 Km\n"
                                                 "Elevation Vistarel : 31.63 Degrés\n"
                                                 "Azimut Magnétique Vistarel : 160.67 Degrés\n"
                                                 "Azimut géographique : 158.08 Degrés\n"
                                                 "Inclinaison LNB : -14.21 Degrés\n";
        QTest::newRow("Paris, comma") << "fr_FR" << QStringList{"48,85", "2,35", "19,2"}
                                      << "Distance Terre-Satellite : 38467,78 Km\n"
                                         "Elevation Vistarel : 31,63 Degrés\n"
                                         "Azimut Magnétique Vistarel : 160,53 Degrés\n"
                                         "Azimut géographique : 158,08 Degrés\n"
                                         "Inclinaison LNB : -14,21 Degrés\n";
        QTest::newRow("Paris to 5W, skew clockwise") << "C" << QStringList{"48.85", "2.35", "-5"}
                                                     << "Distance Terre-Satellite : 38307.74 Km\n"
                                                        "Elevation Vistarel : 33.49 Degrés\n"
                                                        "Azimut Magnétique Vistarel : 192.32 Degrés\n"
                                                        "Azimut géographique : 189.73 Degrés\n"
                                                        "Inclinaison LNB : 6.38 Degrés\n";
        // The coordinates are rounded to 2 decimals like the main window's.
        QTest::newRow("coordinates rounded") << "C" << QStringList{"48.8512", "2.3489", "19.2"}
                                             << "Distance Terre-Satellite : 38467.78 Km\n"
                                                "Elevation Vistarel : 31.63 Degrés\n"
                                                "Azimut Magnétique Vistarel : 160.67 Degrés\n"
                                                "Azimut géographique : 158.08 Degrés\n"
                                                "Inclinaison LNB : -14.21 Degrés\n";
        QTest::newRow("due south") << "C" << QStringList{"46.5", "5", "5"}
                                   << "Distance Terre-Satellite : 38056.1 Km\n"
                                      "Elevation Vistarel : 36.52 Degrés\n"
                                      "Azimut Magnétique Vistarel : 183.65 Degrés\n"
                                      "Azimut géographique : 180 Degrés\n"
                                      "Inclinaison LNB : 0 Degrés\n";
    }
    void results()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, arguments);
        QLocale::setDefault(QLocale(locale));
        const Run r = run(arguments);
        QCOMPARE(r.exit, CalcExit::Ok);
        QTEST(r.out, "expected");
        QCOMPARE(r.err, QString());
    }

    void refused_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CalcExit>("exit");
        QTest::addColumn<QString>("message"); // part of the French message
        QTest::newRow("nothing") << "C" << QStringList{} << CalcExit::BadArguments << "Il manque la latitude";
        QTest::newRow("missing satellite")
            << "C" << QStringList{"48.85", "2.35"} << CalcExit::BadArguments << "Il manque la position du satellite";
        QTest::newRow("extra") << "C" << QStringList{"48.85", "2.35", "19.2", "7"} << CalcExit::BadArguments
                               << "Argument en trop : « 7 »";
        QTest::newRow("latitude not a number") << "C" << QStringList{"Paris", "2.35", "19.2"} << CalcExit::BadArguments
                                               << "La latitude « Paris » n'est pas un nombre";
        QTest::newRow("period in a comma locale")
            << "fr_FR" << QStringList{"48.85", "2,35", "19,2"} << CalcExit::BadArguments << "La latitude « 48.85 »";
        QTest::newRow("satellite not a number") << "C" << QStringList{"48.85", "2.35", "19,2"} << CalcExit::BadArguments
                                                << "La position du satellite « 19,2 »";
        QTest::newRow("latitude beyond 90")
            << "C" << QStringList{"90.01", "2.35", "19.2"} << CalcExit::BadArguments << "entre -90 et 90";
        QTest::newRow("longitude beyond -180")
            << "C" << QStringList{"48.85", "-180.5", "19.2"} << CalcExit::BadArguments << "La longitude « -180.5 »";
        QTest::newRow("satellite beyond 180")
            << "C" << QStringList{"48.85", "2.35", "181"} << CalcExit::BadArguments << "entre -180 et 180";
        QTest::newRow("station under the satellite")
            << "C" << QStringList{"0", "5", "5"} << CalcExit::CalculationFailed << "division par zéro";
    }
    void refused()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, arguments);
        QFETCH(CalcExit, exit);
        QFETCH(QString, message);
        QLocale::setDefault(QLocale(locale));
        const Run r = run(arguments);
        QCOMPARE(r.exit, exit);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    void ends()
    {
        QCOMPARE(run({"48.85", "2.35", "90"}).exit, CalcExit::Ok);
        QCOMPARE(run({"-90", "-180", "-180"}).exit, CalcExit::Ok);
        QCOMPARE(run({"48.85", "180", "-180"}).exit, CalcExit::Ok);
    }

    void helpAndVersion()
    {
        const Run help = run({"--help"});
        QCOMPARE(help.exit, CalcExit::Ok);
        QVERIFY(help.out.startsWith(QStringLiteral("Utilisation : vistarel-calc LATITUDE LONGITUDE SATELLITE")));
        QCOMPARE(run({"--version"}).out, QStringLiteral("vistarel-calc 3.0.0\n"));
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
        QTest::newRow("LC_NUMERIC before LANG")
            << QStringList{"LC_NUMERIC=fr_FR.UTF-8", "LANG=en_US.UTF-8"} << QStringList{"48,85", "2,35", "19,2"} << 0
            << "Distance Terre-Satellite : 38467,78 Km";
        QTest::newRow("LC_ALL before LC_NUMERIC")
            << QStringList{"LC_ALL=en_US.UTF-8", "LC_NUMERIC=fr_FR.UTF-8"} << QStringList{"48.85", "2.35", "19.2"} << 0
            << "Distance Terre-Satellite : 38467.78 Km";
        QTest::newRow("bad argument") << QStringList{"LC_ALL=C"} << QStringList{"48.85", "x", "19.2"} << 2
                                      << "La longitude « x » n'est pas un nombre.";
        QTest::newRow("calculation error")
            << QStringList{"LC_ALL=C"} << QStringList{"0", "5", "5"} << 1 << "Calcul impossible : division par zéro.";
    }
    void program()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, firstLine);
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
};

QTEST_GUILESS_MAIN(tst_CalcCommand)
#include "tst_calccommand.moc"
