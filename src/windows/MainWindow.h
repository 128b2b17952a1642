#pragma once

#include "CitiesDb.h"
#include "DesignedWindow.h"
#include "DishPointing.h"
#include "Form1Design.h"
#include "PlaceSearch.h"
#include "SheetContent.h"

#include <vector>

class CitiesDbOnce;

// Form1: the user picks a department, a city of it and a satellite; a timer
// copies latitude, longitude and satellite position into the inputs of the
// calculation ten times a second; "&Valider" hands them over for the result.
class MainWindow : public DesignedWindow {
    Q_OBJECT

public:
    // The city database is opened at the window's load, or at its first use.
    MainWindow(const ScaleFactors& scale, CitiesDbOnce& cities);
    ~MainWindow() override;
    void load();

    const design::form1::Widgets& widgets() const { return m_ui; }

signals:
    // "&Valider" with inputs that can be computed, and what they are for.
    void validated(const PointingInputs& inputs, const SheetSubject& subject);
    void quitRequested();       // "&Quitter", or closed by the platform
    void makersPageRequested(); // "Nembra"
    // The window cannot work (its database cannot serve): the run cannot go on.
    void failed(const QString& text);

protected:
    void closeRequestedByPlatform() override { quit(); } // as "&Quitter"

private:
    enum class Hemisphere { North, South };

    void connectCityChoice();
    void connectSatelliteChoice();
    void connectCoordinates();

    // What the user does, each answered by one control of the design.
    void departmentChosen();                      // Combo3: a department picked, or typed and confirmed
    void citySearchChanged(const QString& typed); // List2: letters typed in the city list
    void cityChosen();                            // List2: a city picked
    void satelliteChosen();                       // Combo1: a satellite picked
    void northChosen();                           // Option4 "NORD"
    void southChosen();                           // Option5 "SUD"
    void satelliteWestChosen();                   // Option8 "OUEST"
    void satelliteEastChosen();                   // Option9 "EST"
    void captureInputs();                         // Timer1: every 100 ms once a department is chosen
    void validate();                              // Command1 "&Valider"
    void quit();                                  // Command2 "&Quitter", and a close by the platform
    void showReadMe();                            // LisezMoi "Lisez Moi"
    void showMakersPage();                        // Nembra "Nembra"

    void showValiderWhenTyped();
    void listDepartment(const QString& department);
    void listFound(const std::vector<PlaceMatch>& found, std::size_t total, const QString& note, bool withDepartment);
    void placeTyped(const QString& typed);
    void cityTaken(std::size_t commune);
    void showPlace(const QString& caption, const QString& latitudeText, const QString& longitudeText);
    void coordinatesTyped(const CoordinatePair& point);
    void coordinatesPasted(const QString& text);
    void highlightPoint(const CoordinatePair& point);
    void satelliteSearchEdited(const QString& typed);
    SheetSubject subject() const;
    static void setVisible(const std::vector<QWidget*>& controls, bool visible);
    static void highlight(GraphicalButton& chosen, GraphicalButton& other);
    void focusOnceChosen(const ComboBox& combo, QWidget& next);
    bool checkInputs();
    void tell(const QString& text);

    CitiesDbOnce& m_citiesDb;
    design::form1::Widgets m_ui;

    ListedCities m_listed;                  // the department's rows, in the table's order
    bool m_listsDepartment = false;         // the list holds m_listed; else candidates of all of France
    std::vector<PlaceMatch> m_candidates;   // of a place typed in the department box
    std::size_t m_candidatesTotal = 0;      // found, before the list's limit
    QString m_candidatesNote;               // said above them: a CEDEX code
    std::optional<FoundCity> m_city;        // the city chosen
    std::vector<SatelliteRow> m_satellites; // as the satellite box lists them
    std::vector<SatelliteAlias> m_satelliteAliases;
    QString m_latitudeTyped;         // the latitude box's text after the user's last edit
    bool m_satellitesListed = false; // without, the position is typed
    bool m_cityIsChosen = false;     // false after each load, true once a city is chosen
    Hemisphere m_hemisphere = Hemisphere::South;
    PointingInputs m_inputs; // as the last capture left them
};
