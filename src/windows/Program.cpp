#include "Program.h"

#include "Backdrop.h"
#include "CitiesDb.h"
#include "FormWindow.h"
#include "HelpPages.h"
#include "HelpWindow.h"
#include "MagneticDeclination.h"
#include "MainWindow.h"
#include "ResultWindow.h"
#include "ScreenScale.h"
#include "SheetWindow.h"
#include "ShownText.h"
#include "Splash.h"
#include "SunInAxis.h"
#include "VistarelError.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>

// Off unless QT_LOGGING_RULES="vistarel.windows.debug=true": the windows as
// they come and go, for tests of the built program.
Q_LOGGING_CATEGORY(lcWindows, "vistarel.windows", QtWarningMsg)

namespace {

Program::Services defaultServices()
{
    return {[](int status) { QCoreApplication::exit(status); },
            [](QWidget* parent, const QString& text) {
                // Above the topmost windows, so that it is seen.
                QMessageBox box(QMessageBox::Warning, QStringLiteral("Vistarel"), text, QMessageBox::Ok, parent);
                box.setTextFormat(Qt::PlainText); // names and typed text are shown, never interpreted
                box.setWindowFlag(Qt::WindowStaysOnTopHint);
                box.exec();
            },
            [](const QUrl& url) { return QDesktopServices::openUrl(url); },
            &todayInFrance,
            {}};
}

// A widget as the windows' log names it: its own name, or its nearest named
// parent's (a combo box's edit field), or its class.
QString nameOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->objectName().isEmpty())
            return w->objectName();
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

template <typename Window> void unload(QPointer<Window>& window)
{
    if (window) {
        qCDebug(lcWindows).noquote() << "unloaded" << window->form().formName();
        window->unload();
        window = nullptr;
    }
}

} // namespace

Program::Program() : Program(defaultServices()) {}

Program::Program(Services services) : m_services(std::move(services))
{
    // A program of windows runs in a QApplication.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &Program::applicationStateChanged);
    // Where the keys go, for tests that drive the built program from outside:
    // "focus Form1 List2" once the city list takes them.
    if (lcWindows().isDebugEnabled())
        connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
            if (now)
                qCDebug(lcWindows).noquote() << "focus" << nameOf(now->window()) << nameOf(now);
        });
}

Program::~Program()
{
    // Windows still loaded at the end of the run go with the program.
    delete m_help;
    delete m_sheet;
    delete m_result;
    delete m_main;
    delete m_splash;
    delete m_backdrop;
}

Backdrop* Program::backdrop() const
{
    return m_backdrop;
}

Splash* Program::splash() const
{
    return m_splash;
}

MainWindow* Program::mainWindow() const
{
    return m_main;
}

ResultWindow* Program::resultWindow() const
{
    return m_result;
}

SheetWindow* Program::sheetWindow() const
{
    return m_sheet;
}

HelpWindow* Program::helpWindow() const
{
    return m_help;
}

void Program::start()
{
    try {
        m_backdrop = new Backdrop;
        m_splash = new Splash;
        qCDebug(lcWindows) << "loaded Fond";
        qCDebug(lcWindows) << "loaded Copyright";
        connectWindow(*m_backdrop);
        connectWindow(*m_splash); // a failed tick is told over the splash
        connect(m_splash, &Splash::finished, this, &Program::splashFinished);
        connect(m_splash, &Splash::closeRequested, this, [this] { end(0); });
        m_screenScale = m_backdrop->load();
        m_splash->load();
    } catch (const VistarelError& e) {
        endWithError(nullptr, e.message());
    }
}

void Program::connectWindow(LoadedWindow& window)
{
    const QPointer<LoadedWindow> sender = &window;
    connect(&window, &LoadedWindow::message, this, [this, sender](const QString& text) { tell(formOf(sender), text); });
    connect(&window, &LoadedWindow::helpRequested, this,
            [this, sender](const QUrl& page) { showHelp(formOf(sender), page); });
}

void Program::guarded(QWidget* parent, const std::function<void()>& action)
{
    if (const std::optional<QString> failure = failureOf(action))
        tell(parent, *failure);
}

