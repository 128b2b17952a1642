#include "MainWindow.h"

#include "CitiesDb.h"
#include "Control.h"
#include "Designs.h"
#include "FormWindow.h"
#include "Module1.h"
#include "NumberText.h"
#include "Palette.h"
#include "Program.h"
#include "ResultWindow.h"
#include "ScreenScale.h"
#include "VistarelError.h"

#include <QComboBox>
#include <QListWidget>

#include <optional>

namespace {

constexpr Colour Chosen = design::Red;           // back colour of the chosen direction
constexpr Colour NotChosen = design::ButtonFace; // and of its partner
constexpr double North = 1, South = 2;           // Module1's Hemisphere
constexpr int DatabaseFailure = 1;               // exit status

// The three inputs "&Valider" checks, with what the user calls them.
struct Input {
    const char16_t* control;
    const char* name;
    double lowestDeg, highestDeg;
    double exampleDeg; // shown in the user's number format when the text is not a number
};
constexpr Input Inputs[] = {
    {u"Text2", "La latitude", -90, 90, 48.85},
    {u"Text3", "La longitude", -180, 180, 2.35},
    {u"Text4", "La position du satellite", -180, 180, 19.2},
};

} // namespace

MainWindow::MainWindow(Program& program) : LoadedWindow(program, form1Design())
{
    using Handler = void (MainWindow::*)();
    const std::pair<const char16_t*, Handler> clicks[] = {
        {u"Combo3", &MainWindow::Combo3_Click},     {u"List2", &MainWindow::List2_Click},
        {u"Combo1", &MainWindow::Combo1_Click},     {u"Option4", &MainWindow::Option4_Click},
        {u"Option5", &MainWindow::Option5_Click},   {u"Option8", &MainWindow::Option8_Click},
        {u"Option9", &MainWindow::Option9_Click},   {u"Command1", &MainWindow::Command1_Click},
        {u"Command2", &MainWindow::Command2_Click}, {u"LisezMoi", &MainWindow::LisezMoi_Click},
        {u"Nembra", &MainWindow::Nembra_Click}};
    for (const auto& [name, handler] : clicks)
        connect(&control(name), &Control::click, this, handler);
    connect(&control(u"Timer1"), &Control::timer, this, &MainWindow::Timer1_Timer);
    // Closed by the platform (Alt+F4, the window manager): as "&Quitter".
    form().setCloseHandler([this] { Command2_Click(); });
}

void MainWindow::show(std::initializer_list<const char16_t*> names, bool visible)
{
    for (const char16_t* name : names)
        control(name).setVisible(visible);
}

void MainWindow::highlight(const char16_t* chosen, const char16_t* other)
{
    control(other).setBackColour(NotChosen);
    control(chosen).setBackColour(Chosen);
}

void MainWindow::tell(const QString& text)
{
    m_program.tell(&form(), text);
}

void MainWindow::load()
{
    Module1& m = module1();
    FormWindow& window = form();
    SetScaledSize(window, Form1DesignHeightTwips, Form1DesignWidthTwips);
    CaptureLayout(window);
    ApplyLayoutScale(window);
    SetTopmost(window);
    window.show();
    window.centreOnScreen();

    QStringList satellites;
    try {
        OpenCitiesDb();
        satellites = ListSatellites();
    } catch (const VistarelError& e) {
        window.hide(); // a window without its lists would only puzzle
        tell(e.message() + QStringLiteral("\n\nVistarel doit s'arrêter."));
        m_program.end(DatabaseFailure);
        return;
    }
    if (satellites.isEmpty())
        tell(QStringLiteral("La base de données ne contient aucun satellite."));
    for (const QString& row : satellites)
        control(u"Combo1").addItem(row);

    show({u"Combo3", u"Command1", u"List2"}, false);
    for (const char16_t* text : {u"Text2", u"Text3", u"Text4"})
        control(text).setText(QString());
    m.Hemisphere = South;
    control(u"Label21").setVisible(false);
    control(u"Label4").setText(QStringLiteral("Choisissez votre Ville"));
    control(u"Label4").setForeColour(design::DarkRed);
    for (const QString& department : DepartmentNumbers())
        control(u"Combo3").addItem(department);
    show({u"Shape1",  u"Shape2",  u"Shape4",  u"Shape5",  u"Shape6",  u"Label16", u"Label1",  u"Label2",
          u"Label3",  u"Label12", u"Label13", u"Label14", u"Label15", u"Label19", u"Option4", u"Option5",
          u"Option6", u"Option7", u"Option8", u"Option9", u"Combo1",  u"Text2",   u"Text3",   u"Text4"},
         false);
    m.CityChosen = 0;
    show({u"Shape3", u"Label11"}, true);
    control(u"Timer1").setTimerEnabled(false);
    control(u"Command1").setVisible(false);
    control(u"Label21").setText(QStringLiteral(" Choix du Departement"));
    show({u"Label21", u"Combo3"}, true);
    window.activate(); // the keyboard works at once
}

