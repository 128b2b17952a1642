#pragma once

#include "CitiesDb.h"
#include "DishPointing.h"
#include "LoadedWindow.h"
#include "PlaceSearch.h"
#include "SheetContent.h"

#include <functional>
#include <vector>

class CaptionLabel;
class ComboBox;
class GraphicalButton;
class ListBox;
class QLineEdit;
class QPushButton;

// Form1: the user picks a department, a city of it and a satellite; a timer
// copies latitude, longitude and satellite position into the inputs of the
// calculation ten times a second; "&Valider" hands them over for the result.
class MainWindow : public LoadedWindow {
    Q_OBJECT

public:
    // The city database, opened at its first use; throws VistarelError when
    // it cannot be.
    using CitiesSource = std::function<CitiesDb&()>;

    MainWindow(const ScaleFactors& scale, CitiesSource cities);
    ~MainWindow() override;
    void load();

signals:
    // "&Valider" with inputs that can be computed, and what they are for.
    void validated(const PointingInputs& inputs, const SheetSubject& subject);
    void quitRequested();       // "&Quitter", or closed by the platform
    void makersPageRequested(); // "Nembra"
    // The window cannot work (its database cannot serve): the run cannot go on.
    void failed(const QString& text);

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

    // The controls the window's code uses, by what they are.
    CitiesSource m_citiesDb;
    CaptionLabel& m_departmentCaption;      // Label21
    ComboBox& m_departmentBox;              // Combo3
    ListBox& m_cityList;                    // List2
    CaptionLabel& m_cityLabel;              // Label4
    QLineEdit& m_latitudeBox;               // Text2
    QLineEdit& m_longitudeBox;              // Text3
    QLineEdit& m_satellitePositionBox;      // Text4
    GraphicalButton& m_northButton;         // Option4
    GraphicalButton& m_southButton;         // Option5
    GraphicalButton& m_longitudeEastButton; // Option6
    GraphicalButton& m_longitudeWestButton; // Option7
    GraphicalButton& m_satelliteWestButton; // Option8
    GraphicalButton& m_satelliteEastButton; // Option9
    ComboBox& m_satelliteBox;               // Combo1
    QTimer& m_captureTimer;                 // Timer1
    QPushButton& m_validateButton;          // Command1
    // The panels, markers and captions of each stage of the choice.
    std::vector<QWidget*> m_cityChoice;    // shown while the city is chosen
    std::vector<QWidget*> m_stepOne;       // the first step's marker
    std::vector<QWidget*> m_stepsTwoThree; // shown once the city is chosen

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
