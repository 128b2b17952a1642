#include "MainWindow.h"

#include "CaptionLabel.h"
#include "CitiesDb.h"
#include "CitiesDbOnce.h"
#include "ComboBox.h"
#include "CoordinateText.h"
#include "Designs.h"
#include "DishPointing.h"
#include "Form1Design.h"
#include "GraphicalButton.h"
#include "HelpPages.h"
#include "ListBox.h"
#include "NumberText.h"
#include "Palette.h"
#include "PrintableText.h"
#include "ScreenScale.h"
#include "ShownText.h"
#include "TextBox.h"
#include "VistarelError.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

constexpr Colour Chosen = design::Red;           // back colour of the chosen direction
constexpr Colour NotChosen = design::ButtonFace; // and of its partner
// Communes of all of France a list shows at most, the likeliest.
constexpr std::size_t MaxListedCandidates = 200;

bool within(double valueDeg, PointingInput input)
{
    return std::fabs(valueDeg) <= pointingInputLimitDeg(input);
}

} // namespace

MainWindow::MainWindow(const ScaleFactors& scale, CitiesDbOnce& cities)
    : DesignedWindow(form1Design(), scale), m_citiesDb(cities)
{
    fillWidgets(m_ui, design::form1::WidgetBindings);
    connectCityChoice();
    connectSatelliteChoice();
    connectCoordinates();
    onSignal(m_ui.north, &QPushButton::clicked, [this] { northChosen(); });
    onSignal(m_ui.south, &QPushButton::clicked, [this] { southChosen(); });
    onSignal(m_ui.validate, &QPushButton::clicked, [this] { validate(); });
    onSignal(m_ui.quit, &QPushButton::clicked, [this] { quit(); });
    onSignal(m_ui.readMe, &QPushButton::clicked, [this] { showReadMe(); });
    onSignal(m_ui.makers, &QPushButton::clicked, [this] { showMakersPage(); });
    onTick(m_ui.captureTimer, [this] { captureInputs(); });
}

// The department box and the city list.
void MainWindow::connectCityChoice()
{
    onSignal(m_ui.department, &QComboBox::activated, [this] { departmentChosen(); });
    onSignal(m_ui.cityList, &ListBox::chosen, [this] { cityChosen(); });
    connect(m_ui.cityList, &ListBox::searchChanged, this,
            [this](const QString& typed) { guarded([this, typed] { citySearchChanged(typed); }); });
    // City rows are all one line of one font: their height is measured once,
    // not for each of the (up to 887) rows of a department.
    m_ui.cityList->setUniformItemSizes(true);
    // A department typed and confirmed with Enter that is not an item of the
    // list ("2A" or "2B" for Corsica, or a number that does not exist) is a
    // choice too: Qt reports only typed texts that match an item. The line
    // edit of a combo box signals one Enter twice; a zero-time timer makes it
    // one choice.
    auto* typed = new QTimer(this);
    typed->setSingleShot(true);
    typed->setInterval(0);
    connect(typed, &QTimer::timeout, this, [this] { guarded([this] { departmentChosen(); }); });
    // Qt reports an item typed again only now and then (its completer decides):
    // every Enter is a choice, and the department shown already is not listed
    // twice (departmentChosen).
    connect(m_ui.department->lineEdit(), &QLineEdit::returnPressed, typed, [typed] { typed->start(); });
}

