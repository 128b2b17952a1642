/*
 * Qt test cases for the commune search, the satellite search and the checks a prepared place index
 * must pass before it is used. A fixture table of towns is built by fixtureSource, turned into
 * prepared parts by preparePlaces, and loaded once into a function-local static PlaceIndex that
 * every place test shares. Each data-driven slot pairs a _data table with a test that fetches its
 * columns and compares the result with QTEST. Matches are turned into text through the index's
 * shown() or nameWithCode(), so expected rows are that text. initTestCase sets the default QLocale
 * to C first, and the one test that changes it sets it back to C.
 */
#include "PlaceSearch.h"
#include "VistarelError.h"

#include <QLocale>
#include <QTest>

namespace {

// Towns with what a search finds them by, their real populations where the
// rule of the likeliest depends on them; in table order, which is not the
// order of the best match.
PlaceSource fixtureSource()
{
    PlaceSource source;
    // Appends one commune and returns its index in source.communes, which former() and the
    // locality entry use. The department is the first two characters of the postal code, so
    // Corsican towns all get "20" and telling 2A from 2B rests on the INSEE code. The commune's
    // own codes are its main code followed by moreOwnCodes, while otherCodes lists codes it shares
    // without owning.
    const auto add = [&](const char* name, const char* insee, const char* code, qint64 population,
                         QStringList otherCodes = {}, QStringList moreOwnCodes = {}) {
        // The id is the new size, so ids start at 1 and follow table order.
        source.communes.push_back({qint64(source.communes.size() + 1), QString::fromUtf8(name),
                                   QString::fromLatin1(insee), QString::fromLatin1(code),
                                   QString::fromLatin1(code).left(2), population,
                                   QStringList{QString::fromLatin1(code)} + moreOwnCodes, otherCodes});
        return source.communes.size() - 1;
    };
    // Records an old name against a commune's index in source.communes, as add() returned it.
    const auto former = [&](std::size_t commune, const char* name) {
        source.formerNames.push_back({commune, QString::fromUtf8(name), 0});
    };
    add("Brennilis", "29018", "29690", 450);
    add("Brélès", "29016", "29810", 900);
    add("Brest", "29019", "29200", 139000);
    add("Brestot", "27112", "27350", 480);
    add("Saint-Étienne-le-Molard", "42224", "42130", 1000);
    add("Saint-Étienne", "42218", "42000", 172000, {}, {"42100"});
    add("Stenay", "55502", "55700", 2600);
    add("L'Haÿ-les-Roses", "94038", "94240", 31000);
    add("Œuilly", "51410", "51480", 600);
    // Two of the three old names contain "octeville", yet the cities test expects
    // Cherbourg-en-Cotentin once, under its best name.
    const std::size_t cherbourg = add("Cherbourg-en-Cotentin", "50129", "50100", 78000, {}, {"50110", "50120"});
    former(cherbourg, "Tourlaville");
    former(cherbourg, "Cherbourg-Octeville");
    former(cherbourg, "Cherbourg-Octeville-Nord");
    former(add("Roquestéron", "06106", "06910", 600), "Roquesteron");
    const std::size_t paris = add("Paris", "75056", "75001", 2100000, {}, {"75011", "75015"});
    former(paris, "Lutèce");
    // Issy shares Paris's own code 75015, so that code must still be taken as Paris, while 92130,
    // Issy's own code, is taken as Issy.
    add("Issy-les-Moulineaux", "92040", "92130", 68000, {"75015"});
    add("Boulogne-Billancourt", "92012", "92100", 121000);
    add("Boulogne-sur-Mer", "62160", "62200", 40500);
    // "Boulogne" is an exact name here only as an old name, so that search is asked, with the two
    // current towns that begin with the word listed first.
    former(add("Essarts-en-Bocage", "85084", "85140", 9000), "Boulogne");
    add("Charleville-Mézières", "08105", "08000", 45560);
    // The exact name belongs to a town of 262 people, while Charleville-Mézières has 45560 people,
    // more than ten times as many, so "Charleville" is asked.
    add("Charleville", "51129", "51120", 262);
    // One- and two-letter names test that a very short exact name is still taken.
    add("Y", "80829", "80190", 87);
    add("Eu", "76255", "76260", 6499);
    add("Saint-Denis", "93066", "93200", 113000);
    // A second town with exactly the same name, so "Saint-Denis" can only be asked.
    add("Saint-Denis", "11339", "11310", 500);
    add("Ajaccio", "2A004", "20000", 71000);
    // Lecci shares Ajaccio's code 20000 without owning it, and that code is still taken as
    // Ajaccio. The main code 20137 is also Porto-Vecchio's, so "20137" is asked.
    add("Lecci", "2A139", "20137", 1800, {"20000"});
    add("Bastia", "2B033", "20200", 48000);
    const std::size_t belleville = add("Les Belleville", "73257", "73440", 3500);
    // A locality points at a commune by its index. The cities test shows it as "Val Thorens → Les
    // Belleville".
    source.localities.push_back({belleville, QStringLiteral("Val Thorens"), 2000});
    former(add("Châlons-en-Champagne", "51108", "51000", 44000), "Châlons-sur-Marne");
    former(add("Porto-Vecchio", "2A247", "20137", 12000), "Portivechju");
    add("Marseille", "13055", "13001", 870000, {}, {"13008"});
    add("Lyon", "69123", "69001", 520000, {}, {"69003"});
    // The rule's threshold: an exact name, and whole words of a town ten times as large.
    add("Trifouillis", "01998", "01991", 100);
    add("Trifouillis-les-Oies", "02998", "02991", 999);
    add("Pétaouchnok", "03998", "03991", 100);
    add("Pétaouchnok-sur-Mer", "04998", "04991", 1000);
    return source;
}

const PlaceIndex& fixtureIndex()
{
    // Built on the first call and shared by all later ones. The same PlaceIndex object also keeps
    // lastFoundCount, which the limit test reads right after each find.
    static const PlaceIndex index(preparePlaces(fixtureSource()));
    return index;
}

// simplified() folds runs of whitespace into one space, so the expected rows are written with
// single spaces; withDepartment makes each row end in "(dd)".
QStringList shownRows(const std::vector<PlaceMatch>& found, bool withDepartment = false)
{
    QStringList rows;
    for (const PlaceMatch& match : found)
        rows << fixtureIndex().shown(match, withDepartment).simplified();
    return rows;
}

// Each row has a name, the position as text and the position in degrees, with west shown as a
// negative value.
std::vector<SatelliteRow> fixtureSatellites()
{
    return {
        {QStringLiteral("Astra 2E/2F/2G"), QStringLiteral("28.2"), 28.2},
        {QStringLiteral("Astra 1N/1P — TNTSAT, Canal+"), QStringLiteral("19.2"), 19.2},
        {QStringLiteral("Hot Bird 13B/13C/13E"), QStringLiteral("13"), 13},
        {QStringLiteral("Astra 4A & SES 5"), QStringLiteral("4.8"), 4.8},
        {QStringLiteral("Eutelsat 5 West B — Fransat"), QStringLiteral("-5"), -5},
        {QStringLiteral("Eutelsat 7 West A"), QStringLiteral("-7"), -7},
        {QStringLiteral("Sky Brasil 1"), QStringLiteral("-43.1"), -43.1},
    };
}

// "Sky" points at three positions, and the "sky" test expects the results in this order: 28.2,
// then 19.2, then 13.
std::vector<SatelliteAlias> fixtureAliases()
{
    return {{QStringLiteral("CanalSat"), 19.2}, {QStringLiteral("Canal plus"), 19.2},
            {QStringLiteral("Canal+"), 19.2},   {QStringLiteral("Canal Digitaal"), 28.2},
            {QStringLiteral("Sky"), 28.2},      {QStringLiteral("Sky"), 19.2},
            {QStringLiteral("Sky"), 13},        {QStringLiteral("Sky UK"), 28.2}};
}

QStringList foundSatellites(const QString& typed)
{
    // Kept in a local variable so that match.index points into the same vector that is searched.
    const std::vector<SatelliteRow> rows = fixtureSatellites();
    QStringList found;
    for (const SatelliteMatch& match : findSatellites(rows, fixtureAliases(), typed))
        found << rows[match.index].name;
    return found;
}

} // namespace

