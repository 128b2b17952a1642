#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QDate>

#include "CitiesDbOnce.h"
#include "ScreenScale.h"

#include <memory>

class Backdrop;
struct PointingInputs;
struct PointingReport;
class MagneticModelOnce;
class HelpWindow;
class MainWindow;
class ProgramServices;
class ResultWindow;
class SheetWindow;
class Splash;
struct SheetSubject;
class QWidget;

// The running program: it loads and unloads the four windows as their signals
// say, ends the run, and is the one place where the user is told about a
// problem or where something outside the program is opened. What reaches
// outside (ending the process, message boxes, the browser, the clock, the
// dialogs) goes through its services, which tests replace.
class Program : public QObject {
    Q_OBJECT

public:
    Program();
    explicit Program(std::unique_ptr<ProgramServices> services);
    ~Program() override;

    // The program's first action: the load of the backdrop and the splash.
    void start();
    // What the splash's last tick does: the main window replaces the splash.
    // Throws VistarelError when the main window cannot be loaded.
    void showMainWindow();
    void unloadMainWindow();

    // Ends the run at once: no further event of any window runs.
    void end(int status);
    bool hasEnded() const { return m_ended; }
    int exitStatus() const { return m_status; }

    // A message to the user, shown as plain text, its bidirectional controls removed.
    void tell(QWidget* parent, const QString& text) const;
    // Exit status of a run that cannot go on: no usable database, no windows.
    static constexpr int FailureStatus = 1;

    // The screen's scale factors, measured when the backdrop loads; each
    // scaled window is given them when it is made.
    const ScaleFactors& screenScale() const { return m_screenScale; }

    // The windows loaded now, or nullptr.
    Backdrop* backdrop() const;
    Splash* splash() const;
    MainWindow* mainWindow() const;
    ResultWindow* resultWindow() const;
    SheetWindow* sheetWindow() const;
    HelpWindow* helpWindow() const;

private:
    // What the windows say happened.
    void splashFinished();
    void showResult(const PointingInputs& inputs, const SheetSubject& subject);
    void backToMainWindow();
    void showSheet(QWidget* parent, const PointingReport& report, const SheetSubject& subject);
    void showHelp(QWidget* parent, const QUrl& page);
    void showMakersPage(QWidget* parent);
    // Runs a slot's action; an error it meets is told over parent, the run goes on.
    template <typename Action> void guarded(QWidget* parent, Action&& action);

    void loadMainWindow();
    void unloadResultWindow(); // also closes the pointing sheet, which speaks of that result
    // Tells the user that the run cannot go on, then ends it with FailureStatus.
    void endWithError(QWidget* parent, const QString& text);
    // Tells text once in the run, whichever window asks again.
    void tellOnce(QWidget* parent, const QString& text);
    // Opens an address in the user's browser; when none starts, tells the
    // user the address, naming it as "what". The page comes in front: the
    // program's windows step back from the top (stepBack) until the user
    // returns to the program; from then on, for the rest of the run, they
    // step back whenever the user activates another program's window, so
    // that the page can be brought in front again.
    void openInBrowser(QWidget* parent, const QUrl& url, const QString& what);

    // The magnetic model, read at its first use and kept for the run.
    MagneticModelOnce& magneticModel();
    // Today's date in metropolitan France (dateInFrance), from the program's clock
    // (the system's unless replaced).
    QDate today() const;

    // Every window comes by one path: made when there is none, its signals
    // connected (wire), then loaded with the arguments by its load function;
    // a load that fails leaves no window of that kind.
    template <typename Window, typename Load, typename... Arguments>
    void loadWindow(QPointer<Window>& window, Load load, const Arguments&... arguments);
    template <typename Window> Window* newWindow();
    void wire(Backdrop& backdrop);
    void wire(Splash& splash);
    void wire(MainWindow& main);
    void wire(ResultWindow& result);
    void wire(SheetWindow& sheet);
    void wire(HelpWindow& help);
    // The messages and the help a window may ask for, told over it.
    template <typename Window> void connectMessages(Window& window);
    // The window below a closed sheet or help takes the focus back (the sheet
    // for the help opened from it), also where no window manager gives it.
    void activateBelow(const QWidget* closing);

    // The windows kept on top leave the top band, so that a window another
    // program opens for the user lies above them; they take it again when
    // the program is activated after another program was.
    void stepBack();
    void applicationStateChanged(Qt::ApplicationState state);

    std::unique_ptr<ProgramServices> m_services;
    QList<QPointer<QWidget>> m_steppedBack;
    bool m_pageOpened = false;     // a page was opened in the browser in this run
    bool m_leftForAnother = false; // another program was activated since the step back
    QPointer<Backdrop> m_backdrop;
    QPointer<Splash> m_splash;
    QPointer<MainWindow> m_main;
    QPointer<ResultWindow> m_result;
    QPointer<HelpWindow> m_help;
    QPointer<SheetWindow> m_sheet;
    std::unique_ptr<MagneticModelOnce> m_magneticModel;
    CitiesDbOnce m_citiesDb;
    ScaleFactors m_screenScale;
    QStringList m_toldOnce;
    bool m_ended = false;
    int m_status = 0;
};
