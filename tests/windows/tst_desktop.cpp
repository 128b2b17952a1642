// The built program as a new user meets it on today's desktops, under a
// window manager (openbox) on a virtual X screen: from the keyboard alone, with
// a browser that comes in front of it, in a Wayland session and through a
// screen reader's interface (AT-SPI). Each part is skipped when the packages
// it needs are missing.
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The help of the copy: its "À propos de Nembra" holds one link, to the outside.
const QByteArray HelpPage = "<html lang=\"fr\"><body><h2 id=\"nembra\">À propos de Nembra</h2>"
                            "<p><a href=\"https://example.org/page-d-essai\">Une page dehors</a></p></body></html>";
const QString BrowserTitle = "Navigateur d'essai";

} // namespace

class tst_Desktop : public QObject {
    Q_OBJECT

    XSession m_x;
    QTemporaryDir m_folder; // a copy of the program, its database and a help of its own
    QProcess m_vistarel;
    QString m_log;
    qsizetype m_answer = 0; // where the log stood when the last keys were sent

    QString program() const { return m_folder.filePath("vistarel"); }
    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment env = m_x.environment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("QT_LOGGING_RULES", "vistarel.windows.debug=true");
        env.insert("LSAN_OPTIONS", "suppressions=" VISTAREL_LSAN_SUPPRESSIONS); // the sanitizer build
        return env;
    }
    // Starts the program and waits until its main window is shown and, on
    // X, has given the keys to its department box.
    void start(const QProcessEnvironment& env, const QStringList& args = {}, bool onX = true)
    {
        m_log.clear();
        m_answer = 0;
        m_vistarel.setProcessEnvironment(env);
        m_vistarel.setProcessChannelMode(QProcess::MergedChannels);
        m_vistarel.start(program(), args);
        QVERIFY(m_vistarel.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(log().contains("shown Form1"), 30000);
        if (onX)
            waitForKeysAt("Form1 Combo3");
    }
    void stop()
    {
        if (m_vistarel.state() != QProcess::NotRunning) {
            m_vistarel.kill();
            m_vistarel.waitForFinished();
        }
    }
    const QString& log()
    {
        m_log += QString::fromUtf8(m_vistarel.readAll());
        return m_log;
    }
    int loads(const QString& window) { return int(log().count(QRegularExpression("\\bloaded " + window + "\\b"))); }

    // Keys through the X server, as a user's keyboard. What the program logs
    // from then on is the answer to them.
    void key(const QStringList& args)
    {
        m_answer = log().size();
        int status = -1;
        m_x.xdotool(args, &status);
        QCOMPARE(status, 0);
    }
    void type(const QString& text) { key({"type", "--delay", "100", text}); }
    // Waits until the program logs this line since the last keys: "focus
    // Form1 List2" once it has given the keys to the city list (keys sent
    // before would reach the control that had them).
    void waitForAnswer(const QString& line)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(log().indexOf(line + "\n", m_answer) >= 0, qPrintable(m_log), 10000);
    }
    void waitForKeysAt(const QString& control) { waitForAnswer("focus " + control); }
    // Department, city and satellite typed, each confirmed with Enter, and
    // "&Valider" then has the keys.
    void chooseParisAndHotBird()
    {
        for (const auto& [start, next] : {std::pair{"75", "List2"}, {"Par", "Combo1"}, {"Hot", "Command1"}}) {
            type(start);
            key({"key", "Return"});
            waitForKeysAt(QStringLiteral("Form1 ") + next);
        }
    }
    // The window that has the keyboard, as the window manager says: its
    // number in xprop's writing, its title.
    QString active() { return hex(m_x.xdotool({"getactivewindow"})); }
    QString activeTitle() { return m_x.xdotool({"getactivewindow", "getwindowname"}); }
    // The program's X windows, as numbers in xprop's writing.
    QStringList programWindows()
    {
        QStringList out;
        const QString found = m_x.xdotool({"search", "--pid", QString::number(m_vistarel.processId())});
        for (const QString& id : found.split('\n', Qt::SkipEmptyParts))
            out << hex(id);
        return out;
    }
    static QString hex(const QString& decimal) { return "0x" + QString::number(decimal.toULongLong(), 16); }
    // The managed windows from the bottom to the top.
    QStringList stacking()
    {
        const QString line = m_x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        return line.mid(line.indexOf('#') + 1).simplified().remove(' ').split(',', Qt::SkipEmptyParts);
    }
    bool keptOnTop(const QString& window)
    {
        return m_x.run("xprop", {"-id", window, "_NET_WM_STATE"}).contains("_NET_WM_STATE_ABOVE");
    }
    // Those of the windows kept on top, sorted.
    QStringList keptOnTopAmong(const QStringList& windows)
    {
        QStringList kept;
        for (const QString& window : windows) {
            if (keptOnTop(window))
                kept << window;
        }
        return sorted(kept);
    }
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

