// The windows state by state, as data. Each state is reached from the start of
// the program by the user's own clicks; what the front window then shows is
// compared as whole lists, so that a difference names the control: every
// control shown or hidden, the six direction buttons' colours as painted, its
// timer, and every window on the screen with its place, whether it stays on
// top and whether it is the active one. Then the geometry of every control and
// of the backdrop on screens of other sizes.
#include "Backdrop.h"
#include "CitiesDb.h"
#include "Control.h"
#include "Designs.h"
#include "FixtureDb.h"
#include "FormWindow.h"
#include "MainWindow.h"
#include "Program.h"
#include "ProgramRecord.h"
#include "ResultWindow.h"
#include "ScreenScale.h"
#include "ScreenTwips.h"
#include "ShownControls.h"
#include "Splash.h"
#include "Twips.h"
#include "UserActions.h"
#include "WidgetTests.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// The main window's controls by what shows them: always, the department and
// city lists, the three steps once the city is chosen.
const QStringList Always = {"Label4", "Label5", "Shape3", "Label11", "Command2", "LisezMoi", "Nembra"};
const QStringList DepartmentPrompt = {"Label21", "Combo3", "Shape7"};
const QStringList Coordinates = {"Shape1",  "Shape2",  "Shape4",  "Shape5",  "Shape6",  "Label1",  "Label2",  "Label3",
                                 "Label12", "Label13", "Label14", "Label15", "Label16", "Label19", "Option4", "Option5",
                                 "Option6", "Option7", "Option8", "Option9", "Combo1",  "Text2",   "Text3",   "Text4"};
const QStringList DepartmentState = Always + DepartmentPrompt;
const QStringList CityState = DepartmentState + QStringList{"List2"};
const QStringList SatelliteState = Always + Coordinates;
const QStringList ReadyState = SatelliteState + QStringList{"Command1"};
const QStringList EveryControl = {"*"};

// Back colours of Option4 to Option9 ("NORD", "SUD", station "EST" and
// "OUEST", satellite "OUEST" and "EST"), each red (r) or button face (f).
QStringList directions(const char* marks)
{
    const char* names[] = {"Option4", "Option5", "Option6", "Option7", "Option8", "Option9"};
    QStringList out;
    for (int i = 0; i < 6; ++i)
        out << QStringLiteral("%1 %2").arg(names[i], marks[i] == 'r' ? "red" : "face");
    return out;
}

const QString BackdropUp = "Fond top-left screen-wide";
const QString MainWindowUp = "Form1 topmost centred active";
const QString ResultWindowUp = "Form2 topmost centred active";

QString dbPath()
{
    return QCoreApplication::applicationDirPath() + "/Villes.mdb";
}

QString controlName(const Control& c)
{
    return c.index() < 0 ? c.name() : QStringLiteral("%1(%2)").arg(c.name()).arg(c.index());
}

// Every control of the window but its timers, in the window's order.
QStringList shownOrHidden(const FormWindow& window)
{
    QStringList out;
    for (const Control* c : window.controls()) {
        if (c->widget())
            out << controlName(*c) + (c->widget()->isVisible() ? " shown" : " hidden");
    }
    return out;
}

QStringList expectedShown(const FormWindow& window, const QStringList& shown)
{
    QStringList out;
    for (const Control* c : window.controls()) {
        if (c->widget())
            out << controlName(*c) + (shown == EveryControl || shown.contains(controlName(*c)) ? " shown" : " hidden");
    }
    return out;
}

