#include "PlaceSearch.h"

#include <QLocale>
#include <QTest>

namespace {

// A few towns, with what a search finds them by: postal codes, former names.
ListedCities fixtureCities()
{
    ListedCities listed;
    const auto add = [&](const char* name, const char* code, qint64 population, QStringList codes = {}) {
        if (codes.isEmpty())
            codes << QString::fromLatin1(code);
        listed.cities.push_back({QString::fromUtf8(name), QString::fromLatin1(code), qint64(listed.cities.size() + 1),
                                 QString::fromLatin1(code).left(2), population, codes});
        return listed.cities.size() - 1;
    };
    // In table order, which is not the order of the best match.
    add("Brennilis", "29690", 450);
    add("Brélès", "29810", 900);
    add("Brest", "29200", 139000);
    add("Saint-Étienne-le-Molard", "42130", 1000);
    add("Saint-Étienne", "42000", 172000, {"42000", "42100"});
    add("Stenay", "55700", 2600);
    add("L'Haÿ-les-Roses", "94240", 31000);
    add("Œuilly", "51480", 600);
    const std::size_t cherbourg = add("Cherbourg-en-Cotentin", "50100", 78000, {"50100", "50110", "50120"});
    const std::size_t roquesteron = add("Roquestéron", "06910", 600);
    const std::size_t paris = add("Paris", "75001", 2100000, {"75001", "75011", "75020"});
    listed.formerNames = {{cherbourg, QStringLiteral("Tourlaville")},
                          {cherbourg, QStringLiteral("Cherbourg-Octeville")},
                          {cherbourg, QStringLiteral("Cherbourg-Octeville-Nord")},
                          {roquesteron, QStringLiteral("Roquesteron")},
                          {paris, QStringLiteral("Lutèce")}};
    return listed;
}

std::vector<SatelliteRow> fixtureSatellites()
{
    return {
        {QStringLiteral("Astra 2E/2F/2G"), QStringLiteral("28.2"), 28.2},
        {QStringLiteral("Astra 1N/1P — TNTSAT, Canal+"), QStringLiteral("19.2"), 19.2},
        {QStringLiteral("Hot Bird 13B/13C/13E"), QStringLiteral("13"), 13},
        {QStringLiteral("Astra 4A & SES 5"), QStringLiteral("4.8"), 4.8},
        {QStringLiteral("Eutelsat 5 West B — Fransat"), QStringLiteral("-5"), -5},
        {QStringLiteral("Eutelsat 7 West A"), QStringLiteral("-7"), -7},
    };
}

QStringList shownRows(const std::vector<CityMatch>& found)
{
    QStringList rows;
    for (const CityMatch& match : found)
        rows << match.shown().simplified();
    return rows;
}

} // namespace

