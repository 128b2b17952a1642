#include "MainWindow.h"

#include "CaptionLabel.h"
#include "CitiesDb.h"
#include "ComboBox.h"
#include "CoordinateText.h"
#include "Designs.h"
#include "DishPointing.h"
#include "Form1Design.h"
#include "FormWindow.h"
#include "GraphicalButton.h"
#include "HelpPages.h"
#include "ListBox.h"
#include "NumberText.h"
#include "Palette.h"
#include "PrintableText.h"
#include "ScreenScale.h"
#include "ShownText.h"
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

constexpr auto form1 = [](std::string_view name) consteval
{
    return design::form1::control(name);
};

// The choice of the city: the department's caption and box, the list and its panel.
constexpr DesignedControl CityChoice[] = {form1("List2"), form1("Shape7"), form1("Combo3"), form1("Label21")};
// The first step's marker.
constexpr DesignedControl StepOne[] = {form1("Shape3"), form1("Label11")};
// Steps 2 and 3, the coordinates and the satellite, shown once the city is chosen.
constexpr DesignedControl StepsTwoThree[] = {
    form1("Shape1"),  form1("Shape2"),  form1("Shape4"),  form1("Shape5"),  form1("Shape6"),  form1("Label16"),
    form1("Label1"),  form1("Label2"),  form1("Label3"),  form1("Label12"), form1("Label13"), form1("Label14"),
    form1("Label15"), form1("Label19"), form1("Option4"), form1("Option5"), form1("Option6"), form1("Option7"),
    form1("Option8"), form1("Option9"), form1("Combo1"),  form1("Text2"),   form1("Text3"),   form1("Text4")};

bool within(double valueDeg, PointingInput input)
{
    return std::fabs(valueDeg) <= pointingInputLimitDeg(input);
}

} // namespace