// The control names of a scenario's steps ("Combo3=75", "Combo1:Down",
// "Option8") and of its expected states that neither window's design has:
// checked before the first step runs, so that a misspelt name is said as
// such, not as a step that fails later.
QStringList namesOutsideTheDesigns(const QStringList& steps)
{
    const auto designed = [](const QString& name) {
        for (const FormDesign* design : {&form1Design(), &form2Design(), &copyrightDesign()}) {
            for (const ControlDesign& c : design->controls) {
                const QString cName = c.index < 0
                                          ? QString::fromUtf8(c.name)
                                          : QStringLiteral("%1(%2)").arg(QString::fromUtf8(c.name)).arg(c.index);
                if (cName == name)
                    return true;
            }
        }
        return false;
    };
    QStringList unknown;
    for (const QString& step : steps) {
        if (step == "start" || step == "first tick" || step == "splash")
            continue;
        const QString name = step.section(QRegularExpression("[=:]"), 0, 0);
        if (!designed(name))
            unknown << name;
    }
    for (const QStringList* state : {&Always, &DepartmentPrompt, &Coordinates}) {
        for (const QString& name : *state) {
            if (!designed(name))
                unknown << name;
        }
    }
    return unknown;
}

// A control named in a step's text ("Combo3=75"), found in the front window.
Control* namedInStep(const FormWindow& window, const QString& name)
{
    for (Control* c : window.controls()) {
        if (controlName(*c) == name)
            return c;
    }
    return nullptr;
}

QString colourName(const QColor& colour)
{
    if (colour == toQColor(rgbColour(255, 0, 0)))
        return "red";
    if (colour == toQColor(systemColour(SystemColourIndex::ButtonFace)))
        return "face";
    return colour.name();
}

// The direction buttons' back colours, and what the button paints when it differs.
QStringList directionColours(const FormWindow& window)
{
    QStringList out;
    for (const DesignedControl name :
         {form1("Option4"), form1("Option5"), form1("Option6"), form1("Option7"), form1("Option8"), form1("Option9")}) {
        const Control& button = window.control(name);
        const QString set = colourName(toQColor(backColour(button)));
        // Inside the bevel, above the caption.
        const QString painted = colourName(button.widget()->grab().toImage().pixelColor(4, 4));
        out << QStringLiteral("%1 %2").arg(QString::fromLatin1(name.name), set) +
                   (painted == set ? QString() : " painted " + painted);
    }
    return out;
}

QString timers(const FormWindow& window)
{
    QStringList out;
    for (const Control* c : window.controls()) {
        if (const QTimer* clock = c->timer()) {
            out << QStringLiteral("%1 %2 ms %3")
                       .arg(c->name())
                       .arg(clock->interval())
                       .arg(clock->isActive() ? "on" : "off");
        }
    }
    return out.join(", ");
}

// Every window of the program on the screen, back to front as the program
// opens them: its name, then "topmost" when it stays above other windows,
// its place ("centred", "top-left"), "screen-wide", and "active".
QStringList windowsOnScreen()
{
    const QStringList order = {"Fond", "Copyright", "Form1", "Form2"};
    const double screenWidth = screenWidthTwips() / TwipsPerPixel;
    const double screenHeight = screenHeightTwips() / TwipsPerPixel;
    QList<FormWindow*> forms;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<FormWindow*>(w); form && form->isVisible())
            forms << form;
    }
    std::sort(forms.begin(), forms.end(), [&](const FormWindow* a, const FormWindow* b) {
        return order.indexOf(a->formName()) < order.indexOf(b->formName());
    });
    // Offscreen, a combo box's list, once closed, may stay the active window
    // for a while: the keys then go to the window it dropped from.
    QWidget* active = QApplication::activeWindow();
    if (active && active->windowType() == Qt::Popup && !active->isVisible() && active->parentWidget())
        active = active->parentWidget()->window();
    QStringList out;
    for (const FormWindow* form : forms) {
        QStringList words{form->formName()};
        const QRect r = form->frameGeometry();
        if (form->windowFlags() & Qt::WindowStaysOnTopHint)
            words << "topmost";
        if (std::abs(r.x() - (screenWidth - r.width()) / 2) <= 1 &&
            std::abs(r.y() - (screenHeight - r.height()) / 2) <= 1)
            words << "centred";
        else if (r.topLeft() == QPoint(0, 0))
            words << "top-left";
        else
            words << QStringLiteral("at %1,%2").arg(r.x()).arg(r.y());
        if (r.width() == std::lround(screenWidth))
            words << "screen-wide";
        if (active == form)
            words << "active";
        out << words.join(' ');
    }
    return out;
}