// The satellite box, the position box and the satellite's side.
void MainWindow::connectSatelliteChoice()
{
    m_ui.satellite->setRowFinder(
        [this](const QString& typed) {
            std::vector<std::size_t> rows;
            for (const SatelliteMatch& match : findSatellites(m_satellites, m_satelliteAliases, typed))
                rows.push_back(match.index);
            return rows;
        },
        [](const QString& typed) {
            return contradictorySide(typed).value_or(
                QStringLiteral("Aucun satellite ne correspond à « %1 »").arg(quotedText(typed.trimmed())));
        });
    // What "&Valider" computes is what the boxes show: a position typed over
    // the chosen satellite's leaves the satellite box empty, and a text typed in
    // the satellite box that is not the chosen row undoes the choice.
    connect(m_ui.satellitePosition, &QLineEdit::textEdited, this, [this](const QString& position) {
        const QVariant chosen = m_ui.satellite->chosenKey();
        if (chosen.isValid() && position != chosen.toString()) {
            m_ui.satellite->setCurrentIndex(-1);
            m_ui.satellite->setEditText(QString());
        }
    });
    connect(m_ui.satellite->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& typed) { guarded([this, typed] { satelliteSearchEdited(typed); }); });
    onSignal(m_ui.satellite, &QComboBox::activated, [this] { satelliteChosen(); });
    onSignal(m_ui.satelliteWest, &QPushButton::clicked, [this] { satelliteWestChosen(); });
    onSignal(m_ui.satelliteEast, &QPushButton::clicked, [this] { satelliteEastChosen(); });
}

// The three boxes of numbers; the latitude box also takes both coordinates.
void MainWindow::connectCoordinates()
{
    // Both coordinates in one text, as a GPS or a map gives them: pasted (the
    // text grows by more than one character at once), or typed and confirmed
    // by Enter or by leaving the box, so that "48.85 2" is not taken while the
    // user is still typing "48.85 2.35".
    connect(m_ui.latitude, &QLineEdit::textEdited, this, [this](const QString& text) {
        const bool pasted = text.size() > m_latitudeTyped.size() + 1;
        m_latitudeTyped = text;
        if (pasted && readCoordinatePair(text))
            coordinatesPasted(text);
    });
    connect(m_ui.latitude, &QLineEdit::returnPressed, this, [this] {
        const QString text = m_ui.latitude->text();
        if (!text.trimmed().isEmpty() && !tryTextToNumber(text) && !readCoordinatePair(text))
            tell(QStringLiteral("« %1 » n'est ni une latitude ni un couple de coordonnées.\n%2")
                     .arg(quotedText(text), coordinatePairForms()));
    });
    connect(m_ui.latitude, &QLineEdit::editingFinished, this, [this] {
        if (readCoordinatePair(m_ui.latitude->text()))
            coordinatesPasted(m_ui.latitude->text());
    });
    for (QLineEdit* box : {m_ui.latitude, m_ui.longitude, m_ui.satellitePosition})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::showValiderWhenTyped);
}

// The latitude box says its editing is finished when it loses the focus,
// also while the window is taken apart: by then, no one listens.
MainWindow::~MainWindow()
{
    m_ui.latitude->disconnect(this);
}

// Without a satellite list the position is typed: "&Valider" shows once the
// city is chosen and the three boxes hold numbers.
void MainWindow::showValiderWhenTyped()
{
    if (m_satellitesListed || !m_cityIsChosen)
        return;
    bool numbers = true;
    for (const QLineEdit* box : {m_ui.latitude, m_ui.longitude, m_ui.satellitePosition})
        numbers = numbers && tryTextToNumber(box->text());
    m_ui.validate->setVisible(numbers);
}