template <typename Window, typename Wire, typename... LoadArguments>
void Program::loadWindow(QPointer<Window>& window, Window* made, Wire wire, const LoadArguments&... arguments)
{
    window = made;
    qCDebug(lcWindows).noquote() << "loaded" << window->form().formName();
    wire(*made);
    connectWindow(*made);
    try {
        window->load(arguments...);
    } catch (...) {
        unload(window);
        throw;
    }
    if (window) // with what a screen reader is told of it
        qCDebug(lcWindows).noquote() << "shown" << window->form().formName() << window->form().accessibleName();
}

void Program::splashFinished()
{
    try {
        showMainWindow();
    } catch (const VistarelError& e) {
        // Nothing else would take the user further.
        endWithError(formOf(m_splash), e.message());
    }
}

void Program::showMainWindow()
{
    loadMainWindow();
    unload(m_splash);
}

void Program::loadMainWindow()
{
    const auto wire = [this](MainWindow& main) {
        connect(&main, &MainWindow::validated, this, &Program::showResult);
        connect(&main, &MainWindow::quitRequested, this, [this] { end(0); });
        connect(&main, &MainWindow::makersPageRequested, this, [this] { showMakersPage(formOf(m_main)); });
        connect(&main, &MainWindow::failed, this, [this](const QString& text) { endWithError(formOf(m_main), text); });
    };
    loadWindow(m_main, new MainWindow(m_screenScale, [this]() -> CitiesDb& { return citiesDb(); }), wire);
}

void Program::unloadMainWindow()
{
    unload(m_main);
}

// A result that cannot be computed is told over the main window, which stays
// with the user's choices.
void Program::showResult(const PointingInputs& inputs, const SheetSubject& subject)
{
    guarded(formOf(m_main), [&] {
        const auto wire = [this](ResultWindow& result) {
            connect(&result, &ResultWindow::backRequested, this, &Program::backToMainWindow);
            connect(&result, &ResultWindow::quitRequested, this, [this] { end(0); });
            connect(&result, &ResultWindow::sheetRequested, this,
                    [this](const PointingReport& report, const SheetSubject& subject) {
                        showSheet(formOf(m_result), report, subject);
                    });
            connect(&result, &ResultWindow::messageOnce, this,
                    [this](const QString& text) { tellOnce(formOf(m_result), text); });
        };
        loadWindow(m_result, new ResultWindow(m_screenScale, magneticModel()), wire, inputs, subject, today());
        unload(m_main);
    });
}

void Program::backToMainWindow()
{
    guarded(formOf(m_result), [this] {
        loadMainWindow();
        unloadResultWindow();
    });
}

void Program::unloadResultWindow()
{
    if (m_sheet)
        m_sheet->close();
    unload(m_result);
}

void Program::showSheet(QWidget* parent, const PointingReport& report, const SheetSubject& subject)
{
    std::vector<SkySatellite> satellites;
    try {
        satellites = skySatellites(citiesDb().satellites());
    } catch (const VistarelError& e) {
        // The sheet goes without its table of every satellite.
        tell(parent, QStringLiteral("La liste des satellites manque à la fiche : %1").arg(e.message()));
    }
    if (!m_sheet) {
        m_sheet = new SheetWindow(magneticModel(), {[this](QWidget* over, const QString& text) { tell(over, text); },
                                                    m_services.askPdfPath, m_services.askPrinter});
        qCDebug(lcWindows) << "loaded FichePointage";
        connect(m_sheet, &SheetWindow::helpRequested, this,
                [this] { showHelp(m_sheet, helpUrl(QStringLiteral("fiche"))); });
        // The result window takes the focus back, also where no window manager gives it.
        connect(m_sheet, &SheetWindow::closed, this, [this] {
            if (m_result) {
                m_result->form().raise();
                m_result->form().activateWindow();
            }
        });
    }
    m_sheet->showSheet(subject, report, std::move(satellites));
}