// "|a-b| <= a millionth", for twips computed in double precision.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
}

} // namespace

class tst_Flow : public ProgramTestCase {
    Q_OBJECT

    // The window in front: the result window, else the main window, else the splash.
    DesignedWindow* front()
    {
        if (program().resultWindow())
            return program().resultWindow();
        if (program().mainWindow())
            return program().mainWindow();
        return program().splash();
    }

    // One step of a user: "start" the program, wait for the splash's "first
    // tick", let the "splash" count on a fast clock up to the main window,
    // pick a row ("Combo3=75"), click into a box and press a key there
    // ("Combo1:Down") or click a control ("Option8") of the front window.
    // The steps one after the other; the first that fails fails the test, named.
    void actAll(const QStringList& steps)
    {
        const QStringList unknown = namesOutsideTheDesigns(steps);
        QVERIFY2(unknown.isEmpty(), qPrintable("no control of the designs is named " + unknown.join(", ")));
        for (const QString& step : steps) {
            act(step);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable("at the step " + step));
        }
    }
    void act(const QString& step)
    {
        if (step == "start") {
            program().start();
        } else if (step == "first tick") {
            QVERIFY(program().splash());
            QTRY_COMPARE(progress(program().splash()->control(copyright("ProgressBar1"))), 1.0f);
        } else if (step == "splash") {
            QVERIFY(program().splash());
            finishSplashFast(program());
        } else {
            QVERIFY(front());
            const qsizetype equals = step.indexOf('=');
            const qsizetype colon = step.indexOf(':');
            if (colon > 0) {
                Control* named = namedInStep(*front(), step.left(colon));
                QVERIFY2(named, qPrintable(step));
                QWidget* box = named->widget();
                if (auto* combo = qobject_cast<QComboBox*>(box))
                    box = combo->lineEdit();
                QTest::mouseClick(box, Qt::LeftButton);
                // The window's activation, which the focus waits for, comes as
                // an event of the platform: later on a busy machine. A list
                // opened and closed quickly may even leave its own activation
                // behind, delivered after it closed: the window without a
                // manager stays inactive. A click into an inactive window
                // activates it, as a window manager does, and goes on again.
                if (!QTest::qWaitFor([box] { return box->hasFocus(); }, 500)) {
                    box->window()->activateWindow();
                    QTest::mouseClick(box, Qt::LeftButton);
                }
                QTRY_VERIFY(box->hasFocus());
                QTest::keySequence(box, QKeySequence(step.mid(colon + 1)));
            } else if (equals > 0) {
                Control* named = namedInStep(*front(), step.left(equals));
                QVERIFY2(named, qPrintable(step));
                pick(*named, step.mid(equals + 1));
            } else {
                Control* named = namedInStep(*front(), step);
                QVERIFY2(named, qPrintable(step));
                click(*named);
            }
        }
        processUnloads();
    }

    // The same windows at another screen size: every control of a scaled
    // window placed and sized from its design by HeightScale alone, its
    // width and left included; its font size too. Lists what differs.
    QStringList scaledFromDesign(const FormWindow& window, const FormDesign& design)
    {
        const double factor = program().screenScale().height;
        const FormWindow designed(design);
        QStringList wrong;
        for (std::size_t i = 0; i < window.controls().size(); ++i) {
            const Control& c = *window.controls()[i];
            const Control& d = *designed.controls()[i];
            double twips[4] = {};
            using Value = std::optional<double> (*)(const Control&);
            const std::pair<const char*, Value> values[] = {
                {"Left", [](const Control& x) { return std::optional(x.leftTwips()); }},
                {"Top", [](const Control& x) { return std::optional(x.topTwips()); }},
                {"Width", [](const Control& x) { return x.widthTwips(); }},
                {"Height", [](const Control& x) { return x.heightTwips(); }},
                {"FontSize", [](const Control& x) { return x.fontSizePt(); }}};
            for (int p = 0; p < 5; ++p) {
                const auto& [property, value] = values[p];
                const std::optional<double> design = value(d);
                if (!design)
                    continue;
                if (p == 3 && c.kind() == ControlKind::ComboBox)
                    continue; // a combo box's height follows its font
                const double expected = *toInt32(*design) / 100.0 * factor;
                if (p < 4)
                    twips[p] = expected;
                if (!near(value(c).value_or(qQNaN()), expected))
                    wrong << QStringLiteral("%1 %2 %3 twips, not %4")
                                 .arg(controlName(c), QString::fromLatin1(property))
                                 .arg(value(c).value_or(qQNaN()))
                                 .arg(expected);
            }
            if (!c.widget())
                continue;
            const QRect r = c.widget()->geometry();
            const QRect expected(twipsToPixels(twips[0]), twipsToPixels(twips[1]), twipsToPixels(twips[2]),
                                 c.kind() == ControlKind::ComboBox ? r.height() : twipsToPixels(twips[3]));
            if (r != expected)
                wrong << QStringLiteral("%1 at %2,%3 %4x%5 pixels, not %6,%7 %8x%9")
                             .arg(controlName(c))
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(expected.x())
                             .arg(expected.y())
                             .arg(expected.width())
                             .arg(expected.height());
            if (d.fontSizePt() && !near(c.widget()->font().pointSizeF(), c.fontSizePt().value_or(qQNaN())))
                wrong << QStringLiteral("%1 font %2 pt").arg(controlName(c)).arg(c.widget()->font().pointSizeF());
        }
        return wrong;
    }