void MainWindow::Combo3_Click()
{
    control(u"Timer1").setTimerEnabled(true);
    const QString department = control(u"Combo3").text();
    if (department.trimmed().isEmpty())
        return;
    control(u"List2").clearItems();
    QStringList cities;
    try {
        cities = ListCities(department);
    } catch (const VistarelError& e) {
        tell(e.message());
        return;
    }
    for (const QString& row : cities)
        control(u"List2").addItem(row);
    control(u"List2").setVisible(true);
    if (cities.isEmpty())
        tell(QStringLiteral("Aucune ville n'est connue pour le département « %1 ». Choisissez-en un autre.")
                 .arg(module1().DepartmentCode));
}

void MainWindow::List2_Click()
{
    const auto* list = qobject_cast<QListWidget*>(control(u"List2").widget());
    const QList<QListWidgetItem*> picked = list->selectedItems();
    const QString row = picked.isEmpty() ? QString() : picked.front()->text();
    std::optional<FoundCity> city;
    try {
        city = FindCity(row);
    } catch (const VistarelError& e) {
        tell(e.message());
        return;
    }
    if (!city) {
        // Without its coordinates the city cannot be used: the lists stay.
        tell(QStringLiteral("La ville « %1 » est introuvable dans la base de données. Choisissez-en une autre.")
                 .arg(module1().SelectedCity));
        return;
    }
    control(u"Label4").setForeColour(design::ButtonText);
    control(u"Label4").setText(city->name + QStringLiteral("   ") + city->code);
    control(u"Text2").setText(city->latitudeText);
    control(u"Text3").setText(city->longitudeText);

    show({u"List2", u"Shape7", u"Combo3", u"Label21"}, false);
    show({u"Shape1", u"Shape2", u"Shape3", u"Shape4", u"Shape5", u"Shape6", u"Label16", u"Label1", u"Label2", u"Label3",
          u"Label11", u"Label12", u"Label13", u"Label19", u"Label14", u"Label15"},
         true);
    control(u"Option4").setVisible(true);
    control(u"Option4").setBackColour(NotChosen);
    show({u"Option5", u"Option6", u"Option7", u"Option8", u"Option9", u"Combo1", u"Text2", u"Text3", u"Text4"}, true);
    module1().CityChosen = 1;

    // The station's side of Greenwich, from the longitude as shown.
    if (TextToNumber(control(u"Text3").text().trimmed()) >= 0)
        highlight(u"Option6", u"Option7");
    else
        highlight(u"Option7", u"Option6");
    Option4_Click();
}

void MainWindow::Combo1_Click()
{
    control(u"Command1").setVisible(true);
    const auto* combo = qobject_cast<const QComboBox*>(control(u"Combo1").widget());
    control(u"Text4").setText(SatelliteRowPosition(combo->currentText()));
    if (control(u"Text4").text().trimmed().startsWith(QLatin1Char('-')))
        highlight(u"Option8", u"Option9");
    else
        highlight(u"Option9", u"Option8");
}

void MainWindow::Option4_Click()
{
    if (module1().Hemisphere != South)
        return;
    module1().Hemisphere = North;
    highlight(u"Option4", u"Option5");
}

void MainWindow::Option5_Click()
{
    if (module1().Hemisphere != North)
        return;
    module1().Hemisphere = South;
    highlight(u"Option5", u"Option4");
}

void MainWindow::Option8_Click()
{
    highlight(u"Option8", u"Option9");
}

void MainWindow::Option9_Click()
{
    highlight(u"Option9", u"Option8");
}

void MainWindow::Timer1_Timer()
{
    Module1& m = module1();
    if (m.CityChosen == 1) {
        // A text the user is still typing is passed over until it is a number.
        if (const auto latitude = tryTextToNumber(control(u"Text2").text()))
            m.LatitudeText = NumberToText(RoundTo2Decimals(*latitude));
        if (const auto longitude = tryTextToNumber(control(u"Text3").text()))
            m.LongitudeText = NumberToText(RoundTo2Decimals(*longitude));
    }
    m.SatPositionText = control(u"Text4").text();
}

bool MainWindow::checkInputs()
{
    for (const Input& input : Inputs) {
        const QString text = control(input.control).text();
        const std::optional<double> value = tryTextToNumber(text);
        const QString name = QString::fromUtf8(input.name);
        if (!value) {
            tell(text.trimmed().isEmpty() ? QStringLiteral("%1 est vide : entrez un nombre de degrés.").arg(name)
                                          : QStringLiteral("%1 « %2 » n'est pas un nombre (exemple : %3).")
                                                .arg(name, text, NumberToText(input.exampleDeg)));
            return false;
        }
        if (!(*value >= input.lowestDeg && *value <= input.highestDeg)) {
            tell(QStringLiteral("%1 « %2 » doit être comprise entre %3 et %4 degrés.")
                     .arg(name, text, NumberToText(input.lowestDeg), NumberToText(input.highestDeg)));
            return false;
        }
    }
    return true;
}

void MainWindow::Command1_Click()
{
    // The result is computed from what the boxes show, not from the last tick.
    Timer1_Timer();
    if (!checkInputs())
        return;
    if (!m_program.showResultWindow())
        return; // told; the user stays here with their choices
    m_program.unloadMainWindow();
}

void MainWindow::Command2_Click()
{
    CloseCitiesDb();
    m_program.end(0);
}

void MainWindow::LisezMoi_Click()
{
    m_program.showHelp(&form(), Program::helpUrl());
}

void MainWindow::Nembra_Click()
{
    m_program.showMakersPage(&form());
}