void MainWindow::setVisible(const std::vector<QWidget*>& controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

void MainWindow::highlight(GraphicalButton& chosen, GraphicalButton& other)
{
    other.setBackColour(NotChosen);
    other.setChecked(false);
    chosen.setBackColour(Chosen);
    chosen.setChecked(true);
}

void MainWindow::tell(const QString& text)
{
    emit message(text);
}

void MainWindow::load()
{
    setScaledSize(*this, screenScale(), Form1DesignHeightTwips, Form1DesignWidthTwips);
    scaleControls();
    setTopmost(*this);
    show();
    centreOnScreen();

    std::vector<SatelliteRow> satellites;
    try {
        satellites = m_citiesDb.get().satellites();
        m_satelliteAliases = m_citiesDb.get().satelliteAliases();
    } catch (const VistarelError& e) {
        hide(); // a window without its lists would only puzzle
        emit failed(e.message());
        return;
    }
    m_satellites = satellites;
    m_satellitesListed = !satellites.empty();
    if (!m_satellitesListed)
        tell(QStringLiteral("La base de données ne contient aucun satellite : une fois la ville choisie, tapez "
                            "la position du satellite en degrés (est positif, ouest négatif) dans sa case, "
                            "puis validez."));
    QStringList shownRows;
    QList<QVariant> positions;
    shownRows.reserve(qsizetype(satellites.size()));
    positions.reserve(qsizetype(satellites.size()));
    for (const SatelliteRow& satellite : satellites) {
        shownRows << withoutBidiControls(satellite.shown());
        positions << satellite.positionText;
    }
    m_ui.satellite->addRows(shownRows, positions);

    for (QWidget* hidden : std::initializer_list<QWidget*>{m_ui.department, m_ui.validate, m_ui.cityList})
        hidden->setVisible(false);
    for (QLineEdit* box : {m_ui.latitude, m_ui.longitude, m_ui.satellitePosition})
        box->setText(QString());
    m_hemisphere = Hemisphere::South;
    m_ui.departmentCaption->setVisible(false);
    m_ui.cityCaption->setCaption(QStringLiteral("Choisissez votre Ville"));
    m_ui.cityCaption->setForeColour(design::DarkRed);
    m_ui.department->addRows(CitiesDb::departmentNumbers());
    setVisible(m_ui.stepsTwoThree, false);
    m_cityIsChosen = false;
    setVisible(m_ui.stepOne, true);
    m_ui.captureTimer->stop();
    m_ui.validate->setVisible(false);
    m_ui.departmentCaption->setCaption(QStringLiteral(" Choix du Departement"));
    m_ui.departmentCaption->setVisible(true);
    m_ui.department->setVisible(true);
    // The keyboard works at once, where the user starts: typing "75" picks Paris.
    activate(m_ui.department);
}

// The focus follows the steps of the choice, so that each step is typed at
// once; Tab still runs in the design's order. Not while the user steps
// through the closed list with the arrow keys, which Qt reports as choices
// too: the next step would steal the keys.
void MainWindow::focusOnceChosen(const ComboBox& combo, QWidget& next)
{
    if (!combo.isBrowsing())
        next.setFocus(Qt::OtherFocusReason);
}

void MainWindow::departmentChosen()
{
    m_ui.captureTimer->start();
    const QString typed = m_ui.department->currentText().trimmed();
    if (typed.isEmpty())
        return;
    if (CitiesDb::isDepartment(typed)) {
        const bool shownAlready = m_listsDepartment && m_ui.cityList->isVisible() &&
                                  m_ui.cityList->search().isEmpty() &&
                                  m_listed.code.compare(typed, Qt::CaseInsensitive) == 0;
        if (shownAlready)
            focusOnceChosen(*m_ui.department, *m_ui.cityList);
        else
            listDepartment(typed);
        return;
    }
    // A number of one to three digits, or "2" and a letter, meant a department.
    static const QRegularExpression departmentLike(QStringLiteral("^(\\d{1,3}|2[A-Za-z])$"));
    if (departmentLike.match(typed).hasMatch() && !isOverseas(typed)) {
        tell(QStringLiteral("Le département « %1 » n'existe pas : choisissez un numéro de 01 à 95 (2A ou 2B pour la "
                            "Corse), ou tapez le nom ou le code postal de la ville.")
                 .arg(printableText(typed)));
        return;
    }
    // A town's name, a postal code, a place's coordinates: all of France.
    placeTyped(typed);
}

void MainWindow::listDepartment(const QString& department)
{
    m_listed = m_citiesDb.get().cities(department);
    m_listsDepartment = true;
    m_ui.cityList->clearSearch();
    listFound({}, 0, QString(), false);
    m_ui.cityList->setVisible(true);
    if (m_listed.cities.empty())
        tell(QStringLiteral("Aucune ville n'est connue pour le département « %1 ». Choisissez-en un autre.")
                 .arg(m_listed.code));
    else
        focusOnceChosen(*m_ui.department, *m_ui.cityList);
}

void MainWindow::placeTyped(const QString& typed)
{
    const PlaceAnswer answer = findPlace(m_citiesDb.get().placeIndex(), typed, MaxListedCandidates);
    switch (answer.outcome) {
    case PlaceAnswer::Outcome::NotFound:
    case PlaceAnswer::Outcome::OutsideFrance:
        tell(answer.note);
        return;
    case PlaceAnswer::Outcome::Coordinates:
        coordinatesTyped(answer.point);
        if (!answer.note.isEmpty())
            tell(answer.note);
        return;
    case PlaceAnswer::Outcome::Taken:
        m_listsDepartment = false; // a commune of all of France: its department is set once chosen
        cityTaken(answer.candidates.front().commune);
        return;
    case PlaceAnswer::Outcome::Asked:
        break;
    }
    // The candidates, with their departments, the likeliest highlighted.
    m_listsDepartment = false;
    m_candidates = answer.candidates;
    m_candidatesTotal = answer.total;
    m_candidatesNote = answer.note;
    m_ui.cityList->clearSearch();
    listFound(m_candidates, m_candidatesTotal, m_candidatesNote, true);
    m_ui.cityList->setVisible(true);
    m_ui.cityList->setFocus(Qt::OtherFocusReason);
}

// The rows found, best first and the best highlighted; for a department
// without a search, its whole list in its order. Communes of all of France
// show their department (withDepartment); a note, when there is one, comes
// first and the number of those left out last, in rows that cannot be chosen.
void MainWindow::listFound(const std::vector<PlaceMatch>& found, std::size_t total, const QString& note,
                           bool withDepartment)
{
    const QString search = m_ui.cityList->search();
    const bool wholeDepartment = m_listsDepartment && search.isEmpty();
    const PlaceIndex* index = wholeDepartment ? nullptr : &m_citiesDb.get().placeIndex();
    QStringList shown;
    QList<QVariant> keys;
    if (wholeDepartment) {
        shown.reserve(qsizetype(m_listed.cities.size()));
        keys.reserve(qsizetype(m_listed.cities.size()));
        for (const CityRow& city : m_listed.cities) {
            shown << withoutBidiControls(city.shown());
            keys << city.key;
        }
    } else {
        for (const PlaceMatch& match : found) {
            shown << withoutBidiControls(index->shown(match, withDepartment));
            keys << index->commune(match.commune).key;
        }
    }
    m_ui.cityList->clear();
    const auto unchosen = [this](const QString& text) {
        auto* row = new QListWidgetItem(withoutBidiControls(text));
        row->setFlags(Qt::NoItemFlags);
        return row;
    };
    // The note in rows as narrow as the list: cut after its colon ("33070
    // n'est pas le code d'une commune :" / "code CEDEX ? communes du 33").
    const QString colon = QStringLiteral(" : ");
    const qsizetype cut = note.indexOf(colon);
    const QStringList noteRows = note.isEmpty() ? QStringList()
                                 : cut < 0      ? QStringList{note}
                                                : QStringList{note.left(cut + 2), note.mid(cut + colon.size())};
    for (const QString& row : noteRows)
        m_ui.cityList->addItem(unchosen(row));
    m_ui.cityList->addRows(shown, keys); // in one call: up to 900 rows
    const int first = int(noteRows.size());
    if (!wholeDepartment && found.empty()) // said in the list, where the user looks
        m_ui.cityList->addItem(
            unchosen(QStringLiteral("Aucune commune ne correspond à « %1 »").arg(printableText(search))));
    if (total > found.size()) {
        const std::size_t left = total - found.size();
        m_ui.cityList->addItem(unchosen(QStringLiteral("… et %1 %2 : précisez le nom ou le code")
                                            .arg(left)
                                            .arg(left == 1 ? QStringLiteral("autre") : QStringLiteral("autres"))));
    }
    if (!wholeDepartment && !found.empty()) {
        m_ui.cityList->setCurrentRow(first);
        m_ui.cityList->scrollToTop();
    }
    // What a screen reader says of the list while it is searched.
    const QString count = found.empty()       ? QStringLiteral("aucune commune")
                          : found.size() == 1 ? QStringLiteral("1 commune")
                                              : QStringLiteral("%1 communes").arg(std::max(found.size(), total));
    const QString description = wholeDepartment ? QString()
                                : search.isEmpty()
                                    ? QStringLiteral("Communes de toute la France : %1").arg(count)
                                    : QStringLiteral("Recherche « %1 » : %2").arg(printableText(search), count);
    if (m_ui.cityList->accessibleDescription() != description) // each change is told to a screen reader
        m_ui.cityList->setAccessibleDescription(description);
}

void MainWindow::citySearchChanged(const QString& typed)
{
    if (typed.isEmpty()) {
        listFound(m_candidates, m_candidatesTotal, m_candidatesNote, !m_listsDepartment);
        return;
    }
    const PlaceIndex& index = m_citiesDb.get().placeIndex();
    // The department's communes, or all of France for the candidates; a
    // postal code of another department, all of France too.
    const QString scope = m_listsDepartment ? m_listed.code : QString();
    std::vector<PlaceMatch> found = index.find(typed, scope, MaxListedCandidates);
    bool withDepartment = scope.isEmpty();
    if (found.empty() && !scope.isEmpty() && isPostalCode(typed)) {
        found = index.find(typed, QString(), MaxListedCandidates);
        withDepartment = true;
    }
    listFound(found, index.lastFoundCount(), QString(), withDepartment);
}

// A commune taken without asking from the department box: its department
// shown in the box, then chosen as a row of the list would be.
void MainWindow::cityTaken(std::size_t commune)
{
    const PlaceCommune city = m_citiesDb.get().placeIndex().commune(commune);
    m_ui.cityList->clear();
    auto* row = new QListWidgetItem(withoutBidiControls(city.nameText()), m_ui.cityList);
    row->setData(Qt::UserRole, city.key);
    m_ui.cityList->setCurrentItem(row);
    cityChosen();
}

void MainWindow::cityChosen()
{
    const QVariant key = m_ui.cityList->chosenKey();
    if (!key.isValid())
        return;
    const std::optional<FoundCity> city = m_citiesDb.get().findCity(key.toLongLong());
    // Without usable coordinates the city cannot be used: the lists stay.
    if (!city) {
        // Named as the list shows it: the record is gone from the file.
        const QString shown =
            m_ui.cityList->selectedItems().value(0) ? m_ui.cityList->selectedItems().value(0)->text() : QString();
        tell(QStringLiteral("La ville « %1 » est introuvable dans la base de données. Choisissez-en une autre.")
                 .arg(shown.section(QString(10, QLatin1Char(' ')), 0, 0)));
        return;
    }
    if (!within(city->latitudeDeg, PointingInput::Latitude) || !within(city->longitudeDeg, PointingInput::Longitude)) {
        tell(QStringLiteral("La base de données donne à « %1 » des coordonnées impossibles (la latitude doit être "
                            "comprise entre %2 et %3 degrés, la longitude entre %4 et %5). Choisissez une autre "
                            "ville.")
                 .arg(city->name, numberToText(-pointingInputLimitDeg(PointingInput::Latitude)),
                      numberToText(pointingInputLimitDeg(PointingInput::Latitude)),
                      numberToText(-pointingInputLimitDeg(PointingInput::Longitude)),
                      numberToText(pointingInputLimitDeg(PointingInput::Longitude))));
        return;
    }
    m_city = city;
    // A commune found by a search, maybe of another department (a postal
    // code of another, a name typed in the department box): its department
    // shown in the box.
    if (!m_listsDepartment || !m_ui.cityList->search().isEmpty()) {
        const PlaceIndex& index = m_citiesDb.get().placeIndex();
        const std::size_t commune = index.communeWithKey(key.toLongLong());
        if (commune != PlaceIndex::npos) {
            const PlaceCommune c = index.commune(commune);
            const QString department = c.department();
            const bool corsican = department == QLatin1String("2A") || department == QLatin1String("2B");
            m_ui.department->setEditText(corsican ? department : QString::fromUtf8(c.listedUnder.data(), 2));
        }
    }
    showPlace(city->name + QStringLiteral("   ") + city->code, numberToText(city->latitudeDeg),
              numberToText(city->longitudeDeg));
    // The station's side of Greenwich, from the longitude as shown.
    if (city->longitudeDeg >= 0)
        highlight(*m_ui.longitudeEast, *m_ui.longitudeWest);
    else
        highlight(*m_ui.longitudeWest, *m_ui.longitudeEast);
    northChosen();
}

// The place chosen: its name and coordinates shown, steps 2 and 3 open.
void MainWindow::showPlace(const QString& caption, const QString& latitudeText, const QString& longitudeText)
{
    m_ui.cityCaption->setForeColour(design::ButtonText);
    m_ui.cityCaption->setCaption(withoutBidiControls(caption));
    m_ui.latitude->setText(latitudeText);
    m_latitudeTyped = latitudeText; // what a paste is measured against
    m_ui.longitude->setText(longitudeText);

    setVisible(m_ui.cityChoice, false);
    setVisible(m_ui.stepOne, true);
    setVisible(m_ui.stepsTwoThree, true);
    m_ui.north->setBackColour(NotChosen);
    m_cityIsChosen = true;
    showValiderWhenTyped();
    // Without a satellite list, the position is typed in its box.
    (m_satellitesListed ? static_cast<QWidget&>(*m_ui.satellite) : *m_ui.satellitePosition)
        .setFocus(Qt::OtherFocusReason);
}

// A latitude and a longitude typed in the department box: no city, the point.
void MainWindow::coordinatesTyped(const CoordinatePair& point)
{
    m_city.reset();
    showPlace(QStringLiteral("Coordonnées saisies"), numberToText(point.latitudeDeg), numberToText(point.longitudeDeg));
    highlightPoint(point);
}

void MainWindow::satelliteChosen()
{
    const QVariant position = m_ui.satellite->chosenKey();
    if (!position.isValid())
        return; // a text typed in the box, not a row of the list
    m_ui.validate->setVisible(true);
    focusOnceChosen(*m_ui.satellite, *m_ui.validate);
    m_ui.satellitePosition->setText(position.toString());
    // The satellite's side of Greenwich, from the sign of its position.
    const auto row = std::size_t(m_ui.satellite->currentIndex());
    if (row < m_satellites.size() && m_satellites[row].positionDeg < 0)
        highlight(*m_ui.satelliteWest, *m_ui.satelliteEast);
    else
        highlight(*m_ui.satelliteEast, *m_ui.satelliteWest);
}

void MainWindow::coordinatesPasted(const QString& text)
{
    const std::optional<CoordinatePair> point = readCoordinatePair(text);
    m_ui.latitude->setText(numberToText(point->latitudeDeg));
    m_latitudeTyped = m_ui.latitude->text();
    m_ui.longitude->setText(numberToText(point->longitudeDeg));
    highlightPoint(*point);
    if (!inMetropolitanFrance(*point))
        tell(QStringLiteral("Ce point est hors de la France métropolitaine et de la Corse. Le calcul reste juste, "
                            "mais la liste des satellites a été choisie pour la France : certains peuvent être "
                            "trop bas ou invisibles d'ici."));
}

// The hemisphere and the side of Greenwich of a point.
void MainWindow::highlightPoint(const CoordinatePair& point)
{
    if (point.latitudeDeg >= 0)
        northChosen();
    else
        southChosen();
    if (point.longitudeDeg >= 0)
        highlight(*m_ui.longitudeEast, *m_ui.longitudeWest);
    else
        highlight(*m_ui.longitudeWest, *m_ui.longitudeEast);
}

// Letters typed in the satellite box: once they are not the chosen row,
// nothing is chosen until a row is, and "&Valider" hides.
void MainWindow::satelliteSearchEdited(const QString& typed)
{
    const int row = m_ui.satellite->currentIndex();
    if (row < 0 || typed == m_ui.satellite->itemText(row))
        return;
    const int cursor = m_ui.satellite->lineEdit()->cursorPosition();
    m_ui.satellite->setCurrentIndex(-1);
    m_ui.satellite->setEditText(typed); // the box keeps what the user typed, and where
    m_ui.satellite->lineEdit()->setCursorPosition(cursor);
    m_ui.satellitePosition->clear();
    m_ui.validate->setVisible(false);
    for (GraphicalButton* side : {m_ui.satelliteWest, m_ui.satelliteEast}) {
        side->setBackColour(NotChosen);
        side->setChecked(false);
    }
}

// What the result is for: "Brest (29200) — Eutelsat 5 West B — Fransat, 5° Ouest",
// "coordonnées saisies" once the boxes no longer hold the city's coordinates,
// and a typed position by its value.
SheetSubject MainWindow::subject() const
{
    const bool cityShown = m_city && m_ui.latitude->text() == numberToText(m_city->latitudeDeg) &&
                           m_ui.longitude->text() == numberToText(m_city->longitudeDeg);
    const QString place =
        cityShown ? QStringLiteral("%1 (%2)").arg(m_city->name, m_city->code) : QStringLiteral("coordonnées saisies");
    const QString position = m_ui.satellitePosition->text();
    const double positionDeg = textToNumber(position); // checked before
    QString satellite = QStringLiteral("satellite à %1").arg(satellitePositionForPerson(positionDeg));
    // The satellite of the row chosen last, while the position box still holds its position.
    const int row = m_ui.satellite->currentIndex();
    if (row >= 0 && std::size_t(row) < m_satellites.size() && m_satellites[std::size_t(row)].positionText == position)
        satellite =
            QStringLiteral("%1, %2").arg(m_satellites[std::size_t(row)].name, satellitePositionForPerson(positionDeg));
    return {withoutBidiControls(place), withoutBidiControls(satellite),
            cityShown ? withoutBidiControls(m_city->name) : QString(), position};
}

void MainWindow::northChosen()
{
    if (m_hemisphere != Hemisphere::South)
        return;
    m_hemisphere = Hemisphere::North;
    highlight(*m_ui.north, *m_ui.south);
}

void MainWindow::southChosen()
{
    if (m_hemisphere != Hemisphere::North)
        return;
    m_hemisphere = Hemisphere::South;
    highlight(*m_ui.south, *m_ui.north);
}

void MainWindow::satelliteWestChosen()
{
    highlight(*m_ui.satelliteWest, *m_ui.satelliteEast);
}

void MainWindow::satelliteEastChosen()
{
    highlight(*m_ui.satelliteEast, *m_ui.satelliteWest);
}

void MainWindow::captureInputs()
{
    if (m_cityIsChosen) {
        // A text the user is still typing is passed over until it is a number.
        if (const auto latitude = tryTextToNumber(m_ui.latitude->text()))
            m_inputs.latitudeDeg = roundTo2Decimals(*latitude);
        if (const auto longitude = tryTextToNumber(m_ui.longitude->text()))
            m_inputs.longitudeDeg = roundTo2Decimals(*longitude);
    }
    if (const auto position = tryTextToNumber(m_ui.satellitePosition->text()))
        m_inputs.satelliteDeg = *position;
}

bool MainWindow::checkInputs()
{
    // Each box with an example of its writing, in the user's number format.
    const struct {
        const QLineEdit& box;
        PointingInput input;
        double exampleDeg;
    } inputs[] = {
        {*m_ui.latitude, PointingInput::Latitude, 48.85},
        {*m_ui.longitude, PointingInput::Longitude, 2.35},
        {*m_ui.satellitePosition, PointingInput::SatellitePosition, 19.2},
    };
    for (const auto& input : inputs) {
        const QString text = input.box.text();
        try {
            readPointingInput(input.input, text);
        } catch (const VistarelError& e) {
            // Empty or not a number: an example shows the expected writing.
            const NumberProblem problem = readNumber(text).problem;
            const bool example = problem == NumberProblem::Empty || problem == NumberProblem::NotANumber;
            tell(example ? QStringLiteral("%1 Exemple : %2.").arg(e.message(), numberToText(input.exampleDeg))
                         : e.message());
            return false;
        }
    }
    return true;
}

void MainWindow::validate()
{
    // The result is computed from what the boxes show, not from the last tick.
    captureInputs();
    if (!checkInputs())
        return;
    // A result that cannot be computed is told: the user stays here with their choices.
    emit validated(m_inputs, subject());
}

void MainWindow::quit()
{
    emit quitRequested();
}

void MainWindow::showReadMe()
{
    emit helpRequested(helpUrl());
}

void MainWindow::showMakersPage()
{
    emit makersPageRequested();
}