private slots:
    void initTestCase() { makeFixtureDb(dbPath(), CitiesDbSchema + WindowFixtureRows); }
    void init() { newProgram(); }
    void cleanup()
    {
        endProgram();
        overrideScreenSizeTwips(std::nullopt);
    }

    void states_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("window");         // the front window
        QTest::addColumn<QStringList>("shown");      // its controls shown; the others hidden
        QTest::addColumn<QStringList>("directions"); // Option4 to Option9
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QStringList>("windows"); // every window on the screen

        const QStringList splash = {"start"};
        const QStringList main = {"start", "splash"};
        const QStringList paris = main + QStringList{"Combo3=75", "List2=Paris"};
        const QStringList bordeaux = main + QStringList{"Combo3=33", "List2=Bordeaux"};
        const QStringList result = paris + QStringList{"Combo1=Astra", "Command1"};
        const QStringList none = directions("ffffff");

        QTest::newRow("splash, loaded") << splash << "Copyright" << EveryControl << QStringList{} << "Timer1 100 ms on"
                                        << QStringList{BackdropUp, "Copyright topmost centred active"};
        QTest::newRow("splash, first tick")
            << splash + QStringList{"first tick"} << "Copyright" << EveryControl << QStringList{} << "Timer1 100 ms on"
            << QStringList{BackdropUp, "Copyright topmost centred active"};
        QTest::newRow("department") << main << "Form1" << DepartmentState << none << "Timer1 100 ms off"
                                    << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("city") << main + QStringList{"Combo3=75"} << "Form1" << CityState << none << "Timer1 100 ms on"
                              << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("city, another department")
            << main + QStringList{"Combo3=75", "Combo3=33"} << "Form1" << CityState << none << "Timer1 100 ms on"
            << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("satellite, station east") << paris << "Form1" << SatelliteState << directions("rfrfff")
                                                 << "Timer1 100 ms on" << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("satellite, station west") << bordeaux << "Form1" << SatelliteState << directions("rffrff")
                                                 << "Timer1 100 ms on" << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("satellite, SUD") << paris + QStringList{"Option5"} << "Form1" << SatelliteState
                                        << directions("frrfff") << "Timer1 100 ms on"
                                        << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("satellite, SUD then NORD")
            << paris + QStringList{"Option5", "Option4"} << "Form1" << SatelliteState << directions("rfrfff")
            << "Timer1 100 ms on" << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("satellite, station buttons do nothing")
            << paris + QStringList{"Option7", "Option6", "Option4"} << "Form1" << SatelliteState << directions("rfrfff")
            << "Timer1 100 ms on" << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("ready, satellite east")
            << paris + QStringList{"Combo1=Astra"} << "Form1" << ReadyState << directions("rfrffr")
            << "Timer1 100 ms on" << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("ready, satellite west")
            << paris + QStringList{"Combo1=Eutelsat"} << "Form1" << ReadyState << directions("rfrfrf")
            << "Timer1 100 ms on" << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("ready, satellite OUEST pressed")
            << paris + QStringList{"Combo1=Astra", "Option8"} << "Form1" << ReadyState << directions("rfrfrf")
            << "Timer1 100 ms on" << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("ready, satellite EST pressed")
            << bordeaux + QStringList{"Combo1=Eutelsat", "Option9"} << "Form1" << ReadyState << directions("rffrfr")
            << "Timer1 100 ms on" << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("ready, another satellite")
            << paris + QStringList{"Combo1=Eutelsat", "Combo1=Astra"} << "Form1" << ReadyState << directions("rfrffr")
            << "Timer1 100 ms on" << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("result") << result << "Form2" << EveryControl << QStringList{} << ""
                                << QStringList{BackdropUp, ResultWindowUp};
        QTest::newRow("back to the department (Retour)")
            << result + QStringList{"Command1"} << "Form1" << DepartmentState << none << "Timer1 100 ms off"
            << QStringList{BackdropUp, MainWindowUp};
        QTest::newRow("second round, result")
            << result + QStringList{"Command1", "Combo3=33", "List2=Bordeaux", "Combo1=Eutelsat", "Command1"} << "Form2"
            << EveryControl << QStringList{} << "" << QStringList{BackdropUp, ResultWindowUp};
    }
    void states()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, window);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, windows);
        actAll(steps);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(front());
        const FormWindow& form = *front();
        QCOMPARE(form.formName(), window);
        for (const QString& name : shown) // the table itself names real controls
            QVERIFY2(name == "*" || std::any_of(form.controls().begin(), form.controls().end(),
                                                [&](const Control* c) { return controlName(*c) == name; }),
                     qPrintable(name));
        QCOMPARE(shownOrHidden(form), expectedShown(form, shown));
        QTEST(window == "Form1" ? directionColours(form) : QStringList{}, "directions");
        QTEST(timers(form), "timer");
        QTRY_COMPARE(windowsOnScreen(), windows);
        QCOMPARE(m_record.told, QStringList{});
        QCOMPARE(m_record.exits, QList<int>{});
    }

    // The focus follows the steps, so that each one is typed at once: the
    // department box at every load, the city list, the satellite box, then
    // "&Valider"; not while the arrow keys only step through a closed list.
    void focus_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("focus"); // the control of the front window that has the focus
        const QStringList main = {"start", "splash"};
        const QStringList paris = main + QStringList{"Combo3=75", "List2=Paris"};
        const QStringList result = paris + QStringList{"Combo1=Astra", "Command1"};
        QTest::newRow("department") << main << "Combo3";
        QTest::newRow("city") << main + QStringList{"Combo3=75"} << "List2";
        QTest::newRow("department stepped with Down") << main + QStringList{"Combo3:Down"} << "Combo3";
        QTest::newRow("satellite") << paris << "Combo1";
        QTest::newRow("ready") << paris + QStringList{"Combo1=Astra"} << "Command1";
        QTest::newRow("ready, satellite stepped with Down")
            << paris + QStringList{"Combo1=Astra", "Combo1:Down"} << "Combo1";
        QTest::newRow("result") << result << "Text2";
        QTest::newRow("back to the department (Retour)") << result + QStringList{"Command1"} << "Combo3";
    }
    void focus()
    {
        QFETCH(QStringList, steps);
        actAll(steps);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(front());
        const FormWindow& form = *front();
        const QWidget* focused = form.focusWidget();
        QString name = focused ? focused->objectName() : "nothing";
        for (const Control* c : form.controls()) {
            if (c->widget() && focused && (c->widget() == focused || c->widget()->isAncestorOf(focused)))
                name = controlName(*c);
        }
        QTEST(name, "focus");
    }

    // What a screen reader hears of the front window: every control that takes
    // the focus, in tab order, by its accessible name, the direction buttons
    // with their checked state; no name empty, none twice. A text box's
    // description is its tooltip (the result's explanations).
    void screenReader_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("heard");
        const QStringList main = {"start", "splash"};
        const QStringList paris = main + QStringList{"Combo3=75", "List2=Paris"};
        const QStringList foot = {"Nembra: Nembra", "LisezMoi: Lisez Moi"};
        QTest::newRow("department") << main
                                    << QStringList{"Command2: Quitter", "Combo3: Département, value \"\""} + foot;
        QTest::newRow("city") << main + QStringList{"Combo3=75"}
                              << QStringList{"Command2: Quitter", "Combo3: Département, value \"75\"", "List2: Ville"} +
                                     foot;
        const QStringList coordinates = {"Text2: Votre latitude, en degrés, value \"48.85\"",
                                         "Text3: Votre longitude, en degrés, value \"2.35\""};
        QTest::newRow("ready, SUD, satellite west")
            << paris + QStringList{"Option5", "Combo1=Eutelsat"}
            << coordinates +
                   QStringList{"Text4: Position du satellite, en degrés, value \"-5\"",
                               "Command1: Valider",
                               "Command2: Quitter",
                               "Combo1: Satellite, value \"Eutelsat 5 West B — Fransat :    -5\"",
                               "Option5: Hémisphère sud, checked",
                               "Option6: Votre longitude est, checked",
                               "Option7: Votre longitude ouest, not checked",
                               "Option4: Hémisphère nord, not checked",
                               "Option9: Satellite à l'est, not checked",
                               "Option8: Satellite à l'ouest, checked"} +
                   foot;
        QTest::newRow("result") << paris + QStringList{"Combo1=Astra", "Command1"}
                                << QStringList{"Text2: Azimut magnétique, en degrés, value \"155.97\"",
                                               "Text3: Élévation, en degrés, value \"31.63\"",
                                               "Command1: Retour",
                                               "Command2: Quitter",
                                               "Text4: Votre latitude, en degrés, value \"48.85\"",
                                               "Text5: Votre longitude, en degrés, value \"2.35\"",
                                               "Text6: Position du satellite, en degrés, value \"19.2\"",
                                               "Text7: Distance Terre-Satellite, en kilomètres, value \"38467.78\"",
                                               "SheetButton: Fiche de pointage (F2)"};
    }
    void screenReader()
    {
        QFETCH(QStringList, steps);
        actAll(steps);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(front());
        const FormWindow& form = *front();
        QStringList heard;
        QStringList names;
        for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&form) || w->focusProxy())
                continue;
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
            QVERIFY(spoken);
            const QString name = spoken->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names << name;
            QString words = w->objectName() + ": " + name;
            if (spoken->state().checkable)
                words += spoken->state().checked ? ", checked" : ", not checked";
            if (spoken->role() == QAccessible::EditableText || spoken->role() == QAccessible::ComboBox)
                words += ", value \"" + spoken->text(QAccessible::Value) + "\"";
            heard << words;
            QCOMPARE(spoken->text(QAccessible::Description), w->toolTip());
        }
        QTEST(heard, "heard");
    }

    // "&Quitter" ends the run from either window; "&Retour" does not.
    void quitter_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("exits");
        const QStringList main = {"start", "splash"};
        const QStringList result = main + QStringList{"Combo3=75", "List2=Paris", "Combo1=Astra", "Command1"};
        QTest::newRow("main window") << main + QStringList{"Command2"} << QList<int>{0};
        QTest::newRow("result window") << result + QStringList{"Command2"} << QList<int>{0};
        QTest::newRow("Retour") << result + QStringList{"Command1"} << QList<int>{};
    }
    void quitter()
    {
        QFETCH(QStringList, steps);
        actAll(steps);
        if (QTest::currentTestFailed())
            return;
        QTEST(m_record.exits, "exits");
        QCOMPARE(program().hasEnded(), !m_record.exits.isEmpty());
    }

    // Screens of other sizes (the scale factors differ in height and width):
    // the main and result windows centred, every control scaled from its
    // design by HeightScale alone.
    void scaledWindows_data()
    {
        QTest::addColumn<QSize>("screen"); // pixels
        for (const QSize s : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080), QSize(1280, 1024)})
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }
    void scaledWindows()
    {
        QFETCH(QSize, screen);
        overrideScreenSizeTwips(QSizeF(screen) * TwipsPerPixel);
        for (const char* step : {"start", "splash"})
            act(step);
        QVERIFY(program().mainWindow());
        QVERIFY(program().screenScale().height != program().screenScale().width);
        QCOMPARE(scaledFromDesign(*program().mainWindow(), form1Design()), QStringList{});
        QTRY_COMPARE(windowsOnScreen(), (QStringList{"Fond top-left screen-wide", MainWindowUp}));
        for (const char* step : {"Combo3=75", "List2=Paris", "Combo1=Astra", "Command1"})
            act(step);
        QVERIFY(program().resultWindow());
        QCOMPARE(scaledFromDesign(*program().resultWindow(), form2Design()), QStringList{});
        QTRY_COMPARE(windowsOnScreen(), (QStringList{"Fond top-left screen-wide", ResultWindowUp}));
    }

    // The backdrop spans the screen's width and 90/93 of its height from the
    // top left corner, whatever the screen, and the sky is stretched over all of it.
    void backdropCoversTheScreen_data()
    {
        QTest::addColumn<QSize>("screen"); // pixels
        for (const QSize s :
             {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080), QSize(2560, 1440), QSize(1280, 1024)})
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }
    void backdropCoversTheScreen()
    {
        QFETCH(QSize, screen);
        overrideScreenSizeTwips(QSizeF(screen) * TwipsPerPixel);
        act("start");
        FormWindow& fond = *program().backdrop();
        QVERIFY(fond.isVisible());
        QCOMPARE(fond.pos(), QPoint(0, 0));
        const double widthTwips = screen.width() * TwipsPerPixel;
        const double heightTwips = FondDesignHeightTwips / 100 * (screen.height() * TwipsPerPixel / 93);
        QCOMPARE(fond.widthTwips(), float(widthTwips));
        QCOMPARE(fond.heightTwips(), float(heightTwips));
        QCOMPARE(fond.width(), screen.width());

        const Control& sky = program().backdrop()->control(design::splash::fond("Image1"));
        QCOMPARE(sky.widthTwips(), double(fond.widthTwips()));
        QCOMPARE(sky.heightTwips(), double(fond.heightTwips()));
        QWidget* client = fond.clientArea();
        QVERIFY(sky.widget()->geometry().contains(client->rect()));

        // What is painted is the whole picture stretched to the image's box.
        const QImage shown = client->grab().toImage();
        const QImage stretched = QImage(":/vistarel/sky.jpg")
                                     .scaled(sky.widget()->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!stretched.isNull());
        const auto mean = [](const QImage& image, QPoint centre) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int y = centre.y() - 3; y <= centre.y() + 3; ++y) {
                for (int x = centre.x() - 3; x <= centre.x() + 3; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    r += c.red(), g += c.green(), b += c.blue(), ++n;
                }
            }
            return QColor(r / n, g / n, b / n);
        };
        QStringList wrong;
        for (const double fx : {0.01, 0.3, 0.5, 0.7, 0.99}) {
            for (const double fy : {0.01, 0.3, 0.5, 0.7, 0.99}) {
                const QPoint at(int(fx * (shown.width() - 8)) + 4, int(fy * (shown.height() - 8)) + 4);
                const QColor seen = mean(shown, at);
                const QColor wanted = mean(stretched, at - sky.widget()->pos());
                if (std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green()) +
                        std::abs(seen.blue() - wanted.blue()) >
                    36)
                    wrong
                        << QStringLiteral("%1,%2: %3, not %4").arg(at.x()).arg(at.y()).arg(seen.name(), wanted.name());
            }
        }
        QCOMPARE(wrong, QStringList{});
    }
};

QTEST_MAIN(tst_Flow)
#include "tst_flow.moc"