class tst_PlaceSearch : public QObject {
    Q_OBJECT

private slots:
    // Makes the decimal separator a period for every test that doesn't set another locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Expected keys are lower case with accents dropped and Œ written as "oe". Any run of blanks
    // and marks becomes one space, with none at either end, and digits stay while the degree sign
    // goes.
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
        // A text made only of marks gives an empty key. The cities test checks that this finds
        // nothing.
        QTest::newRow("nothing but marks") << " - ' "
                                           << "";
    }
    void keys()
    {
        QFETCH(QString, text);
        QTEST(searchKey(text), "key");
    }

    // What a department's list shows while the user types, best first.
    void cities_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        // The beginning of a name, the larger town first: "bre" is first
        // Brest, never the first row of the list.
        QTest::newRow("beginning") << "29"
                                   << "bre" << QStringList{"Brest 29200", "Brélès 29810", "Brennilis 29690"};
        QTest::newRow("exact name") << "29"
                                    << "BRENNILIS" << QStringList{"Brennilis 29690"};
        // "st" is read as "saint".
        QTest::newRow("st for saint") << "42"
                                      << "st etienne"
                                      << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        QTest::newRow("without the accent")
            << "42"
            << "Saint-Etienne" << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        // Typed with no space, the text still matches the spaced key "saint etienne".
        QTest::newRow("spaces aside") << "42"
                                      << "saintetienne"
                                      << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        QTest::newRow("a word of the name") << "42"
                                            << "etienne le" << QStringList{"Saint-Étienne-le-Molard 42130"};
        // Matches inside a word as well as at its start.
        QTest::newRow("inside a word") << "42"
                                       << "tienne"
                                       << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        QTest::newRow("apostrophe") << "94"
                                    << "l hay" << QStringList{"L'Haÿ-les-Roses 94240"};
        QTest::newRow("ligature typed as two letters") << "51"
                                                       << "oeu" << QStringList{"Œuilly 51480"};
        // A match on an old name is shown as "old → current".
        QTest::newRow("merged commune") << "50"
                                        << "tourlaville" << QStringList{"Tourlaville → Cherbourg-en-Cotentin 50100"};
        // A commune once, by its best name.
        QTest::newRow("former name inside")
            << "50"
            << "octeville" << QStringList{"Cherbourg-Octeville → Cherbourg-en-Cotentin 50100"};
        // "cherbourg" matches the current name and two old ones. The current name is the one
        // shown.
        QTest::newRow("own name wins") << "50"
                                       << "cherbourg" << QStringList{"Cherbourg-en-Cotentin 50100"};
        // The old name has the same key as the current one, so the current name is shown.
        QTest::newRow("renamed for an accent") << "06"
                                               << "roquesteron" << QStringList{"Roquestéron 06910"};
        QTest::newRow("locality") << "73"
                                  << "val th" << QStringList{"Val Thorens → Les Belleville 73440"};
        QTest::newRow("postal code") << "29"
                                     << "29200" << QStringList{"Brest 29200"};
        QTest::newRow("another of its codes") << "50"
                                              << "50120" << QStringList{"Cherbourg-en-Cotentin 50100"};
        // The spaces around the code are ignored. 75011 is one of Paris's own codes, yet the row
        // shows the main code 75001.
        QTest::newRow("an arrondissement's code") << "75"
                                                  << " 75011 " << QStringList{"Paris 75001"};
        // "421" is the start of 42130 and also of 42100, Saint-Étienne's second own code.
        // Saint-Étienne is still shown with 42000 and comes first because it is the larger town.
        QTest::newRow("code's beginning")
            << "42"
            << "421" << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"};
        // An arrondissement row repeats the typed text before the arrow.
        QTest::newRow("an arrondissement") << "75"
                                           << "paris 15e" << QStringList{"paris 15e → Paris 75001"};
        // Corse-du-Sud alone, by the communes' official codes.
        QTest::newRow("2A") << "2A"
                            << "c" << QStringList{"Ajaccio 20000", "Porto-Vecchio 20137", "Lecci 20137"};
        // Of the 2A towns only Ajaccio contains an "a"; Bastia has one but is in 2B.
        QTest::newRow("2A, not Bastia") << "2A"
                                        << "a" << QStringList{"Ajaccio 20000"};
        // The department is accepted in lower case.
        QTest::newRow("2B") << "2b"
                            << "a" << QStringList{"Bastia 20200"};
        // "20" covers both Corsican departments.
        QTest::newRow("all of Corsica") << "20"
                                        << "bast" << QStringList{"Bastia 20200"};
        QTest::newRow("not of the department") << "29"
                                               << "paris" << QStringList{};
        // A single digit is not searched as a code, and no name contains "2".
        QTest::newRow("one digit is no code") << "29"
                                              << "2" << QStringList{};
        QTest::newRow("six digits") << "29"
                                    << "292000" << QStringList{};
        QTest::newRow("nothing found") << "29"
                                       << "xyz" << QStringList{};
        QTest::newRow("empty") << "29"
                               << "" << QStringList{};
        QTest::newRow("only marks") << "29"
                                    << " -' " << QStringList{};
    }
    void cities()
    {
        QFETCH(QString, department);
        QFETCH(QString, typed);
        // With a department given, the search keeps only that department's communes.
        QTEST(shownRows(fixtureIndex().find(typed, department)), "rows");
    }

    // At most the limit, the best, and how many there were.
    void limit()
    {
        // Without a limit, lastFoundCount equals the number of matches returned.
        const std::vector<PlaceMatch> all = fixtureIndex().find("e");
        const std::size_t total = fixtureIndex().lastFoundCount();
        QCOMPARE(total, all.size());
        // With a limit of 3, the count still reports every match, and the three rows are the first
        // three of the full ordering.
        const std::vector<PlaceMatch> first = fixtureIndex().find("e", QString(), 3);
        QCOMPARE(fixtureIndex().lastFoundCount(), total);
        QCOMPARE(shownRows(first), shownRows(all).mid(0, 3));
    }

    // The rule: taken without asking only when the user cannot have meant
    // another; else asked, the likeliest first.
    void places_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");     // empty: asked
        QTest::addColumn<QStringList>("first"); // the first candidates asked
        QTest::newRow("brest") << "brest"
                               << "Brest (29200)" << QStringList{};
        // Brestot begins with "Brest", but a name that only begins with the typed text doesn't
        // stop Brest being taken.
        QTest::newRow("a part never weighs") << "Brest"
                                             << "Brest (29200)" << QStringList{};
        QTest::newRow("one letter, exact") << "Y"
                                           << "Y (80190)" << QStringList{};
        QTest::newRow("two letters, exact") << "Eu"
                                            << "Eu (76260)" << QStringList{};
        // The exact match by an old name comes after the two current names.
        QTest::newRow("a former name among current ones")
            << "Boulogne" << QString()
            << QStringList{"Boulogne-Billancourt 92100 (92)", "Boulogne-sur-Mer 62200 (62)",
                           "Boulogne → Essarts-en-Bocage 85140 (85)"};
        QTest::newRow("a town plainly likelier")
            << "Charleville" << QString() << QStringList{"Charleville-Mézières 08000 (08)", "Charleville 51120 (51)"};
        QTest::newRow("two of that name")
            << "Saint-Denis" << QString() << QStringList{"Saint-Denis 93200 (93)", "Saint-Denis 11310 (11)"};
        // The "st" form is asked in the same way as the full name.
        QTest::newRow("st for saint, asked too")
            << "st denis" << QString() << QStringList{"Saint-Denis 93200 (93)", "Saint-Denis 11310 (11)"};
        QTest::newRow("nine times as large") << "trifouillis"
                                             << "Trifouillis (01991)" << QStringList{};
        QTest::newRow("ten times as large")
            << "petaouchnok" << QString() << QStringList{"Pétaouchnok-sur-Mer 04991 (04)", "Pétaouchnok 03991 (03)"};
        QTest::newRow("only a former name") << "tourlaville"
                                            << "Cherbourg-en-Cotentin (50100)" << QStringList{};
        // The old name is matched by its key, spaces and all.
        QTest::newRow("renamed in 1998") << "chalons sur marne"
                                         << "Châlons-en-Champagne (51000)" << QStringList{};
        QTest::newRow("regional name") << "Portivechju"
                                       << "Porto-Vecchio (20137)" << QStringList{};
        // A locality that is taken gives its commune.
        QTest::newRow("locality") << "val thorens"
                                  << "Les Belleville (73440)" << QStringList{};
        QTest::newRow("several beginnings")
            << "bre" << QString() << QStringList{"Brest 29200 (29)", "Brélès 29810 (29)"};
        // Postal codes: a commune's own code takes it, a shared one does not weigh.
        QTest::newRow("an arrondissement's code") << "75015"
                                                  << "Paris (75015)" << QStringList{};
        QTest::newRow("a main code shared") << "20000"
                                            << "Ajaccio (20000)" << QStringList{};
        // Two communes with the same main code are asked, the larger first.
        QTest::newRow("a main code of two")
            << "20137" << QString() << QStringList{"Porto-Vecchio 20137 (2A)", "Lecci 20137 (2A)"};
        QTest::newRow("a code of one, not its own") << "92130"
                                                    << "Issy-les-Moulineaux (92130)" << QStringList{};
        // Arrondissements as people write them.
        QTest::newRow("paris 15") << "paris 15"
                                  << "Paris (75001)" << QStringList{};
        QTest::newRow("Paris 15e") << "Paris 15e"
                                   << "Paris (75001)" << QStringList{};
        QTest::newRow("Paris XVe") << "Paris XVe"
                                   << "Paris (75001)" << QStringList{};
        QTest::newRow("Paris 1er") << "Paris 1er"
                                   << "Paris (75001)" << QStringList{};
        QTest::newRow("Paris 15ème") << "Paris 15ème"
                                     << "Paris (75001)" << QStringList{};
        QTest::newRow("Lyon 3e") << "Lyon 3e"
                                 << "Lyon (69001)" << QStringList{};
        QTest::newRow("Marseille 8e") << "Marseille 8e"
                                      << "Marseille (13001)" << QStringList{};
        // Without a city, only Paris and Marseille are offered, the larger first. Lyon is absent,
        // since "lyon 10e" is expected to find nothing.
        QTest::newRow("15e arrondissement")
            << "15e arrondissement" << QString()
            << QStringList{"15e arrondissement → Paris 75001 (75)", "15e arrondissement → Marseille 13001 (13)"};
    }
    void places()
    {
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(QStringList, first);
        // Every case searches with a limit of 20.
        const PlaceAnswer answer = findPlace(fixtureIndex(), typed, 20);
        if (!taken.isEmpty()) {
            QCOMPARE(answer.outcome, PlaceAnswer::Outcome::Taken);
            // A taken answer keeps the chosen commune first in candidates.
            QCOMPARE(fixtureIndex().nameWithCode(answer.candidates.front()), taken);
        } else {
            QCOMPARE(answer.outcome, PlaceAnswer::Outcome::Asked);
            // Only the first rows are compared, as many as the table lists.
            QCOMPARE(shownRows(answer.candidates, true).mid(0, first.size()), first);
        }
    }

    // What is not a commune's name or code: said, never guessed.
    void notPlaces_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("note"); // a part of it
        QTest::addColumn<QStringList>("candidates");
        const int asked = int(PlaceAnswer::Outcome::Asked);
        const int outside = int(PlaceAnswer::Outcome::OutsideFrance);
        const int notFound = int(PlaceAnswer::Outcome::NotFound);
        // A five-digit number that is no commune's code is asked. The candidates come from the
        // department named by its first two digits.
        QTest::newRow("CEDEX code") << "75700" << asked
                                    << "75700 n'est pas le code d'une commune : code CEDEX ? communes du 75"
                                    << QStringList{"Paris 75001 (75)"};
        // The department's communes are listed by population: 121000, then 68000.
        QTest::newRow("CEDEX code, largest first")
            << "92999" << asked << "communes du 92"
            << QStringList{"Boulogne-Billancourt 92100 (92)", "Issy-les-Moulineaux 92130 (92)"};
        // Overseas codes and departments give OutsideFrance, with a note and no candidates.
        QTest::newRow("Réunion's code") << "97400" << outside << "France métropolitaine et de Corse" << QStringList{};
        QTest::newRow("a department overseas") << "974" << outside << "donnez ses coordonnées" << QStringList{};
        QTest::newRow("New Caledonia") << "98800" << outside << "outre-mer" << QStringList{};
        // A code with no department in the index gives NotFound.
        QTest::newRow("Monaco, no French commune") << "98000" << notFound << "Aucune commune" << QStringList{};
        QTest::newRow("no department") << "96000" << notFound << "Aucune commune" << QStringList{};
        // The note quotes the typed text between French quotes.
        QTest::newRow("arrondissement too far") << "paris 21" << notFound << "« paris 21 »" << QStringList{};
        QTest::newRow("Lyon has nine") << "lyon 10e" << notFound << "Aucune commune" << QStringList{};
        QTest::newRow("nothing") << "xyz" << notFound << "Aucune commune ne correspond à « xyz »" << QStringList{};
    }
    void notPlaces()
    {
        QFETCH(QString, typed);
        QFETCH(QString, note);
        const PlaceAnswer answer = findPlace(fixtureIndex(), typed, 20);
        QTEST(int(answer.outcome), "outcome");
        // The note is only required to contain the expected part, and when it doesn't, the whole
        // note is printed.
        QVERIFY2(answer.note.contains(note), qPrintable(answer.note));
        // For this outcome the candidates are compared in full, not just their first rows.
        QTEST(shownRows(answer.candidates, true), "candidates");
    }

    // Coordinates as a GPS or a map gives them stand for a place.
    void coordinates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("latitudeDeg");
        QTest::addColumn<double>("longitudeDeg");
        QTest::addColumn<bool>("noted"); // outside metropolitan France
        QTest::newRow("decimal degrees") << "48.8566, 2.3522" << 48.8566 << 2.3522 << false;
        // 48 + 51.400 / 60 = 48.856666…, and 2 + 21.050 / 60 = 2.350833….
        QTest::newRow("a GPS's minutes") << "N 48° 51.400 E 002° 21.050" << 48.8566666666667 << 2.35083333333333
                                         << false;
        // A point outside metropolitan France is still returned as coordinates, but with a note.
        QTest::newRow("Réunion") << "-20.88, 55.45" << -20.88 << 55.45 << true;
    }
    void coordinates()
    {
        QFETCH(QString, typed);
        QFETCH(double, latitudeDeg);
        QFETCH(double, longitudeDeg);
        const PlaceAnswer answer = findPlace(fixtureIndex(), typed, 20);
        QCOMPARE(answer.outcome, PlaceAnswer::Outcome::Coordinates);
        // The expected values are given to about 13 digits, which fits within the 1e-9 tolerance.
        QVERIFY(qAbs(answer.point.latitudeDeg - latitudeDeg) < 1e-9);
        QVERIFY(qAbs(answer.point.longitudeDeg - longitudeDeg) < 1e-9);
        QTEST(!answer.note.isEmpty(), "noted");
    }

    // A prepared part that is not what the builder writes is refused whole.
    void damagedIndex_data()
    {
        // The column picks which of the three prepared strings is replaced: a keys text of one
        // line, an entries buffer of 15 bytes, which is less than one 16-byte entry, or empty
        // lines.
        QTest::addColumn<int>("part"); // 0 keys, 1 entries, 2 lines
        QTest::addColumn<QByteArray>("replacement");
        QTest::newRow("a key missing") << 0 << QByteArray("brest\n");
        QTest::newRow("entries cut short") << 1 << QByteArray(15, 'x');
        QTest::newRow("no lines") << 2 << QByteArray();
    }
    void damagedIndex()
    {
        QFETCH(int, part);
        QFETCH(QByteArray, replacement);
        PreparedPlaces parts = preparePlaces(fixtureSource());
        // The pointers let the column number select a member of parts.
        std::string* changed[] = {&parts.keys, &parts.entries, &parts.lines};
        *changed[part] = replacement.toStdString();
        // The whole index must be refused with a VistarelError, not loaded in part.
        QVERIFY_THROWS_EXCEPTION(VistarelError, PlaceIndex(std::move(parts)));
    }

    // One byte of one entry changed: each is checked before it is trusted.
    void damagedEntry_data()
    {
        // Each entry takes 16 bytes; a negative number counts back from the end, so -1 is the last
        // entry.
        QTest::addColumn<int>("entry");  // from the end when negative
        QTest::addColumn<int>("offset"); // in the entry's 16 bytes
        QTest::addColumn<char>("byte");
        QTest::newRow("a name's commune past the last") << -1 << 0 << char(0x7F);
        QTest::newRow("a line before the one of the entry before") << 3 << 8 << char(0);
        QTest::newRow("a commune after the other names") << -1 << 12 << 'C';
        QTest::newRow("an unknown kind") << 0 << 12 << 'X';
    }
    void damagedEntry()
    {
        QFETCH(int, entry);
        QFETCH(int, offset);
        QFETCH(char, byte);
        PreparedPlaces parts = preparePlaces(fixtureSource());
        const int count = int(parts.entries.size() / 16);
        // For example, entry -1 at offset 12 writes byte (count - 1) * 16 + 12. Only that one byte
        // differs from what preparePlaces wrote.
        parts.entries[std::size_t((entry < 0 ? count + entry : entry) * 16 + offset)] = byte;
        QVERIFY_THROWS_EXCEPTION(VistarelError, PlaceIndex(std::move(parts)));
    }

    void satellites_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        const QString fransat = "Eutelsat 5 West B — Fransat";
        const QString tntsat = "Astra 1N/1P — TNTSAT, Canal+";
        const QString astra28 = "Astra 2E/2F/2G";
        const QString hotBird = "Hot Bird 13B/13C/13E";
        QTest::newRow("bouquet") << "fransat" << QStringList{fransat};
        QTest::newRow("bouquet in capitals") << "TNTSAT" << QStringList{tntsat};
        // Canal+ first; Canal Digitaal, a name viewers use, after it.
        QTest::newRow("second bouquet") << "canal" << QStringList{tntsat, astra28};
        QTest::newRow("former bouquet") << "canalsat" << QStringList{tntsat};
        QTest::newRow("a name viewers use, two words") << "canal plus" << QStringList{tntsat};
        QTest::newRow("two words") << "hot bird" << QStringList{hotBird};
        // A comma and a period are read as the same decimal separator.
        QTest::newRow("position, comma") << "19,2" << QStringList{tntsat};
        QTest::newRow("position, period") << "19.2" << QStringList{tntsat};
        QTest::newRow("position and side") << "19.2 E" << QStringList{tntsat};
        // 19.2 is east, so a west side finds nothing.
        QTest::newRow("position on the other side") << "19.2 ouest" << QStringList{};
        // A whole degree finds the row 0.2 away.
        QTest::newRow("whole degree") << "19" << QStringList{tntsat};
        QTest::newRow("west in French") << "5 ouest" << QStringList{fransat};
        QTest::newRow("west as W") << "5 w" << QStringList{fransat};
        QTest::newRow("west as O and degrees") << "5° O" << QStringList{fransat};
        QTest::newRow("minus") << "-5" << QStringList{fransat};
        // U+2212, the Unicode minus sign, counts as a minus.
        QTest::newRow("unicode minus") << "\u22125" << QStringList{fransat};
        QTest::newRow("no side") << "5" << QStringList{fransat, "Astra 4A & SES 5"};
        QTest::newRow("name shared") << "astra" << QStringList{tntsat, astra28, "Astra 4A & SES 5"};
        // A broadcaster: its positions in their order, never a satellite of
        // that name that France does not receive first.
        QTest::newRow("sky") << "sky" << QStringList{astra28, tntsat, hotBird, "Sky Brasil 1"};
        QTest::newRow("sky uk") << "sky uk" << QStringList{astra28};
        // A family and a number: the family's position nearest the number.
        QTest::newRow("astra 19") << "astra 19" << QStringList{tntsat};
        QTest::newRow("astra 28") << "astra 28" << QStringList{astra28};
        // |5 - 4.8| = 0.2, against |5 - 19.2| = 14.2 for the family's other position.
        QTest::newRow("astra 5: 4.8 is nearer than 19.2") << "astra 5" << QStringList{"Astra 4A & SES 5"};
        QTest::newRow("hot bird 13") << "hot bird 13" << QStringList{hotBird};
        QTest::newRow("eutelsat 5") << "eutelsat 5" << QStringList{fransat};
        // |6 - (-5)| is 11, so the match must come from the number in each name: 5 and 7 are both
        // 1 away from 6.
        QTest::newRow("eutelsat 6: 5 and 7 as near") << "eutelsat 6" << QStringList{fransat, "Eutelsat 7 West A"};
        QTest::newRow("sky 28, by a name viewers use") << "sky 28" << QStringList{astra28};
        // A degree away at most: "astra 20" is 19.2, "astra 21" none.
        QTest::newRow("astra 20") << "astra 20" << QStringList{tntsat};
        QTest::newRow("astra 21") << "astra 21" << QStringList{};
        QTest::newRow("astra 100") << "astra 100" << QStringList{};
        // A minus sign with an east side can't agree, so nothing is found.
        QTest::newRow("sign and side that disagree") << "-5 e" << QStringList{};
        QTest::newRow("plus and west") << "+5 ouest" << QStringList{};
        QTest::newRow("sign and side that agree") << "-5 O" << QStringList{fransat};
        QTest::newRow("plus and east") << "+19.2 E" << QStringList{tntsat};
        QTest::newRow("nothing") << "xyz" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void satellites()
    {
        QFETCH(QString, typed);
        QTEST(foundSatellites(typed), "found");
    }

    // A sign and a side that disagree find nothing, not even a name that
    // holds the number and the letter ("Intelsat 35e" for "-5 E"), and say
    // why; a sign and a side that agree find the position.
    void contradictorySides_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<bool>("contradiction");
        QTest::newRow("-5 E") << "-5 E" << QStringList{} << true;
        QTest::newRow("-5e") << "-5e" << QStringList{} << true;
        QTest::newRow("unicode minus, est") << "\u22125 est" << QStringList{} << true;
        QTest::newRow("+5 W") << "+5 W" << QStringList{} << true;
        QTest::newRow("-5 O") << "-5 O" << QStringList{"Eutelsat 5 West B"} << false;
        QTest::newRow("+35 E") << "+35 E" << QStringList{} << false;
        QTest::newRow("the name") << "intelsat" << QStringList{"Intelsat 35e"} << false;
    }
    void contradictorySides()
    {
        QFETCH(QString, typed);
        QFETCH(bool, contradiction);
        // These rows use no aliases. "Intelsat 35e" holds both a 5 and an e, so without the
        // contradiction rule "-5 E" could match it by name.
        const std::vector<SatelliteRow> rows{{"Intelsat 35e", "-34.5", -34.5}, {"Eutelsat 5 West B", "-5", -5}};
        QStringList found;
        for (const SatelliteMatch& match : findSatellites(rows, {}, typed))
            found << rows[match.index].name;
        QTEST(found, "found");
        // contradictorySide has a value only when the sign and the side disagree. "+35 E" agrees,
        // and it finds nothing because no row is at 35.
        QCOMPARE(contradictorySide(typed).has_value(), contradiction);
    }

    void satelliteToTake_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("one found") << "fransat" << true;
        // The full name picks one row out of a family that has several.
        QTest::newRow("whole name among several") << "astra 2e 2f 2g" << true;
        QTest::newRow("several") << "astra" << false;
        QTest::newRow("a broadcaster of three") << "sky" << false;
        QTest::newRow("a former bouquet") << "canalsat" << true;
        // The typed text is an alias and also part of the 19.2 row's name, which still yields a
        // single answer.
        QTest::newRow("a bouquet, a part of another's name") << "canal+" << true;
        QTest::newRow("a family and a number") << "astra 28" << true;
        QTest::newRow("a position and a word") << "5" << false;
        // Two rows equally near the number are left for the user to choose.
        QTest::newRow("two as near") << "eutelsat 6" << false;
    }
    void satelliteToTake()
    {
        QFETCH(QString, typed);
        QTEST(satelliteTakenWithoutAsking(findSatellites(fixtureSatellites(), fixtureAliases(), typed)), "taken");
    }

    void positionForPerson_data()
    {
        QTest::addColumn<double>("positionDeg");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        // East and west are written as words, and the decimal separator follows the default
        // locale: 19.2 becomes "19,2" in fr_FR.
        QTest::newRow("east") << 19.2 << "C"
                              << "19.2° Est";
        QTest::newRow("east, French") << 19.2 << "fr_FR"
                                      << "19,2° Est";
        QTest::newRow("west") << -5.0 << "C"
                              << "5° Ouest";
        // Zero is shown with no side.
        QTest::newRow("Greenwich") << 0.0 << "C"
                                   << "0°";
    }
    void positionForPerson()
    {
        QFETCH(double, positionDeg);
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        QTEST(satellitePositionForPerson(positionDeg), "shown");
        // Set back to C so that later rows and tests format with a period.
        QLocale::setDefault(QLocale::c());
    }
};

// Runs the tests without creating a GUI application. The .moc include supplies the meta-object
// code for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(tst_PlaceSearch)
#include "tst_placesearch.moc"