class tst_PlaceSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void keys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("accents and case") << "Saint-Étienne"
                                          << "saint etienne";
        QTest::newRow("apostrophe, diaeresis") << "L'Haÿ-les-Roses"
                                               << "l hay les roses";
        QTest::newRow("ligature") << "Œuilly"
                                  << "oeuilly";
        QTest::newRow("runs of blanks and marks") << "  Bar--le -  Duc. "
                                                  << "bar le duc";
        QTest::newRow("cedilla, digits kept") << "Français 19,2°"
                                              << "francais 19 2";
        QTest::newRow("nothing but marks") << " - ' "
                                           << "";
    }
    void keys()
    {
        QFETCH(QString, text);
        QTEST(searchKey(text), "key");
    }

    // What a typed text shows, best first.
    void cities_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        // An exact name before a longer one, then the larger town: "bre" is
        // first Brest, never the first row of the list.
        QTest::newRow("beginning") << "bre" << QStringList{"Brest 29200", "Brélès 29810", "Brennilis 29690"};
        QTest::newRow("exact name first") << "BRENNILIS" << QStringList{"Brennilis 29690"};
        QTest::newRow("st for saint") << "st etienne"
                                      << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        QTest::newRow("without the accent")
            << "Saint-Etienne" << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        QTest::newRow("spaces aside") << "saintetienne"
                                      << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        QTest::newRow("a word of the name") << "etienne le" << QStringList{"Saint-Étienne-le-Molard 42130"};
        QTest::newRow("inside a word") << "tienne"
                                       << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        // "st" is also how Stenay begins, and it is inside Brest.
        QTest::newRow("st alone") << "st"
                                  << QStringList{"Saint-Étienne 42000", "Stenay 55700", "Saint-Étienne-le-Molard 42130",
                                                 "Brest 29200", "Roquestéron 06910"};
        QTest::newRow("apostrophe") << "l hay" << QStringList{"L'Haÿ-les-Roses 94240"};
        QTest::newRow("ligature typed as two letters") << "oeu" << QStringList{"Œuilly 51480"};
        QTest::newRow("merged commune") << "tourlaville" << QStringList{"Tourlaville → Cherbourg-en-Cotentin 50100"};
        QTest::newRow("former name inside") << "octeville"
                                            << QStringList{"Cherbourg-Octeville → Cherbourg-en-Cotentin 50100",
                                                           "Cherbourg-Octeville-Nord → Cherbourg-en-Cotentin 50100"};
        // Found by its own name, the former one is not shown as well.
        QTest::newRow("own name wins") << "cherbourg" << QStringList{"Cherbourg-en-Cotentin 50100"};
        QTest::newRow("renamed for an accent") << "roquesteron" << QStringList{"Roquestéron 06910"};
        QTest::newRow("postal code") << "29200" << QStringList{"Brest 29200"};
        QTest::newRow("another of its codes") << "50120" << QStringList{"Cherbourg-en-Cotentin 50100"};
        QTest::newRow("an arrondissement's code") << " 75011 " << QStringList{"Paris 75001"};
        QTest::newRow("code's beginning")
            << "421" << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        QTest::newRow("one digit is no code") << "2" << QStringList{};
        QTest::newRow("six digits") << "292000" << QStringList{};
        QTest::newRow("nothing found") << "xyz" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("only marks") << " -' " << QStringList{};
    }
    void cities()
    {
        QFETCH(QString, typed);
        const CityIndex index(fixtureCities());
        QTEST(shownRows(index.find(typed)), "rows");
    }

    void theOneToTake_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken"); // empty: the user must choose
        QTest::newRow("exact among several") << "brest"
                                             << "Brest (29200)";
        QTest::newRow("only one found") << "molard"
                                        << "Saint-Étienne-le-Molard (42130)";
        QTest::newRow("several beginnings") << "bre"
                                            << "";
        QTest::newRow("former name") << "tourlaville"
                                     << "Cherbourg-en-Cotentin (50100)";
        QTest::newRow("postal code") << "75011"
                                     << "Paris (75011)";
    }
    void theOneToTake()
    {
        QFETCH(QString, typed);
        const CityIndex index(fixtureCities());
        const std::vector<CityMatch> found = index.find(typed);
        const CityMatch* taken = uniqueBest(found);
        QTEST(taken ? taken->nameWithCode() : QString(), "taken");
    }

    void twoExactNamesAreAsked()
    {
        ListedCities listed;
        listed.cities.push_back({"Saint-Denis", "93200", 1, "93", 113000, {"93200"}});
        listed.cities.push_back({"Saint-Denis", "11310", 2, "11", 200, {"11310"}});
        const CityIndex index(std::move(listed));
        const std::vector<CityMatch> found = index.find("st denis");
        QCOMPARE(found.size(), 2u);
        QCOMPARE(uniqueBest(found), nullptr);
    }

    void satellites_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        const QString fransat = "Eutelsat 5 West B — Fransat";
        const QString tntsat = "Astra 1N/1P — TNTSAT, Canal+";
        QTest::newRow("bouquet") << "fransat" << QStringList{fransat};
        QTest::newRow("bouquet in capitals") << "TNTSAT" << QStringList{tntsat};
        QTest::newRow("second bouquet") << "canal" << QStringList{tntsat};
        QTest::newRow("two words") << "hot bird" << QStringList{"Hot Bird 13B/13C/13E"};
        QTest::newRow("position, comma") << "19,2" << QStringList{tntsat};
        QTest::newRow("position, period") << "19.2" << QStringList{tntsat};
        QTest::newRow("position and side") << "19.2 E" << QStringList{tntsat};
        QTest::newRow("position on the other side") << "19.2 ouest" << QStringList{};
        QTest::newRow("whole degree") << "19" << QStringList{tntsat};
        QTest::newRow("west in French") << "5 ouest" << QStringList{fransat};
        QTest::newRow("west as W") << "5 w" << QStringList{fransat};
        QTest::newRow("west as O and degrees") << "5° O" << QStringList{fransat};
        QTest::newRow("minus") << "-5" << QStringList{fransat};
        QTest::newRow("unicode minus") << "\u22125" << QStringList{fransat};
        // Without a side, either; then a word of a name.
        QTest::newRow("no side") << "5" << QStringList{fransat, "Astra 4A & SES 5"};
        // Equals: a satellite with a bouquet received in France first.
        QTest::newRow("name shared") << "astra" << QStringList{tntsat, "Astra 2E/2F/2G", "Astra 4A & SES 5"};
        QTest::newRow("sign and side") << "-5 e" << QStringList{};
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void satellites()
    {
        QFETCH(QString, typed);
        const std::vector<SatelliteRow> rows = fixtureSatellites();
        QStringList found;
        for (const std::size_t index : findSatellites(rows, typed))
            found << rows[index].name;
        QTEST(found, "found");
    }

    void satelliteToTake_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("taken"); // -1: the user must choose
        QTest::newRow("one found") << "fransat" << 4;
        QTest::newRow("whole name among several") << "astra 2e 2f 2g" << 0;
        QTest::newRow("several") << "astra" << -1;
    }
    void satelliteToTake()
    {
        QFETCH(QString, typed);
        const std::vector<SatelliteRow> rows = fixtureSatellites();
        const std::optional<std::size_t> taken = uniqueSatellite(rows, findSatellites(rows, typed), typed);
        QTEST(taken ? int(*taken) : -1, "taken");
    }

    void positionForPerson_data()
    {
        QTest::addColumn<double>("positionDeg");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("east") << 19.2 << "C"
                              << "19.2° Est";
        QTest::newRow("east, French") << 19.2 << "fr_FR"
                                      << "19,2° Est";
        QTest::newRow("west") << -5.0 << "C"
                              << "5° Ouest";
        QTest::newRow("Greenwich") << 0.0 << "C"
                                   << "0°";
    }
    void positionForPerson()
    {
        QFETCH(double, positionDeg);
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        QTEST(satellitePositionForPerson(positionDeg), "shown");
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_GUILESS_MAIN(tst_PlaceSearch)
#include "tst_placesearch.moc"
