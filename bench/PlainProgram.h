#pragma once

#include "DishPointing.h"
#include "WindowFlow.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

struct FormDesign;
struct sqlite3;
class QFrame;
class QTimer;
namespace GeographicLib {
class MagneticModel;
}

// The baseline of the window benchmark: Vistarel's four windows and its flow
// written the way a plain Qt Widgets program would be. The controls are the
// same kinds, sizes, texts, fonts and colours, read from the same design
// tables, but created directly (QLabel, QLineEdit, QComboBox, QListWidget,
// QPushButton, QFrame, a QLabel with the scaled picture, QProgressBar,
// QTimer), placed with setGeometry, and filled from the same database through
// SQLite's C API; the result comes from the same computeDishPointing, with the
// declination from GeographicLib's MagneticModel (read at the first "&Valider"
// and kept) and the same sun time and skew in the tooltips. No forms layer, no
// properties by name, no layout capture, no checks of the database's layout or
// of the model's files, no message boxes.
class PlainProgram : public QObject, public WindowFlow {
public:
    explicit PlainProgram(QString databasePath);
    ~PlainProgram() override;

    void start() override;
    QWidget* window(FlowWindow which) const override;
    QWidget* widget(FlowWindow which, const char* name) const override;
    QTimer* splashTimer() const override;
    int splashTicksShown() const override;

    // A window built from its design: the top-level widget, its controls by name.
    struct Window {
        QPointer<QFrame> top;
        QHash<QString, QWidget*> widgets;
        QHash<QString, QTimer*> timers;
        QWidget* operator[](const char* name) const;
    };

private:
    void splashTick();
    void loadMain();
    void departmentChosen();
    void cityChosen();
    void satelliteChosen();
    void captureTick();
    void valider();
    void retour();
    static void unload(Window& window);
    void openDatabase();
    void closeDatabase();

    QString m_databasePath;
    sqlite3* m_db = nullptr;
    double m_heightScale = 100; // percent, from the screen as Vistarel measures it
    double m_widthScale = 100;
    Window m_backdrop;
    Window m_splash;
    Window m_main;
    Window m_result;
    int m_splashTicks = 0;
    bool m_cityChosen = false;
    PointingInputs m_inputs; // as the last capture tick left them
    std::unique_ptr<GeographicLib::MagneticModel> m_magneticModel;
};
