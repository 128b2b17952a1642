#include "Program.h"

#include "Backdrop.h"
#include "CitiesDb.h"
#include "HelpPages.h"
#include "HelpWindow.h"
#include "MagneticDeclination.h"
#include "MainWindow.h"
#include "ProgramServices.h"
#include "ResultWindow.h"
#include "ScreenScale.h"
#include "SheetWindow.h"
#include "ShownText.h"
#include "Splash.h"
#include "SunInAxis.h"
#include "VistarelError.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

// Off unless QT_LOGGING_RULES="vistarel.windows.debug=true": the windows as
// they come and go, for tests of the built program.
Q_LOGGING_CATEGORY(lcWindows, "vistarel.windows", QtWarningMsg)

namespace {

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
        qCDebug(lcWindows).noquote() << "unloaded" << window->objectName();
        window->unload();
        window = nullptr;
    }
}

} // namespace

Program::Program() : Program(std::make_unique<ProgramServices>()) {}

Program::Program(std::unique_ptr<ProgramServices> services) : m_services(std::move(services))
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
        loadWindow(m_backdrop, [this](Backdrop& backdrop) { m_screenScale = backdrop.load(); });
        loadWindow(m_splash, &Splash::load); // a failed tick is told over the splash
    } catch (const VistarelError& e) {
        endWithError(nullptr, e.message());
    }
}

template <typename Action> void Program::guarded(QWidget* parent, Action&& action)
{
    if (const std::optional<QString> failure = failureOf(action))
        tell(parent, *failure);
}

template <typename Window, typename Load, typename... Arguments>
void Program::loadWindow(QPointer<Window>& window, Load load, const Arguments&... arguments)
{
    if (!window) {
        window = newWindow<Window>();
        qCDebug(lcWindows).noquote() << "loaded" << window->objectName();
        wire(*window);
    }
    try {
        std::invoke(load, *window, arguments...);
    } catch (...) {
        unload(window);
        throw;
    }
    if (window) // with what a screen reader is told of it
        qCDebug(lcWindows).noquote() << "shown" << window->objectName() << window->accessibleName();
}

template <> Backdrop* Program::newWindow()
{
    return new Backdrop;
}

template <> Splash* Program::newWindow()
{
    return new Splash;
}

template <> MainWindow* Program::newWindow()
{
    return new MainWindow(m_screenScale, m_citiesDb);
}

template <> ResultWindow* Program::newWindow()
{
    return new ResultWindow(m_screenScale, magneticModel());
}

template <> SheetWindow* Program::newWindow()
{
    return new SheetWindow(magneticModel(), *m_services);
}

template <> HelpWindow* Program::newWindow()
{
    return new HelpWindow(*m_services);
}

template <typename Window> void Program::connectMessages(Window& window)
{
    const QPointer<QWidget> sender = &window;
    connect(&window, &Window::message, this, [this, sender](const QString& text) { tell(sender, text); });
    connect(&window, &Window::helpRequested, this, [this, sender](const QUrl& page) { showHelp(sender, page); });
}

void Program::wire(Backdrop& backdrop)
{
    connectMessages(backdrop);
}

void Program::wire(Splash& splash)
{
    connectMessages(splash);
    connect(&splash, &Splash::finished, this, &Program::splashFinished);
    connect(&splash, &Splash::closeRequested, this, [this] { end(0); });
}

void Program::wire(MainWindow& main)
{
    connectMessages(main);
    connect(&main, &MainWindow::validated, this, &Program::showResult);
    connect(&main, &MainWindow::quitRequested, this, [this] { end(0); });
    connect(&main, &MainWindow::makersPageRequested, this, [this] { showMakersPage(m_main); });
    connect(&main, &MainWindow::failed, this, [this](const QString& text) { endWithError(m_main, text); });
}

void Program::wire(ResultWindow& result)
{
    connectMessages(result);
    connect(&result, &ResultWindow::backRequested, this, &Program::backToMainWindow);
    connect(&result, &ResultWindow::quitRequested, this, [this] { end(0); });
    connect(
        &result, &ResultWindow::sheetRequested, this,
        [this](const PointingReport& report, const SheetSubject& subject) { showSheet(m_result, report, subject); });
    connect(&result, &ResultWindow::messageOnce, this, [this](const QString& text) { tellOnce(m_result, text); });
}

