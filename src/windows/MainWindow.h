#pragma once

#include "CitiesDb.h"
#include "DishPointing.h"
#include "LoadedWindow.h"
#include "PlaceSearch.h"
#include "SheetContent.h"

#include <vector>

// Form1: the user picks a department, a city of it and a satellite; a timer
// copies latitude, longitude and satellite position into the inputs of the
// calculation ten times a second; "&Valider" opens the result window with them.
class MainWindow : public LoadedWindow {
    Q_OBJECT

public:
    explicit MainWindow(Program& program);
    ~MainWindow() override;
    void load();

private:
    enum class Hemisphere { North, South };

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
    void listCities(const CityIndex& index, const std::vector<CityMatch>& shown);
    void coordinatesPasted(const QString& text);
    SheetSubject subject() const;
    static void setVisible(const std::vector<Control*>& controls, bool visible);
    static void highlight(Control& chosen, Control& other);
    void focusOnceChosen(const Control& combo, Control& next);
    bool checkInputs();
    void tell(const QString& text);

    // The controls the window's code uses, by what they are.
    Control& m_departmentCaption;    // Label21
    Control& m_departmentBox;        // Combo3
    Control& m_cityList;             // List2
    Control& m_cityLabel;            // Label4
    Control& m_latitudeBox;          // Text2
    Control& m_longitudeBox;         // Text3
    Control& m_satellitePositionBox; // Text4
    Control& m_northButton;          // Option4
    Control& m_southButton;          // Option5
    Control& m_longitudeEastButton;  // Option6
    Control& m_longitudeWestButton;  // Option7
    Control& m_satelliteWestButton;  // Option8
    Control& m_satelliteEastButton;  // Option9
    Control& m_satelliteBox;         // Combo1
    Control& m_captureTimer;         // Timer1
    Control& m_validateButton;       // Command1
    // The panels, markers and captions of each stage of the choice.
    std::vector<Control*> m_cityChoice;    // shown while the city is chosen
    std::vector<Control*> m_stepOne;       // the first step's marker
    std::vector<Control*> m_stepsTwoThree; // shown once the city is chosen

    CityIndex m_cities;                     // of the department or the postal code chosen
    QString m_citiesDepartment;             // while m_cities holds its rows only, not yet what a search needs
    CityIndex m_postalCodeCities;           // of a postal code typed in the city list
    std::optional<FoundCity> m_city;        // the city chosen
    std::vector<SatelliteRow> m_satellites; // as the satellite box lists them
    QString m_latitudeTyped;                // the latitude box's text after the user's last edit
    bool m_satellitesListed = false;        // without, the position is typed
    bool m_cityIsChosen = false;            // false after each load, true once a city is chosen
    Hemisphere m_hemisphere = Hemisphere::South;
    PointingInputs m_inputs; // as the last capture left them
};
