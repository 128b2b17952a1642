// What the user sees at each step of a run, pixel for pixel against the
// reference pictures beside this file. The run is driven as a user drives it
// (clicks and picks on the real widgets) on a fixture database, on an offscreen
// screen of 800 x 600 pixels at 96 dpi, in French, with the project's fonts.
//
// After an intended change of the windows, regenerate the references with
//     VISTAREL_UPDATE_PICTURES=1 ctest --preset release -R tst_pictures
// and look at every new picture before committing it.

#include "Backdrop.h"
#include "CitiesDb.h"
#include "Control.h"
#include "FixtureDb.h"
#include "FormWindow.h"
#include "MainWindow.h"
#include "Program.h"
#include "ProgramRecord.h"
#include "ResultWindow.h"
#include "Splash.h"
#include "UserActions.h"
#include "WidgetTests.h"

#include <QApplication>
#include <QFontInfo>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

namespace {

// One screen, its size in pixels; nothing scales the pixels.
constexpr QSize ScreenPixels(800, 600);
// The desktop where no window of the program lies: below the backdrop, which
// covers 90/93 of the screen's height.
constexpr QRgb DesktopColour = qRgb(0, 0, 0);
// The one face of every text: the stand-in that applyProcessSettings() gives
// "MS Sans Serif" and "Arial", from the package fonts-liberation2.
const QString PictureFace = QStringLiteral("Liberation Sans");

// The splash is pictured after this many ticks: its bar half full.
constexpr int SplashPictureTicks = 50;
constexpr int SplashLastTick = 99; // hands over to the main window

// A department of several cities, one of them west of Greenwich; satellites on
// both sides, with the names of their bouquets (wider than the closed box).
const QStringList FixtureRows = {
    "INSERT INTO Champ VALUES ('33', 'Arcachon', '33120', 44.6586, -1.1689, '33009', 0)",
    "INSERT INTO Champ VALUES ('33', 'Bordeaux', '33000', 44.8404, -0.5805, '33063', 0)",
    "INSERT INTO Champ VALUES ('33', 'Libourne', '33500', 44.9153, -0.2439, '33243', 0)",
    "INSERT INTO Champ VALUES ('33', 'Mérignac', '33700', 44.8386, -0.6436, '33281', 0)",
    "INSERT INTO Champ VALUES ('33', 'Saint-Émilion', '33330', 44.8942, -0.1556, '33394', 0)",
    "INSERT INTO Sat VALUES ('Hot Bird 13F/13G', 13)",
    "INSERT INTO Sat VALUES ('Astra 1N/1P — TNTSAT, Canal+', 19.2)",
    "INSERT INTO Sat VALUES ('Eutelsat 5 West B — Fransat', -5)",
};

QString dbPath()
{
    return QCoreApplication::applicationDirPath() + "/Villes.mdb";
}

// Where a picture that differs is written, with its difference picture.
QString outputFolder()
{
    return QCoreApplication::applicationDirPath();
}

bool updatingReferences()
{
    return qEnvironmentVariableIntValue("VISTAREL_UPDATE_PICTURES") == 1;
}

// The whole screen as the user sees it, not a window alone: the backdrop is
// part of it, and so is where each window stands (centred or not). The
// offscreen platform keeps each window apart, so the screen is composed here
// the way the windows stack: the backdrop, then the one topmost window in
// front of it. Empty, with the reason in problem, for any other stacking.
QImage screenPicture(QString* problem)
{
    QList<FormWindow*> back, front;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<FormWindow*>(w);
        if (!window || !window->isVisible())
            continue;
        if (window->frameGeometry() != window->geometry()) {
            *problem = window->formName() + " has a frame of the platform's";
            return {};
        }
        // Only the faces of tools/install-packages, never the platform's own.
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            const QString face = QFontInfo(child->font()).family();
            if (child->isVisible() && face != PictureFace) {
                *problem = window->formName() + "." + child->objectName() + " is drawn in " + face;
                return {};
            }
        }
        (window->windowFlags() & Qt::WindowStaysOnTopHint ? front : back) << window;
    }
    QStringList names;
    for (const FormWindow* w : back + front)
        names << w->formName();
    if (back.size() != 1 || front.size() != 1) {
        *problem = "windows on the screen, back to front: " + names.join(", ");
        return {};
    }
    QImage screen(ScreenPixels, QImage::Format_RGB32);
    screen.fill(DesktopColour);
    QPainter painter(&screen);
    for (FormWindow* window : back + front)
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
    return screen;
}

struct Difference {
    qsizetype pixels = 0;
    QRect box; // bounding box of the differing pixels
    QImage picture;
};

