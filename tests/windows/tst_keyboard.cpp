// The built program on a virtual X screen without a window manager, used from
// the keyboard alone: every window that appears must take the focus itself,
// and each step of the choice must take the keys without a Tab.
#include "XSession.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class tst_Keyboard : public QObject {
    Q_OBJECT

    XSession m_x;
    QProcess m_vistarel;
    QString m_log;
    qsizetype m_answer = 0; // where the log stood when the last keys were sent

    // Keys and pointer moves through the X server, as a user's keyboard. What
    // the program logs from then on is the answer to them.
    void xdotool(const QStringList& args)
    {
        m_answer = log().size();
        int status = -1;
        m_x.xdotool(args, &status);
        QCOMPARE(status, 0);
    }
    // Waits until the program has given the keys to that control of that
    // window since the last keys ("Form1 List2"): keys sent before would
    // reach the control that had them.
    void waitForKeysAt(const QString& control)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(log().indexOf("focus " + control + "\n", m_answer) >= 0, qPrintable(m_log), 10000);
    }
    // The X window that has the keyboard focus.
    QString focus() { return m_x.xdotool({"getwindowfocus"}); }
    // Waits until another window has the focus, given by the program itself
    // (there is no window manager), and the program has given it the keys.
    void waitForFocusToMove(const QString& from)
    {
        QTRY_VERIFY_WITH_TIMEOUT(focus() != from, 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(log().indexOf("focus ", m_answer) >= 0, qPrintable(m_log), 10000);
    }
    const QString& log()
    {
        m_log += QString::fromUtf8(m_vistarel.readAll());
        return m_log;
    }
    int loads(const QString& window) { return int(log().count(QRegularExpression("\\bloaded " + window + "\\b"))); }

private slots:
    void initTestCase()
    {
        if (const QString missing = m_x.start(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
    }
    void cleanupTestCase()
    {
        if (m_vistarel.state() != QProcess::NotRunning) {
            m_vistarel.kill();
            m_vistarel.waitForFinished();
        }
    }

    void wholeRunFromTheKeyboard()
    {
        QProcessEnvironment env = m_x.environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_LOGGING_RULES", "vistarel.windows.debug=true");
        env.insert("LSAN_OPTIONS", "suppressions=" VISTAREL_LSAN_SUPPRESSIONS); // the sanitizer build
        m_vistarel.setProcessEnvironment(env);
        m_vistarel.setProcessChannelMode(QProcess::MergedChannels);
        const QString desktop = focus();
        m_vistarel.start(QStringLiteral(VISTAREL_PROGRAM), {});
        QVERIFY(m_vistarel.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(loads("Copyright"), 1, 10000);
        // The splash takes no focus, all the time it is shown: the program
        // becomes the active one (it logs "application active") only once the
        // main window is loaded. Its own log orders the two; the X server's
        // focus, read beside a log that comes through a pipe, could not on a
        // busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(loads("Form1"), 1, 30000);
        const QString beforeMain = m_log.left(m_log.indexOf("loaded Form1"));
        QVERIFY2(!beforeMain.contains("application active"), qPrintable(beforeMain));
        waitForFocusToMove(desktop);
        waitForKeysAt("Form1 Combo3");
        // The pointer over the backdrop's corner: keys reach only the window that has the focus.
        xdotool({"mousemove", "0", "0"});

        // Each step takes the keys at once: no Tab, no click. The typed
        // texts search: "brest" is Brest, "fransat" the satellite of its bouquet.
        xdotool({"type", "--delay", "100", "29"}); // the department box has the focus
        xdotool({"key", "Return"});
        waitForKeysAt("Form1 List2");
        xdotool({"type", "--delay", "100", "brest"}); // then the city list
        xdotool({"key", "Return"});
        waitForKeysAt("Form1 Combo1");
        xdotool({"type", "--delay", "100", "fransat"}); // then the satellite box, its rows found below it
        xdotool({"key", "Return"});
        waitForKeysAt("Form1 Command1"); // and "&Valider" has the focus
        QString before = focus();
        xdotool({"key", "alt+v"});
        QTRY_COMPARE_WITH_TIMEOUT(loads("Form2"), 1, 5000);
        waitForFocusToMove(before);
        // The result names its place and satellite, to the eye and to a screen reader.
        QVERIFY2(m_log.contains("shown Form2 Vistarel : le réglage de la parabole, pour Brest (29200) — Eutelsat 5 "
                                "West B — Fransat, 5° Ouest"),
                 qPrintable(m_log));
        // The pointing sheet by the button's access key, closed by Escape.
        before = focus();
        xdotool({"key", "alt+f"});
        QTRY_COMPARE_WITH_TIMEOUT(loads("FichePointage"), 1, 5000);
        waitForFocusToMove(before);
        const QString sheet = focus();
        xdotool({"key", "Escape"});
        waitForFocusToMove(sheet);
        before = focus();
        xdotool({"key", "alt+r"});
        QTRY_COMPARE_WITH_TIMEOUT(loads("Form1"), 2, 5000);
        waitForFocusToMove(before);
        // Back on the department box: "Nembra", then "Lisez Moi" by the design's
        // tab order, and the help window; then back.
        before = focus();
        xdotool({"key", "Tab"});
        waitForKeysAt("Form1 Nembra");
        xdotool({"key", "Tab"});
        waitForKeysAt("Form1 LisezMoi");
        xdotool({"key", "space"});
        waitForFocusToMove(before);
        QCOMPARE(loads("Aide"), 1);
        const QString help = focus();
        xdotool({"key", "Escape"});
        waitForFocusToMove(help);
        xdotool({"key", "alt+q"});
        QTRY_COMPARE_WITH_TIMEOUT(m_vistarel.state(), QProcess::NotRunning, 5000);
        QCOMPARE(m_vistarel.exitStatus(), QProcess::NormalExit);
        m_log += QString::fromUtf8(m_vistarel.readAll());
        QVERIFY2(m_vistarel.exitCode() == 0, qPrintable(m_log));
    }
};

QTEST_GUILESS_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