MainWindow::MainWindow(const ScaleFactors& scale, CitiesSource cities)
    : LoadedWindow(form1Design(), scale), m_citiesDb(std::move(cities)),
      m_departmentCaption(bind<CaptionLabel>(form1("Label21"))), m_departmentBox(bind<ComboBox>(form1("Combo3"))),
      m_cityList(bind<ListBox>(form1("List2"))), m_cityLabel(bind<CaptionLabel>(form1("Label4"))),
      m_latitudeBox(bind<QLineEdit>(form1("Text2"))), m_longitudeBox(bind<QLineEdit>(form1("Text3"))),
      m_satellitePositionBox(bind<QLineEdit>(form1("Text4"))), m_northButton(bind<GraphicalButton>(form1("Option4"))),
      m_southButton(bind<GraphicalButton>(form1("Option5"))),
      m_longitudeEastButton(bind<GraphicalButton>(form1("Option6"))),
      m_longitudeWestButton(bind<GraphicalButton>(form1("Option7"))),
      m_satelliteWestButton(bind<GraphicalButton>(form1("Option8"))),
      m_satelliteEastButton(bind<GraphicalButton>(form1("Option9"))), m_satelliteBox(bind<ComboBox>(form1("Combo1"))),
      m_captureTimer(form().timer(form1("Timer1"))), m_validateButton(bind<QPushButton>(form1("Command1"))),
      m_cityChoice(bind(CityChoice)), m_stepOne(bind(StepOne)), m_stepsTwoThree(bind(StepsTwoThree))
{
    onSignal(m_departmentBox, &QComboBox::activated, [this] { departmentChosen(); });
    onSignal(m_cityList, &ListBox::chosen, [this] { cityChosen(); });
    connect(&m_cityList, &ListBox::searchChanged, this,
            [this](const QString& typed) { guarded([this, typed] { citySearchChanged(typed); }); });
    m_satelliteBox.setRowFinder(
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
    connect(&m_satellitePositionBox, &QLineEdit::textEdited, this, [this](const QString& position) {
        const QVariant chosen = m_satelliteBox.chosenKey();
        if (chosen.isValid() && position != chosen.toString()) {
            m_satelliteBox.setCurrentIndex(-1);
            m_satelliteBox.setEditText(QString());
        }
    });
    connect(m_satelliteBox.lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& typed) { guarded([this, typed] { satelliteSearchEdited(typed); }); });
    // Both coordinates in one text, as a GPS or a map gives them: pasted (the
    // text grows by more than one character at once), or typed and confirmed
    // by Enter or by leaving the box, so that "48.85 2" is not taken while the
    // user is still typing "48.85 2.35".
    connect(&m_latitudeBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        const bool pasted = text.size() > m_latitudeTyped.size() + 1;
        m_latitudeTyped = text;
        if (pasted && readCoordinatePair(text))
            coordinatesPasted(text);
    });
    connect(&m_latitudeBox, &QLineEdit::returnPressed, this, [this] {
        const QString text = m_latitudeBox.text();
        if (!text.trimmed().isEmpty() && !tryTextToNumber(text) && !readCoordinatePair(text))
            tell(QStringLiteral("« %1 » n'est ni une latitude ni un couple de coordonnées.\n%2")
                     .arg(quotedText(text), coordinatePairForms()));
    });
    connect(&m_latitudeBox, &QLineEdit::editingFinished, this, [this] {
        if (readCoordinatePair(m_latitudeBox.text()))
            coordinatesPasted(m_latitudeBox.text());
    });
    onSignal(m_satelliteBox, &QComboBox::activated, [this] { satelliteChosen(); });
    onSignal(m_northButton, &QPushButton::clicked, [this] { northChosen(); });
    onSignal(m_southButton, &QPushButton::clicked, [this] { southChosen(); });
    onSignal(m_satelliteWestButton, &QPushButton::clicked, [this] { satelliteWestChosen(); });
    onSignal(m_satelliteEastButton, &QPushButton::clicked, [this] { satelliteEastChosen(); });
    onSignal(m_validateButton, &QPushButton::clicked, [this] { validate(); });
    onSignal(bind<QPushButton>(form1("Command2")), &QPushButton::clicked, [this] { quit(); });
    onSignal(bind<QPushButton>(form1("LisezMoi")), &QPushButton::clicked, [this] { showReadMe(); });
    onSignal(bind<QPushButton>(form1("Nembra")), &QPushButton::clicked, [this] { showMakersPage(); });
    onTick(m_captureTimer, [this] { captureInputs(); });
    // City rows are all one line of one font: their height is measured once,
    // not for each of the (up to 887) rows of a department.
    m_cityList.setUniformItemSizes(true);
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
    connect(m_departmentBox.lineEdit(), &QLineEdit::returnPressed, typed, [typed] { typed->start(); });
    // Closed by the platform (Alt+F4, the window manager): as "&Quitter".
    onClose([this] { quit(); });
    for (QLineEdit* box : {&m_latitudeBox, &m_longitudeBox, &m_satellitePositionBox})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::showValiderWhenTyped);
}

// The latitude box says its editing is finished when it loses the focus,
// also while the window is taken apart: by then, no one listens.
MainWindow::~MainWindow()
{
    if (formIfAny())
        m_latitudeBox.disconnect(this);
}