// The differing pixels in magenta over a faded grey copy of the reference.
Difference difference(const QImage& got, const QImage& expected)
{
    Difference d;
    d.picture = QImage(expected.size(), QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y) {
        const auto* g = reinterpret_cast<const QRgb*>(got.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(d.picture.scanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            if (g[x] != e[x]) {
                ++d.pixels;
                d.box |= QRect(x, y, 1, 1);
                out[x] = qRgb(255, 0, 255);
            } else {
                const int grey = 160 + qGray(e[x]) * 95 / 255;
                out[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return d;
}

QString boxText(const QRect& r)
{
    return QStringLiteral("%1,%2 to %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// The whole screen against the reference picture of the state. Pixel for
// pixel, without tolerance: the release and sanitizer builds run the same
// rendering code of Qt (raster engine; FreeType with the fonts and settings of
// fonts.conf) on the same whole-pixel geometry, and give the same pictures
// to the bit. Any difference is a change of what the user sees: one pixel is
// a moved caret or a digit's stroke behind its circle.
void comparePicture(const QString& state, const QImage& got)
{
    const QString reference = QStringLiteral(VISTAREL_PICTURES_DIR "/%1.png").arg(state);
    const QString gotPath = outputFolder() + QStringLiteral("/%1-got.png").arg(state);
    const QString diffPath = outputFolder() + QStringLiteral("/%1-diff.png").arg(state);
    QFile::remove(gotPath);
    QFile::remove(diffPath);
    if (updatingReferences()) {
        QVERIFY2(got.save(reference), qPrintable(reference));
        qInfo("%s: wrote %s", qPrintable(state), qPrintable(reference));
        return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull()) {
        got.save(gotPath);
        QFAIL(qPrintable(QStringLiteral("%1: no reference picture %2; the picture got is %3. "
                                        "VISTAREL_UPDATE_PICTURES=1 writes the references.")
                             .arg(state, reference, gotPath)));
    }
    if (got.size() != expected.size()) {
        got.save(gotPath);
        QFAIL(qPrintable(QStringLiteral("%1: the picture got is %2 x %3 pixels, the reference %4 x %5: %6")
                             .arg(state)
                             .arg(got.width())
                             .arg(got.height())
                             .arg(expected.width())
                             .arg(expected.height())
                             .arg(gotPath)));
    }
    const Difference d = difference(got, expected);
    if (d.pixels > 0) {
        got.save(gotPath);
        d.picture.save(diffPath);
        QFAIL(qPrintable(QStringLiteral("%1 differs from %2 in %3 pixels, within %4; see %5 and %6")
                             .arg(state, reference)
                             .arg(d.pixels)
                             .arg(boxText(d.box), gotPath, diffPath)));
    }
}

} // namespace

class tst_Pictures : public ProgramTestCase {
    Q_OBJECT

    // The splash's clock, made the test's: its ticks come one by one from here,
    // as timer events of the real timer, so that a picture shows a known tick.
    void splashTicks(int count)
    {
        QPointer<QTimer> clock = program().splash()->widgets().ticks;
        QVERIFY(clock);
        clock->start(std::chrono::hours(1)); // no tick of its own during the test
        for (int i = 0; i < count && clock; ++i) {
            QTimerEvent tick(clock->timerId());
            QCoreApplication::sendEvent(clock, &tick);
        }
        processUnloads();
    }

public:
    // Before the application: the screen, the platform and what it reads.
    static void initMain()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VISTAREL_SCREEN_CONFIG);
        qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
        qputenv("FONTCONFIG_FILE", VISTAREL_PICTURES_DIR "/fonts.conf");
        for (const char* setting : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                                    "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
            qunsetenv(setting);
    }

private slots:
    void initTestCase()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(screen->size(), ScreenPixels);
        QCOMPARE(screen->devicePixelRatio(), 1.0);
        QCOMPARE(QApplication::style()->name(), "fusion");
        // The faces the designs name stand in as the fonts of tools/install-packages.
        for (const char* face : {"MS Sans Serif", "Arial"}) {
            const QString shown = QFontInfo(QFont(face)).family();
            QVERIFY2(shown == PictureFace, qPrintable(QStringLiteral("%1 is drawn in %2, not in %3: is the package "
                                                                     "fonts-liberation2 installed?")
                                                          .arg(face, shown, PictureFace)));
        }
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // A caret that does not blink: drawn in every picture of a focused box.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        makeFixtureDb(dbPath(), CitiesDbSchema + FixtureRows);
    }
    void init() { newProgram(); }
    void cleanup() { endProgram(); }

    void screen_data()
    {
        // How many of the user's actions follow the hand-over to the main
        // window; the splash is pictured before it.
        QTest::addColumn<int>("actions");
        int actions = -1;
        for (const char* state : {"splash", "department", "city", "satellite", "ready", "result"})
            QTest::newRow(state) << actions++;
    }
    void screen()
    {
        QFETCH(int, actions);
        const std::function<void()> flow[] = {
            [this] { pick(mainControl(form1("Combo3")), "33"); },
            [this] { pick(mainControl(form1("List2")), "Bordeaux"); },
            [this] { pick(mainControl(form1("Combo1")), "Astra"); },
            [this] {
                click(mainControl(form1("Command1"))); // "&Valider"
                processUnloads();
            },
        };
        program().start();
        splashTicks(actions < 0 ? SplashPictureTicks : SplashLastTick);
        QVERIFY(actions < 0 || program().mainWindow());
        for (int i = 0; i < actions; ++i) {
            flow[i]();
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(m_record.told, QStringList{});
        QCoreApplication::processEvents(); // activation and focus, as the platform reports them

        QString problem;
        const QImage got = screenPicture(&problem);
        QVERIFY2(!got.isNull(), qPrintable(problem));
        comparePicture(QString::fromLatin1(QTest::currentDataTag()), got);
    }
};

QTEST_MAIN(tst_Pictures)
#include "tst_pictures.moc"