void Program::wire(SheetWindow& sheet)
{
    connectMessages(sheet);
    connect(&sheet, &SheetWindow::closed, this, [this] { activateBelow(m_sheet); });
}

void Program::wire(HelpWindow& help)
{
    connect(&help, &HelpWindow::linkActivated, this,
            [this](const QUrl& url) { openInBrowser(m_help, url, QStringLiteral("Cette page")); });
    connect(&help, &HelpWindow::closed, this, [this] { activateBelow(m_help); });
}

void Program::activateBelow(const QWidget* closing)
{
    // The sheet, when the help opened from it closes; else the result or the main window.
    QWidget* below = nullptr;
    if (m_sheet && m_sheet != closing && m_sheet->isVisible())
        below = m_sheet;
    else if (m_result)
        below = m_result;
    else
        below = m_main;
    if (below) {
        below->raise();
        below->activateWindow();
    }
}

void Program::splashFinished()
{
    try {
        showMainWindow();
    } catch (const VistarelError& e) {
        // Nothing else would take the user further.
        endWithError(m_splash, e.message());
    }
}

void Program::showMainWindow()
{
    loadMainWindow();
    unload(m_splash);
}

void Program::loadMainWindow()
{
    loadWindow(m_main, &MainWindow::load);
}

void Program::unloadMainWindow()
{
    unload(m_main);
}

// A result that cannot be computed is told over the main window, which stays
// with the user's choices.
void Program::showResult(const PointingInputs& inputs, const SheetSubject& subject)
{
    guarded(m_main, [&] {
        loadWindow(m_result, &ResultWindow::load, inputs, subject, today());
        unload(m_main);
    });
}

void Program::backToMainWindow()
{
    guarded(m_result, [this] {
        loadMainWindow();
        unloadResultWindow();
    });
}

void Program::unloadResultWindow()
{
    if (m_sheet)
        m_sheet->close(); // kept, with what the user typed in it, for the next result
    unload(m_result);
}

void Program::showSheet(QWidget* parent, const PointingReport& report, const SheetSubject& subject)
{
    std::vector<SkySatellite> satellites;
    try {
        satellites = skySatellites(m_citiesDb.get().satellites());
    } catch (const VistarelError& e) {
        // The sheet goes without its table of every satellite.
        tell(parent, QStringLiteral("La liste des satellites manque à la fiche : %1").arg(e.message()));
    }
    guarded(parent, [&] { loadWindow(m_sheet, &SheetWindow::showSheet, subject, report, satellites); });
}

void Program::end(int status)
{
    if (m_ended)
        return;
    m_ended = true;
    m_status = status;
    unload(m_help);
    unload(m_sheet);
    unload(m_result);
    unload(m_main);
    unload(m_splash);
    unload(m_backdrop);
    m_citiesDb.close();
    m_services->exit(status);
}

void Program::tell(QWidget* parent, const QString& text) const
{
    m_services->tell(parent, shownMessage(text));
}

void Program::endWithError(QWidget* parent, const QString& text)
{
    tell(parent, text + QStringLiteral("\n\nVistarel doit s'arrêter."));
    end(FailureStatus);
}

void Program::openInBrowser(QWidget* parent, const QUrl& url, const QString& what)
{
    if (m_services->openUrl(url)) {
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
    guarded(parent, [&] { loadWindow(m_help, &HelpWindow::showPage, page); });
}

void Program::showMakersPage(QWidget* parent)
{
    const QUrl maker = makerUrl();
    if (maker.adjusted(QUrl::RemoveFragment) == helpUrl())
        showHelp(parent, maker);
    else
        openInBrowser(parent, maker, QStringLiteral("La page de Nembra"));
}

QDate Program::today() const
{
    return m_services->today();
}

MagneticModelOnce& Program::magneticModel()
{
    if (!m_magneticModel)
        m_magneticModel = std::make_unique<MagneticModelOnce>(m_services->magneticModelFolder());
    return *m_magneticModel;
}

void Program::tellOnce(QWidget* parent, const QString& text)
{
    if (m_toldOnce.contains(text))
        return;
    m_toldOnce << text;
    tell(parent, text);
}