private slots:
    void initTestCase()
    {
        if (const QString missing = m_x.start("openbox"); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        if (QStandardPaths::findExecutable("xprop").isEmpty() || QStandardPaths::findExecutable("xmessage").isEmpty())
            QSKIP("xprop and xmessage are needed (x11-utils)");
        QVERIFY(m_folder.isValid());
        const QString built = QFileInfo(VISTAREL_PROGRAM).absolutePath();
        QVERIFY(QFile::copy(VISTAREL_PROGRAM, program()));
        QVERIFY(QFile::copy(built + "/Villes.mdb", m_folder.filePath("Villes.mdb")));
        // The magnetic model beside it, as installed: without it the result
        // window would tell the user so in a message that takes the keyboard.
        QVERIFY(QDir(m_folder.path()).mkdir("magnetic"));
        for (const char* file : {"/magnetic/wmm2025.wmm", "/magnetic/wmm2025.wmm.cof"})
            QVERIFY(QFile::copy(built + file, m_folder.path() + file));
        QVERIFY(QDir(m_folder.path()).mkdir("help"));
        QFile help(m_folder.filePath("help/vistarel.html"));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write(HelpPage);
        // The browser: a small X window that shows the address it was given.
        QVERIFY(QDir(m_folder.path()).mkdir("browser"));
        QVERIFY(QDir(m_folder.path()).mkdir("nothing"));
        QFile browser(m_folder.filePath("browser/xdg-open"));
        QVERIFY(browser.open(QIODevice::WriteOnly));
        browser.write("#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid\"\nexec xmessage -title \"" +
                      BrowserTitle.toUtf8() + "\" \"$@\"\n");
        browser.close();
        QVERIFY(browser.setPermissions(browser.permissions() | QFile::ExeOwner));
    }
    void cleanup()
    {
        stop();
        QFile pid(m_folder.filePath("browser/pid"));
        if (pid.open(QIODevice::ReadOnly)) {
            QProcess::execute("kill", {QString::fromLatin1(pid.readAll()).trimmed()});
            pid.remove();
        }
    }

    // Department, city, satellite, "&Valider": typed, without a Tab or a click;
    // and again after "&Retour".
    void keyboardAlone()
    {
        start(programEnvironment());
        QTRY_COMPARE_WITH_TIMEOUT(loads("Form1"), 1, 10000);
        for (int round = 1; round <= 2; ++round) {
            chooseParisAndHotBird();
            key({"key", "alt+v"});
            QTRY_COMPARE_WITH_TIMEOUT(loads("Form2"), round, 5000);
            if (round == 1) {
                key({"key", "alt+r"});
                QTRY_COMPARE_WITH_TIMEOUT(loads("Form1"), 2, 5000);
                waitForKeysAt("Form1 Combo3");
            }
        }
        key({"key", "alt+q"});
        QTRY_COMPARE_WITH_TIMEOUT(m_vistarel.state(), QProcess::NotRunning, 5000);
        QVERIFY2(m_vistarel.exitStatus() == QProcess::NormalExit && m_vistarel.exitCode() == 0, qPrintable(log()));
    }

    // F1, a key of the X server, opens the help from the main window and from
    // the result window; Escape closes it and gives the keyboard back to the
    // window it was opened from.
    void f1OpensTheHelp()
    {
        start(programEnvironment());
        QTRY_VERIFY_WITH_TIMEOUT(programWindows().contains(active()), 10000);
        const QString main = active();
        key({"key", "F1"});
        QTRY_COMPARE_WITH_TIMEOUT(activeTitle(), "Vistarel — aide", 10000);
        QTRY_COMPARE_WITH_TIMEOUT(loads("Aide"), 1, 5000); // its log may come after the window
        key({"key", "Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(active(), main, 5000);

        chooseParisAndHotBird();
        key({"key", "alt+v"});
        QTRY_COMPARE_WITH_TIMEOUT(loads("Form2"), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(active() != main && programWindows().contains(active()), 5000);
        const QString result = active();
        key({"key", "F1"});
        QTRY_COMPARE_WITH_TIMEOUT(activeTitle(), "Vistarel — aide", 10000);
        QCOMPARE(loads("Aide"), 1); // the same help window, shown again
        key({"key", "Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(active(), result, 5000);
    }

    // A link of the help to the outside: the browser comes in front of the
    // program's windows, kept on top until then (above another program's
    // window too), and has the keyboard; once the user comes back to the
    // program, its windows are on top again, and the page comes in front
    // again each time the user goes back to it. Without a browser, a message
    // of the program says so.
    void pageComesInFront_data()
    {
        QTest::addColumn<bool>("browser");
        QTest::newRow("a browser") << true;
        QTest::newRow("no browser") << false;
    }
    void pageComesInFront()
    {
        QFETCH(bool, browser);
        QProcessEnvironment env = programEnvironment();
        env.remove("BROWSER");
        env.remove("DEFAULT_BROWSER");
        // Without a browser, not even the system's xdg-open (xdg-utils): the
        // program looks for one on the PATH alone.
        env.insert("PATH", browser ? m_folder.filePath("browser") + ":/usr/bin:/bin" : m_folder.filePath("nothing"));
        start(env);
        QTRY_VERIFY_WITH_TIMEOUT(programWindows().contains(active()), 10000); // the main window
        const QString main = active();
        key({"key", "Tab"}); // from the department box to "Nembra": the help's "À propos de Nembra"
        waitForKeysAt("Form1 Nembra");
        key({"key", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(activeTitle(), "Vistarel — aide", 10000);
        const QString help = active();
        QVERIFY(keptOnTop(help));

        // Before any page: another program's window the user activates stays
        // behind the program's windows, kept on top.
        QProcess other;
        other.setProcessEnvironment(m_x.environment());
        other.start(QStandardPaths::findExecutable("xmessage"), {"-title", "Autre programme", "Un autre programme"});
        QVERIFY(other.waitForStarted());
        const QString found = m_x.xdotool({"search", "--sync", "--name", "^Autre programme$"});
        QVERIFY(!found.isEmpty());
        key({"windowactivate", hex(found.section('\n', 0, 0))});
        QTRY_COMPARE_WITH_TIMEOUT(activeTitle(), "Autre programme", 5000);
        waitForAnswer("application inactive"); // the program has seen another program activated
        QCOMPARE(keptOnTopAmong(programWindows()), sorted({main, help}));
        QCOMPARE(stacking().last(), help);
        other.kill();
        other.waitForFinished();
        key({"windowactivate", help});
        QTRY_COMPARE_WITH_TIMEOUT(active(), help, 5000);

        key({"key", "Tab"}); // the link
        key({"key", "Return"});
        if (!browser) {
            // The message: a third window of the program, kept on top as the others.
            QTRY_VERIFY_WITH_TIMEOUT(active() != help, 10000);
            const QString message = active();
            QVERIFY(message != main && programWindows().contains(message));
            QCOMPARE(activeTitle(), "Vistarel");
            QVERIFY(keptOnTop(message));
            QVERIFY(keptOnTop(help) && keptOnTop(main));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(activeTitle(), BrowserTitle, 10000);
        // The program has seen the page take the keyboard (Qt on X tells it
        // a moment after the focus has left): only then is coming back to it
        // a return from another program.
        waitForAnswer("application inactive");
        const QString page = active();
        QVERIFY(!programWindows().contains(page));
        QTRY_COMPARE_WITH_TIMEOUT(stacking().last(), page, 5000);
        for (const QString& window : programWindows())
            QVERIFY2(!keptOnTop(window), qPrintable(window));

        // Back to the help window: the program's windows are in front again.
        key({"windowactivate", help});
        QTRY_VERIFY_WITH_TIMEOUT(keptOnTop(help), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(stacking().last(), help, 5000);
        QVERIFY(stacking().indexOf(page) < stacking().indexOf(help));

        // Then the user goes to the page and back to the program again, by
        // the window manager's means: the page comes in front each time, the
        // program's windows no longer kept on top, and the window the user
        // returns to comes in front of it, the program's windows on top again.
        struct Round {
            QStringList toPage;
            QStringList toProgram;
            QString front; // the program's window the user returns to
        };
        const Round rounds[] = {
            {{"windowactivate", page}, {"windowactivate", help}, help},
            {{"key", "alt+Tab"}, {"key", "alt+Tab"}, help}, // the last two windows that had the keyboard
            {{"windowactivate", page}, {"windowactivate", main}, main},
        };
        const QStringList programOnTop = sorted({main, help});
        for (const Round& round : rounds) {
            const auto named = qScopeGuard([&] {
                if (QTest::currentTestFailed())
                    qWarning().noquote() << "to the page:" << round.toPage.join(' ')
                                         << "; back:" << round.toProgram.join(' ');
            });
            key(round.toPage);
            QTRY_COMPARE_WITH_TIMEOUT(active(), page, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(stacking().last(), page, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(keptOnTopAmong(programWindows()), QStringList(), 5000);
            QCOMPARE(stacking().last(), page); // still, once the windows have stepped back

            key(round.toProgram);
            QTRY_COMPARE_WITH_TIMEOUT(active(), round.front, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(keptOnTopAmong(programWindows()), programOnTop, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(stacking().last(), round.front, 5000);
            const QStringList stack = stacking();
            QVERIFY(stack.indexOf(page) < stack.indexOf(main) && stack.indexOf(page) < stack.indexOf(help));
        }
    }

    // What a screen reader finds through AT-SPI in each window, as the user
    // goes: every control that takes the focus named in French, none twice in
    // a window, the direction buttons' choice as their checked state, the
    // azimuth's explanation as its description; of everything shown, no
    // shape nor empty label, the client area the one part without a name; in
    // the help, opened by F1, the page as a document and the tool bar's
    // buttons named and described.
    void screenReader()
    {
        const QString python = "/usr/bin/python3";
        if (QProcess::execute(python, {"-c", "import pyatspi"}) != 0 ||
            QStandardPaths::findExecutable("dbus-daemon").isEmpty() ||
            !QFile::exists("/usr/libexec/at-spi-bus-launcher"))
            QSKIP("dbus, at-spi2-core and python3-pyatspi are needed (tools/install-packages installs them)");
        // A session bus of its own, which starts the accessibility bus on demand.
        QProcess bus;
        bus.start(QStandardPaths::findExecutable("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        QVERIFY(bus.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine() || (bus.waitForReadyRead(100) && bus.canReadLine()), 10000);
        const QString address = QString::fromLatin1(bus.readLine()).trimmed();
        const auto stopBus = qScopeGuard([&] {
            stop();
            bus.terminate();
            bus.waitForFinished();
        });
        QProcessEnvironment env = programEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"); // as when a screen reader runs
        start(env);
        QTRY_VERIFY_WITH_TIMEOUT(programWindows().contains(active()), 10000);

        // Window name, then "role|name|description|checked" for each control.
        const auto heard = [&](QString* windowName) {
            QProcess reader;
            reader.setProcessEnvironment(env);
            reader.start(python, {VISTAREL_ATSPI_SCRIPT, "Vistarel"});
            reader.waitForFinished(30000);
            QStringList controls;
            for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n')) {
                if (line.startsWith("WINDOW ") && line.size() > 7 && line != "WINDOW Vistarel") {
                    *windowName = line.mid(7); // the front window; the backdrop is "Vistarel"
                    controls.clear();
                } else if (line.contains('|')) {
                    controls << line;
                }
            }
            return controls;
        };
        // Every object shown in the window of that name, "role|name|description|checked[|text]".
        const auto everythingIn = [&](const QString& windowName) {
            QProcess reader;
            reader.setProcessEnvironment(env);
            reader.start(python, {VISTAREL_ATSPI_SCRIPT, "Vistarel", "--all"});
            reader.waitForFinished(30000);
            QStringList objects;
            bool inWindow = false;
            for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n')) {
                if (line.startsWith("WINDOW "))
                    inWindow = line.mid(7) == windowName;
                else if (inWindow && line.contains('|'))
                    objects << line;
            }
            return objects;
        };
        const auto unnamed = [](const QStringList& objects) {
            QStringList found;
            for (const QString& object : objects) {
                if (object.section('|', 1, 1).isEmpty())
                    found << object;
            }
            return found;
        };
        const auto namesOf = [](const QStringList& controls) {
            QStringList names;
            for (const QString& control : controls)
                names << control.section('|', 1, 1);
            return names;
        };
        QString window;
        QStringList controls;
        // The program joins the accessibility bus once that bus has started.
        QTRY_VERIFY_WITH_TIMEOUT(!(controls = heard(&window)).isEmpty(), 20000);
        QCOMPARE(window, "Vistarel : votre ville et votre satellite");
        QCOMPARE(namesOf(controls), QStringList({"Quitter", "Département", "Nembra", "Lisez Moi"}));
        QVERIFY2(controls.contains("combo box|Département||"), qPrintable(controls.join('\n')));

        chooseParisAndHotBird();
        key({"key", "shift+Tab"}); // from "&Valider" to the longitude, then "SUD"
        waitForKeysAt("Form1 Text4");
        controls = heard(&window);
        QCOMPARE(namesOf(controls),
                 QStringList({"Votre latitude, en degrés", "Votre longitude, en degrés",
                              "Position du satellite, en degrés", "Valider", "Quitter", "Satellite", "Hémisphère sud",
                              "Votre longitude est", "Votre longitude ouest", "Hémisphère nord", "Satellite à l'est",
                              "Satellite à l'ouest", "Nembra", "Lisez Moi"}));
        QStringList chosen;
        for (const QString& control : controls) {
            if (control.endsWith("|checked"))
                chosen << control.section('|', 1, 1);
        }
        QCOMPARE(chosen, QStringList({"Votre longitude est", "Hémisphère nord", "Satellite à l'est"}));
        QStringList objects = everythingIn(window);
        QVERIFY2(objects.size() > controls.size(), qPrintable(objects.join('\n'))); // the captions too
        QCOMPARE(unnamed(objects), QStringList{"filler|||"});

        key({"key", "alt+v"});
        QTRY_COMPARE_WITH_TIMEOUT(loads("Form2"), 1, 5000);
        waitForKeysAt("Form2 Text2");
        QTRY_COMPARE_WITH_TIMEOUT(
            (controls = heard(&window), window),
            "Vistarel : le réglage de la parabole, pour Paris (75001) — Hot Bird 13F/13G, 13° Est", 10000);
        const QStringList names = namesOf(controls);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QVERIFY2(!names.contains(QString()), qPrintable(controls.join('\n')));
        QVERIFY2(controls.front().startsWith("text|Azimut magnétique, en degrés|Azimut géographique"),
                 qPrintable(controls.front()));
        objects = everythingIn(window);
        QVERIFY2(objects.size() > controls.size(), qPrintable(objects.join('\n')));
        QCOMPARE(unnamed(objects), QStringList{"filler|||"});

        key({"key", "F1"});
        QTRY_COMPARE_WITH_TIMEOUT(activeTitle(), "Vistarel — aide", 10000);
        QTRY_VERIFY_WITH_TIMEOUT((objects = everythingIn("Vistarel — aide"))
                                     .contains("document frame|Page de l'aide|||À propos de Nembra Une page dehors"),
                                 10000);
        QVERIFY2(objects.contains("document frame|Page de l'aide|||À propos de Nembra Une page dehors"),
                 qPrintable(objects.join('\n')));
        for (const char* button : {"push button|Précédent|Revient à la page de l'aide vue avant (",
                                   "push button|Suivant|Retourne à la page de l'aide quittée par Précédent ("}) {
            const QString start = QString::fromUtf8(button);
            QVERIFY2(std::any_of(objects.begin(), objects.end(), [&](const QString& o) { return o.startsWith(start); }),
                     qPrintable(objects.join('\n')));
        }
    }

    // In a Wayland session with an X server beside it, the program shows its
    // windows on X, where they can be placed and kept on top, unless the user
    // chose Wayland.
    void waylandSession_data()
    {
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("onX");
        QTest::newRow("no choice: X") << QString() << QStringList{} << true;
        QTest::newRow("QT_QPA_PLATFORM=wayland") << "wayland" << QStringList{} << false;
        QTest::newRow("-platform wayland") << QString() << QStringList{"-platform", "wayland"} << false;
    }
    void waylandSession()
    {
        QFETCH(QString, platform);
        QFETCH(QStringList, args);
        QFETCH(bool, onX);
        const QString weston = QStandardPaths::findExecutable("weston");
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so";
        if (weston.isEmpty() || !QFile::exists(plugin))
            QSKIP("weston and qt6-wayland are needed (tools/install-packages installs them)");
        QTemporaryDir runtime; // private to the session, as Wayland wants it
        QVERIFY(runtime.isValid());
        QProcess compositor;
        QProcessEnvironment env = programEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        compositor.setProcessEnvironment(env);
        compositor.setProcessChannelMode(QProcess::MergedChannels);
        compositor.start(weston, {"--backend=headless-backend.so", "--socket=vistarel-test", "--idle-time=0"});
        QVERIFY(compositor.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath("vistarel-test")), 10000);
        const auto stopCompositor = qScopeGuard([&] {
            stop();
            compositor.terminate();
            compositor.waitForFinished();
        });

        env.insert("WAYLAND_DISPLAY", "vistarel-test");
        env.insert("XDG_SESSION_TYPE", "wayland");
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        start(env, args, onX);
        if (onX) {
            // The main window, with the keyboard.
            QTRY_VERIFY_WITH_TIMEOUT(programWindows().contains(active()), 10000);
        } else {
            // Nothing of the program comes on X in the second it has.
            QVERIFY(!QTest::qWaitFor([&] { return !programWindows().isEmpty(); }, 1000));
            QCOMPARE(m_vistarel.state(), QProcess::Running); // on Wayland
        }
    }
};

QTEST_GUILESS_MAIN(tst_Desktop)
#include "tst_desktop.moc"