void Program::end(int status)
{
    if (m_ended)
        return;
    m_ended = true;
    m_status = status;
    unload(m_result);
    unload(m_main);
    unload(m_splash);
    unload(m_backdrop);
    m_citiesDb.reset();
    if (m_help) {
        m_help->hide();
        m_help->deleteLater();
    }
    m_services.exit(status);
}

void Program::tell(QWidget* parent, const QString& text) const
{
    m_services.tell(parent, shownMessage(text));
}

void Program::endWithError(QWidget* parent, const QString& text)
{
    tell(parent, text + QStringLiteral("\n\nVistarel doit s'arrêter."));
    end(FailureStatus);
}

void Program::openInBrowser(QWidget* parent, const QUrl& url, const QString& what)
{
    if (m_services.open(url)) {
        m_pageOpened = true;
        stepBack();
        m_leftForAnother = false; // the program's own turn until the browser comes
    } else {
        tell(parent, QStringLiteral("%1 ne peut pas être ouverte : aucun navigateur ne répond.\n"
                                    "Ouvrez-la vous-même à l'adresse : %2")
                         .arg(what, url.toDisplayString()));
    }
}

void Program::stepBack()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            setKeptOnTop(*window, false);
            m_steppedBack << window;
        }
    }
}

void Program::applicationStateChanged(Qt::ApplicationState state)
{
    qCDebug(lcWindows) << "application" << (state == Qt::ApplicationActive ? "active" : "inactive");
    if (!m_pageOpened)
        return; // no page of the program's own is out there: the windows stay on top
    if (state != Qt::ApplicationActive) {
        // Another program's window has the keyboard, perhaps the page brought
        // back by the user: it comes above the windows still kept on top.
        stepBack();
        m_leftForAnother = true;
        return;
    }
    if (!m_leftForAnother)
        return; // still the program's own turn: the browser has not come yet
    for (const QPointer<QWidget>& window : std::as_const(m_steppedBack)) {
        if (window)
            setKeptOnTop(*window, true);
    }
    m_steppedBack.clear();
    m_leftForAnother = false;
}

void Program::showHelp(QWidget* parent, const QUrl& page)
{
    if (!QFileInfo::exists(page.toLocalFile())) {
        tell(parent, QStringLiteral("L'aide de Vistarel est introuvable : le fichier « %1 » manque.")
                         .arg(QDir::toNativeSeparators(page.toLocalFile())));
        return;
    }
    if (!m_help) {
        m_help = new HelpWindow([this](const QUrl& url) { openInBrowser(m_help, url, QStringLiteral("Cette page")); });
        qCDebug(lcWindows) << "loaded Aide";
        // The program's window below takes the focus back, also where no
        // window manager gives it.
        connect(m_help, &HelpWindow::closed, this, [this] {
            FormWindow* below = m_result ? &m_result->form() : m_main ? &m_main->form() : nullptr;
            if (below) {
                below->raise();
                below->activateWindow();
            }
        });
    }
    m_help->showPage(page);
}

void Program::showMakersPage(QWidget* parent)
{
    const QUrl maker = makerUrl();
    if (maker.adjusted(QUrl::RemoveFragment) == helpUrl())
        showHelp(parent, maker);
    else
        openInBrowser(parent, maker, QStringLiteral("La page de Nembra"));
}

CitiesDb& Program::citiesDb()
{
    if (!m_citiesDb)
        m_citiesDb = std::make_unique<CitiesDb>();
    return *m_citiesDb;
}

QDate Program::today() const
{
    return m_services.today ? m_services.today() : todayInFrance();
}

MagneticModelOnce& Program::magneticModel()
{
    if (!m_magneticModel)
        m_magneticModel = std::make_unique<MagneticModelOnce>(m_services.magneticModelFolder.isEmpty()
                                                                  ? WorldMagneticModel::defaultFolder()
                                                                  : m_services.magneticModelFolder);
    return *m_magneticModel;
}

void Program::tellOnce(QWidget* parent, const QString& text)
{
    if (m_toldOnce.contains(text))
        return;
    m_toldOnce << text;
    tell(parent, text);
}