// Without a satellite list the position is typed: "&Valider" shows once the
// city is chosen and the three boxes hold numbers.
void MainWindow::showValiderWhenTyped()
{
    if (m_satellitesListed || !m_cityIsChosen)
        return;
    bool numbers = true;
    for (const QLineEdit* box : {&m_latitudeBox, &m_longitudeBox, &m_satellitePositionBox})
        numbers = numbers && tryTextToNumber(box->text());
    m_validateButton.setVisible(numbers);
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
    FormWindow& window = form();
    setScaledSize(window, screenScale(), Form1DesignHeightTwips, Form1DesignWidthTwips);
    scaleControls();
    setTopmost(window);
    window.show();
    window.centreOnScreen();

    std::vector<SatelliteRow> satellites;
    try {
        satellites = m_citiesDb().satellites();
        m_satelliteAliases = m_citiesDb().satelliteAliases();
    } catch (const VistarelError& e) {
        window.hide(); // a window without its lists would only puzzle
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
    m_satelliteBox.addRows(shownRows, positions);

    for (QWidget* hidden : std::initializer_list<QWidget*>{&m_departmentBox, &m_validateButton, &m_cityList})
        hidden->setVisible(false);
    for (QLineEdit* box : {&m_latitudeBox, &m_longitudeBox, &m_satellitePositionBox})
        box->setText(QString());
    m_hemisphere = Hemisphere::South;
    m_departmentCaption.setVisible(false);
    m_cityLabel.setCaption(QStringLiteral("Choisissez votre Ville"));
    m_cityLabel.setForeColour(design::DarkRed);
    m_departmentBox.addRows(CitiesDb::departmentNumbers());
    setVisible(m_stepsTwoThree, false);
    m_cityIsChosen = false;
    setVisible(m_stepOne, true);
    m_captureTimer.stop();
    m_validateButton.setVisible(false);
    m_departmentCaption.setCaption(QStringLiteral(" Choix du Departement"));
    m_departmentCaption.setVisible(true);
    m_departmentBox.setVisible(true);
    // The keyboard works at once, where the user starts: typing "75" picks Paris.
    window.activate(&m_departmentBox);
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
    m_captureTimer.start();
    const QString typed = m_departmentBox.currentText().trimmed();
    if (typed.isEmpty())
        return;
    if (CitiesDb::isDepartment(typed)) {
        const bool shownAlready = m_listsDepartment && m_cityList.isVisible() && m_cityList.search().isEmpty() &&
                                  m_listed.code.compare(typed, Qt::CaseInsensitive) == 0;
        if (shownAlready)
            focusOnceChosen(m_departmentBox, m_cityList);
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
    m_listed = m_citiesDb().cities(department);
    m_listsDepartment = true;
    m_cityList.clearSearch();
    listFound({}, 0, QString(), false);
    m_cityList.setVisible(true);
    if (m_listed.cities.empty())
        tell(QStringLiteral("Aucune ville n'est connue pour le département « %1 ». Choisissez-en un autre.")
                 .arg(m_listed.code));
    else
        focusOnceChosen(m_departmentBox, m_cityList);
}

void MainWindow::placeTyped(const QString& typed)
{
    const PlaceAnswer answer = findPlace(m_citiesDb().placeIndex(), typed, MaxListedCandidates);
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
    m_cityList.clearSearch();
    listFound(m_candidates, m_candidatesTotal, m_candidatesNote, true);
    m_cityList.setVisible(true);
    m_cityList.setFocus(Qt::OtherFocusReason);
}

// The rows found, best first and the best highlighted; for a department
// without a search, its whole list in its order. Communes of all of France
// show their department (withDepartment); a note, when there is one, comes
// first and the number of those left out last, in rows that cannot be chosen.
void MainWindow::listFound(const std::vector<PlaceMatch>& found, std::size_t total, const QString& note,
                           bool withDepartment)
{
    const QString search = m_cityList.search();
    const bool wholeDepartment = m_listsDepartment && search.isEmpty();
    const PlaceIndex* index = wholeDepartment ? nullptr : &m_citiesDb().placeIndex();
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
    m_cityList.clear();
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
        m_cityList.addItem(unchosen(row));
    m_cityList.addRows(shown, keys); // in one call: up to 900 rows
    const int first = int(noteRows.size());
    if (!wholeDepartment && found.empty()) // said in the list, where the user looks
        m_cityList.addItem(
            unchosen(QStringLiteral("Aucune commune ne correspond à « %1 »").arg(printableText(search))));
    if (total > found.size()) {
        const std::size_t left = total - found.size();
        m_cityList.addItem(unchosen(QStringLiteral("… et %1 %2 : précisez le nom ou le code")
                                        .arg(left)
                                        .arg(left == 1 ? QStringLiteral("autre") : QStringLiteral("autres"))));
    }
    if (!wholeDepartment && !found.empty()) {
        m_cityList.setCurrentRow(first);
        m_cityList.scrollToTop();
    }
    // What a screen reader says of the list while it is searched.
    const QString count = found.empty()       ? QStringLiteral("aucune commune")
                          : found.size() == 1 ? QStringLiteral("1 commune")
                                              : QStringLiteral("%1 communes").arg(std::max(found.size(), total));
    const QString description = wholeDepartment ? QString()
                                : search.isEmpty()
                                    ? QStringLiteral("Communes de toute la France : %1").arg(count)
                                    : QStringLiteral("Recherche « %1 » : %2").arg(printableText(search), count);
    if (m_cityList.accessibleDescription() != description) // each change is told to a screen reader
        m_cityList.setAccessibleDescription(description);
}

void MainWindow::citySearchChanged(const QString& typed)
{
    if (typed.isEmpty()) {
        listFound(m_candidates, m_candidatesTotal, m_candidatesNote, !m_listsDepartment);
        return;
    }
    const PlaceIndex& index = m_citiesDb().placeIndex();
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
    const PlaceCommune city = m_citiesDb().placeIndex().commune(commune);
    m_cityList.clear();
    auto* row = new QListWidgetItem(withoutBidiControls(city.nameText()), &m_cityList);
    row->setData(Qt::UserRole, city.key);
    m_cityList.setCurrentItem(row);
    cityChosen();
}

void MainWindow::cityChosen()
{
    const QVariant key = m_cityList.chosenKey();
    if (!key.isValid())
        return;
    const std::optional<FoundCity> city = m_citiesDb().findCity(key.toLongLong());
    // Without usable coordinates the city cannot be used: the lists stay.
    if (!city) {
        // Named as the list shows it: the record is gone from the file.
        const QString shown =
            m_cityList.selectedItems().value(0) ? m_cityList.selectedItems().value(0)->text() : QString();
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
    if (!m_listsDepartment || !m_cityList.search().isEmpty()) {
        const PlaceIndex& index = m_citiesDb().placeIndex();
        const std::size_t commune = index.communeWithKey(key.toLongLong());
        if (commune != PlaceIndex::npos) {
            const PlaceCommune c = index.commune(commune);
            const QString department = c.department();
            const bool corsican = department == QLatin1String("2A") || department == QLatin1String("2B");
            m_departmentBox.setEditText(corsican ? department : QString::fromUtf8(c.listedUnder.data(), 2));
        }
    }
    showPlace(city->name + QStringLiteral("   ") + city->code, numberToText(city->latitudeDeg),
              numberToText(city->longitudeDeg));
    // The station's side of Greenwich, from the longitude as shown.
    if (city->longitudeDeg >= 0)
        highlight(m_longitudeEastButton, m_longitudeWestButton);
    else
        highlight(m_longitudeWestButton, m_longitudeEastButton);
    northChosen();
}

// The place chosen: its name and coordinates shown, steps 2 and 3 open.
void MainWindow::showPlace(const QString& caption, const QString& latitudeText, const QString& longitudeText)
{
    m_cityLabel.setForeColour(design::ButtonText);
    m_cityLabel.setCaption(withoutBidiControls(caption));
    m_latitudeBox.setText(latitudeText);
    m_latitudeTyped = latitudeText; // what a paste is measured against
    m_longitudeBox.setText(longitudeText);

    setVisible(m_cityChoice, false);
    setVisible(m_stepOne, true);
    setVisible(m_stepsTwoThree, true);
    m_northButton.setBackColour(NotChosen);
    m_cityIsChosen = true;
    showValiderWhenTyped();
    // Without a satellite list, the position is typed in its box.
    (m_satellitesListed ? static_cast<QWidget&>(m_satelliteBox) : m_satellitePositionBox)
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
    const QVariant position = m_satelliteBox.chosenKey();
    if (!position.isValid())
        return; // a text typed in the box, not a row of the list
    m_validateButton.setVisible(true);
    focusOnceChosen(m_satelliteBox, m_validateButton);
    m_satellitePositionBox.setText(position.toString());
    // The satellite's side of Greenwich, from the sign of its position.
    const auto row = std::size_t(m_satelliteBox.currentIndex());
    if (row < m_satellites.size() && m_satellites[row].positionDeg < 0)
        highlight(m_satelliteWestButton, m_satelliteEastButton);
    else
        highlight(m_satelliteEastButton, m_satelliteWestButton);
}

void MainWindow::coordinatesPasted(const QString& text)
{
    const std::optional<CoordinatePair> point = readCoordinatePair(text);
    m_latitudeBox.setText(numberToText(point->latitudeDeg));
    m_latitudeTyped = m_latitudeBox.text();
    m_longitudeBox.setText(numberToText(point->longitudeDeg));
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
        highlight(m_longitudeEastButton, m_longitudeWestButton);
    else
        highlight(m_longitudeWestButton, m_longitudeEastButton);
}

// Letters typed in the satellite box: once they are not the chosen row,
// nothing is chosen until a row is, and "&Valider" hides.
void MainWindow::satelliteSearchEdited(const QString& typed)
{
    const int row = m_satelliteBox.currentIndex();
    if (row < 0 || typed == m_satelliteBox.itemText(row))
        return;
    const int cursor = m_satelliteBox.lineEdit()->cursorPosition();
    m_satelliteBox.setCurrentIndex(-1);
    m_satelliteBox.setEditText(typed); // the box keeps what the user typed, and where
    m_satelliteBox.lineEdit()->setCursorPosition(cursor);
    m_satellitePositionBox.clear();
    m_validateButton.setVisible(false);
    for (GraphicalButton* side : {&m_satelliteWestButton, &m_satelliteEastButton}) {
        side->setBackColour(NotChosen);
        side->setChecked(false);
    }
}

// What the result is for: "Brest (29200) — Eutelsat 5 West B — Fransat, 5° Ouest",
// "coordonnées saisies" once the boxes no longer hold the city's coordinates,
// and a typed position by its value.
SheetSubject MainWindow::subject() const
{
    const bool cityShown = m_city && m_latitudeBox.text() == numberToText(m_city->latitudeDeg) &&
                           m_longitudeBox.text() == numberToText(m_city->longitudeDeg);
    const QString place =
        cityShown ? QStringLiteral("%1 (%2)").arg(m_city->name, m_city->code) : QStringLiteral("coordonnées saisies");
    const QString position = m_satellitePositionBox.text();
    const double positionDeg = textToNumber(position); // checked before
    QString satellite = QStringLiteral("satellite à %1").arg(satellitePositionForPerson(positionDeg));
    // The satellite of the row chosen last, while the position box still holds its position.
    const int row = m_satelliteBox.currentIndex();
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
    highlight(m_northButton, m_southButton);
}

void MainWindow::southChosen()
{
    if (m_hemisphere != Hemisphere::North)
        return;
    m_hemisphere = Hemisphere::South;
    highlight(m_southButton, m_northButton);
}

void MainWindow::satelliteWestChosen()
{
    highlight(m_satelliteWestButton, m_satelliteEastButton);
}

void MainWindow::satelliteEastChosen()
{
    highlight(m_satelliteEastButton, m_satelliteWestButton);
}

void MainWindow::captureInputs()
{
    if (m_cityIsChosen) {
        // A text the user is still typing is passed over until it is a number.
        if (const auto latitude = tryTextToNumber(m_latitudeBox.text()))
            m_inputs.latitudeDeg = roundTo2Decimals(*latitude);
        if (const auto longitude = tryTextToNumber(m_longitudeBox.text()))
            m_inputs.longitudeDeg = roundTo2Decimals(*longitude);
    }
    if (const auto position = tryTextToNumber(m_satellitePositionBox.text()))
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
        {m_latitudeBox, PointingInput::Latitude, 48.85},
        {m_longitudeBox, PointingInput::Longitude, 2.35},
        {m_satellitePositionBox, PointingInput::SatellitePosition, 19.2},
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
