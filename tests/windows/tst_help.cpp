// "Lisez Moi", "Nembra" and F1: the program's own help window, its links, the
// browser, and what a screen reader finds of the help and of the windows.
#include "Backdrop.h"
#include "Control.h"
#include "FixtureDb.h"
#include "FormWindow.h"
#include "HelpBrowser.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "PictureWidget.h"
#include "Program.h"
#include "ProgramRecord.h"
#include "ResultWindow.h"
#include "SheetWindow.h"
#include "Splash.h"
#include "UserActions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QString programFile(const QString& relativePath)
{
    return QCoreApplication::applicationDirPath() + "/" + relativePath;
}

// A click on the first link of the page that shows this text.
void clickLink(QTextBrowser* browser, const QString& text)
{
    const QTextCursor found = browser->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor inside(browser->document());
    inside.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->setTextCursor(inside);
    browser->ensureCursorVisible();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect().center());
}

} // namespace

// The build's help folder with its first page replaced by a test's own, and
// the test's files (and folders) removed again afterwards, as well as those a
// run stopped half-way left.
class HelpFixture {
public:
    explicit HelpFixture(QStringList files) : m_folder(programFile("help")), m_files(std::move(files))
    {
        clear();
        if (QFile::exists(home() + ".away")) { // the build's page, set aside by a run stopped half-way
            QFile::remove(home());
            QFile::rename(home() + ".away", home());
        }
        m_ready = QFile::rename(home(), home() + ".away");
    }
    ~HelpFixture()
    {
        clear();
        if (m_ready) {
            QFile::remove(home());
            QFile::rename(home() + ".away", home());
        }
    }
    HelpFixture(const HelpFixture&) = delete;
    HelpFixture& operator=(const HelpFixture&) = delete;

    bool ready() const { return m_ready; }
    const QString& folder() const { return m_folder; }
    // A file of the help's folder, "vistarel.html" for the first page.
    bool write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_folder + "/" + name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private:
    QString home() const { return m_folder + "/vistarel.html"; }
    void clear() const
    {
        for (const QString& name : m_files) {
            QFile::remove(m_folder + "/" + name);
            QDir().rmdir(m_folder + "/" + name);
        }
    }

    QString m_folder;
    QStringList m_files;
    bool m_ready = false;
};

class tst_Help : public ProgramTestCase {
    Q_OBJECT

    HelpWindow* help() { return program().helpWindow(); }
    QTextBrowser* browser() { return help()->browser(); }
    bool notFoundShown()
    {
        const auto labels = help()->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(),
                           [](const QLabel* l) { return l->isVisible() && l->text().contains("Introuvable"); });
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }
    // A key where the keyboard is: the focused control, or the active window
    // when none of its controls takes the focus (the splash, the backdrop).
    void keyIn(QWidget* window, int key)
    {
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == window ? focus : window;
        QTest::keyClick(target, Qt::Key(key));
    }
    // The objects a screen reader reaches from the window through its client
    // area and frames.
    static QSet<QObject*> heard(const FormWindow& form)
    {
        QSet<QObject*> reached;
        QList<QAccessibleInterface*> containers{QAccessible::queryAccessibleInterface(form.clientArea())};
        while (!containers.isEmpty()) {
            QAccessibleInterface* container = containers.takeFirst();
            for (int i = 0; i < container->childCount(); ++i) {
                QAccessibleInterface* child = container->child(i);
                reached << child->object();
                if (qobject_cast<QFrame*>(child->object()) && child->role() == QAccessible::Border)
                    containers << child;
            }
        }
        return reached;
    }
    // The controls a screen reader does not meet though they say something,
    // and those it meets though they only decorate the window: shapes, and
    // labels and pictures showing nothing. The decorations are counted.
    static QStringList misheard(const FormWindow& form, int* decorations)
    {
        const QSet<QObject*> reached = heard(form);
        QStringList wrong;
        *decorations = 0;
        for (const Control* control : form.controls()) {
            QWidget* w = control->widget();
            if (!w)
                continue; // a timer
            const auto* label = qobject_cast<const QLabel*>(w);
            const auto* picture = qobject_cast<const PictureWidget*>(w);
            const bool decoration = control->kind() == ControlKind::Shape ||
                                    (label && label->text().trimmed().isEmpty()) ||
                                    (picture && picture->pictureSize().isEmpty());
            *decorations += decoration;
            if (reached.contains(w) == decoration)
                wrong << w->objectName() + (decoration ? " met" : " not met");
        }
        return wrong;
    }

private slots:
    void initTestCase()
    {
        makeFixtureDb(programFile("Villes.mdb"), CitiesDbSchema + WindowFixtureRows);
        QDir().mkpath(programFile("help"));
        QFile::remove(programFile("help/vistarel.html"));
        QVERIFY(QFile::copy(QStringLiteral(VISTAREL_HELP_SOURCE), programFile("help/vistarel.html")));
    }
    void init()
    {
        newProgram();
        // The main window, by the splash's own ticks on a fast clock.
        finishSplashFast(program());
        QVERIFY(program().mainWindow() && !program().splash());
        processUnloads();
        QVERIFY(QTest::qWaitForWindowActive(program().mainWindow()));
    }
    void cleanup() { endProgram(); }

    void lisezMoiOpensTheHelpWindow()
    {
        click(mainUi().readMe);
        QVERIFY(help());
        QVERIFY(help()->isVisible());
        QVERIFY(help()->windowState() & Qt::WindowMaximized);
        QVERIFY(help()->windowFlags() & Qt::WindowStaysOnTopHint); // above the main window
        QTRY_VERIFY(help()->isActiveWindow());
        QCOMPARE(browser()->source(), QUrl::fromLocalFile(programFile("help/vistarel.html")));
        QVERIFY(browser()->toPlainText().contains("Utiliser Vistarel"));
        QCOMPARE(m_record.opened, QList<QUrl>{});
        QCOMPARE(m_record.told, QStringList{});

        // Escape closes it; the main window stays, and opens it again.
        key(Qt::Key_Escape);
        QVERIFY(!help()->isVisible());
        QVERIFY(program().mainWindow()->isVisible());
        click(mainUi().readMe);
        QVERIFY(help()->isVisible());
    }

    // Every link within the shipped help leads to a section of it.
    void everyInternalLinkHasItsTarget()
    {
        QFile file(QStringLiteral(VISTAREL_HELP_SOURCE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QSet<QString> targets;
        for (const QRegularExpressionMatch& m :
             QRegularExpression(QStringLiteral(" id=\"([^\"]+)\"")).globalMatch(html))
            targets << m.captured(1);
        QStringList links;
        for (const QRegularExpressionMatch& m :
             QRegularExpression(QStringLiteral("href=\"#([^\"]*)\"")).globalMatch(html))
            links << m.captured(1);
        QVERIFY(links.size() >= 5);
        QStringList missing;
        for (const QString& link : std::as_const(links))
            if (!targets.contains(link))
                missing << link;
        QCOMPARE(missing, QStringList{});
    }

    void linksWithinTheHelp()
    {
        click(mainUi().readMe);
        QTRY_VERIFY(help()->isActiveWindow());
        clickLink(browser(), "Les trois chiffres");
        QCOMPARE(browser()->source().fragment(), "chiffres");
        clickLink(browser(), "Régler la parabole");
        QCOMPARE(browser()->source().fragment(), "regler");
        key(Qt::Key_Left, Qt::AltModifier); // back
        QCOMPARE(browser()->source().fragment(), "chiffres");
        key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(browser()->source().fragment(), "");
        key(Qt::Key_Right, Qt::AltModifier); // forward
        QCOMPARE(browser()->source().fragment(), "chiffres");
        key(Qt::Key_Home, Qt::AltModifier); // the help's first page
        QCOMPARE(browser()->source(), QUrl::fromLocalFile(programFile("help/vistarel.html")));
        // The tool bar's buttons do the same.
        const auto buttons = help()->findChildren<QAbstractButton*>();
        const auto backButton = std::find_if(buttons.begin(), buttons.end(), [](const QAbstractButton* b) {
            return b->text().remove('&') == "Précédent";
        });
        QVERIFY(backButton != buttons.end());
        QTest::mouseClick(*backButton, Qt::LeftButton);
        QCOMPARE(browser()->source().fragment(), "chiffres");
        QCOMPARE(m_record.opened, QList<QUrl>{});
    }

    // The sections an installer looks for, reached from the contents, each
    // with what makes it useful: the bouquets' table, the worked example.
    void sectionsFromTheContents_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QStringList>("shown"); // texts of the section, no-break spaces as spaces
        QTest::newRow("bouquets")
            << "Quel satellite pour quelles chaînes"
            << "satellites"
            << QStringList{
                   "TNTSAT",    "Canal+",  "Fransat", "Hot Bird", "Chaînes en langue arabe", "Chaînes en langue turque",
                   "19,2° Est", "5° Ouest"};
        QTest::newRow("offset dish") << "La parabole offset"
                                     << "offset"
                                     << QStringList{"31,63 − 26 = 5,63", "paraît viser plus bas que le satellite"};
    }
    void sectionsFromTheContents()
    {
        QFETCH(QString, link);
        QFETCH(QString, fragment);
        QFETCH(QStringList, shown);
        click(mainUi().readMe);
        QTRY_VERIFY(help()->isActiveWindow());
        clickLink(browser(), link);
        QCOMPARE(browser()->source().fragment(), fragment);
        const QString page = browser()->toPlainText();
        for (const QString& text : shown)
            QVERIFY2(page.contains(text), qPrintable(text));
    }

    // A link to the outside goes to the browser, which comes in front.
    void linksToTheOutside_data()
    {
        QTest::addColumn<bool>("browserWorks");
        QTest::newRow("the browser opens it") << true;
        QTest::newRow("no browser: the address is given") << false;
    }
    void linksToTheOutside()
    {
        QFETCH(bool, browserWorks);
        m_record.browserWorks = browserWorks;
        click(mainUi().readMe);
        QTRY_VERIFY(help()->isActiveWindow());
        const QUrl page = browser()->source();
        clickLink(browser(), "GeoNames");
        QCOMPARE(m_record.opened, QList<QUrl>{QUrl("https://www.geonames.org/")});
        QCOMPARE(browser()->source(), page); // the help stays where it was
        // The page opened comes in front: the program's windows leave the top
        // band until the user comes back to the program (as the platform
        // reports it: another program active, then this one).
        const auto onTop = [this] {
            return QList<bool>{help()->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                               program().mainWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
        };
        QCOMPARE(onTop(), QList<bool>({!browserWorks, !browserWorks}));
        emit qApp->applicationStateChanged(Qt::ApplicationActive); // the browser has not come yet
        QCOMPARE(onTop(), QList<bool>({!browserWorks, !browserWorks}));
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(onTop(), QList<bool>({true, true}));
        QVERIFY(help()->isVisible() && program().mainWindow()->isVisible());
        if (browserWorks) {
            QCOMPARE(m_record.told, QStringList{});
        } else {
            QCOMPARE(m_record.told.size(), 1);
            QVERIFY2(m_record.told.front().contains("aucun navigateur") &&
                         m_record.told.front().contains("https://www.geonames.org/"),
                     qPrintable(m_record.told.front()));
        }
    }

    void findInTheHelp()
    {
        click(mainUi().readMe);
        QTRY_VERIFY(help()->isActiveWindow());
        key(Qt::Key_F, Qt::ControlModifier);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        QTest::keyClicks(field, "boussole");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(browser()->textCursor().selectedText(), "boussole");
        const int first = browser()->textCursor().selectionStart();
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(browser()->textCursor().selectionStart() > first);
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier); // back to the first
        QCOMPARE(browser()->textCursor().selectionStart(), first);

        field->selectAll();
        QTest::keyClicks(field, "xyzzy");
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(notFoundShown());
    }

    // "Introuvable" speaks of the last search only: it goes when the user
    // moves on.
    void notFoundGoesWhenTheUserMovesOn_data()
    {
        QTest::addColumn<QString>("move");
        for (const char* move : {"types", "clears the field", "clicks in the page", "goes to the contents"})
            QTest::newRow(move) << move;
    }
    void notFoundGoesWhenTheUserMovesOn()
    {
        QFETCH(QString, move);
        click(mainUi().readMe);
        QTRY_VERIFY(help()->isActiveWindow());
        if (move == "goes to the contents")
            clickLink(browser(), "Les données"); // away from the contents first
        key(Qt::Key_F, Qt::ControlModifier);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        QTest::keyClicks(field, "xyzzy");
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(notFoundShown());
        if (move == "types") {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else if (move == "clears the field") {
            const auto buttons = field->findChildren<QToolButton*>(); // the clear button
            QVERIFY(!buttons.isEmpty());
            QTest::mouseClick(buttons.front(), Qt::LeftButton);
            QCOMPARE(field->text(), QString());
        } else if (move == "clicks in the page") {
            // On text, not on a link: a link would change the page, which
            // clears the word for another reason.
            QPoint plain = browser()->viewport()->rect().center();
            while (!browser()->anchorAt(plain).isEmpty() && plain.y() > 0)
                plain.ry() -= 4;
            QVERIFY(browser()->anchorAt(plain).isEmpty());
            const QUrl page = browser()->source();
            QTest::mouseClick(browser()->viewport(), Qt::LeftButton, {}, plain);
            QVERIFY(browser()->hasFocus());
            QCOMPARE(browser()->source(), page);
        } else {
            const QUrl page = browser()->source();
            QTest::keyClick(field, Qt::Key_Home, Qt::AltModifier); // "Sommaire", the focus staying in the field
            QVERIFY(browser()->source() != page);
            QVERIFY(field->hasFocus());
        }
        QVERIFY(!notFoundShown());
    }

    // Ctrl+P asks for a printer, offering the selection when there is one,
    // and prints the help into what the user chose (here a PDF file).
    void printTheHelp()
    {
        click(mainUi().readMe);
        QTRY_VERIFY(help()->isActiveWindow());
        key(Qt::Key_P, Qt::ControlModifier); // the user gives up
        QCOMPARE(m_record.printerTitles, QStringList{"Imprimer l'aide"});
        QCOMPARE(m_record.printRanges, QList<Dialogs::PrintRange>{Dialogs::PrintRange::Whole});

        QTemporaryDir folder;
        m_record.printerFile = folder.filePath("aide.pdf");
        browser()->selectAll();
        key(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_record.printRanges.value(1), Dialogs::PrintRange::SelectionOffered);
        QFile printed(m_record.printerFile);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.read(5) == "%PDF-");
    }

    // The dialogs the program opens for real: Qt's, with the window's title.
    void qtDialogsAskWithTheirTitle()
    {
        Dialogs dialogs;
        QString printTitle, fileTitle;
        QTimer::singleShot(200, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                printTitle = dialog->windowTitle();
                dialog->reject();
            }
        });
        QPrinter printer;
        QVERIFY(!dialogs.printer(nullptr, "Imprimer l'aide", printer));
        QCOMPARE(printTitle, "Imprimer l'aide");
        QTimer::singleShot(200, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                fileTitle = dialog->windowTitle();
                dialog->reject();
            }
        });
        QCOMPARE(dialogs.pdfPath(nullptr, "Enregistrer la fiche en PDF", QDir::temp().filePath("fiche.pdf")), "");
        QCOMPARE(fileTitle, "Enregistrer la fiche en PDF");
    }

    // F1 on the sheet opens the help at the sheet's section; closing the help
    // gives the keyboard back to the sheet, closing the sheet to the result.
    void helpOfTheSheetGoesBackToIt()
    {
        choose("75", "Paris", "Astra");
        valider();
        QTRY_VERIFY(program().resultWindow() && program().resultWindow()->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QWidget* sheet = program().sheetWindow();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(help() && help()->isVisible());
        QCOMPARE(browser()->source().fragment(), "fiche");
        QTRY_VERIFY(help()->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(sheet->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(program().resultWindow()->isActiveWindow());
        QCOMPARE(m_record.told, QStringList{});
    }

    // By default the maker's address is the help's "À propos de Nembra".
    void nembraOpensTheHelpAtItsSection()
    {
        click(mainUi().makers);
        QVERIFY(help() && help()->isVisible());
        QCOMPARE(browser()->source().fragment(), "nembra");
        QCOMPARE(m_record.opened, QList<QUrl>{});
        // Home is the help's first page, not the section it opened at.
        QTRY_VERIFY(help()->isActiveWindow());
        key(Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(browser()->source().fragment(), "");
    }

    // Only regular files of the help's folder are shown, of bounded size: a
    // device, a FIFO, a directory, a symbolic link out of the folder or a file
    // too large is refused with a French message, and nothing waits or fills
    // the memory. The help's first page is replaced by one that links to them.
    void unsafeFiles_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown"); // a words of the page then shown
        QTest::addColumn<bool>("refused");
        QTest::newRow("a regular page") << "bonne"
                                        << "Bonne page" << false;
        QTest::newRow("a FIFO") << "tube"
                                << "« %1/tube.html » n'est pas un fichier ordinaire" << true;
        QTest::newRow("a device through a link") << "zero"
                                                 << "« %1/zero.html » n'est pas dans le dossier de l'aide" << true;
        QTest::newRow("a link out of the folder") << "dehors"
                                                  << "« %1/dehors.html » n'est pas dans le dossier de l'aide" << true;
        QTest::newRow("a directory") << "dossier"
                                     << "« %1/dossier.html » n'est pas un fichier ordinaire" << true;
        QTest::newRow("a page of 1 MB exactly") << "juste"
                                                << "Page juste" << false;
        QTest::newRow("a page too large") << "grande"
                                          << "« %1/grande.html » dépasse 1 Mo" << true;
        QTest::newRow("a missing page") << "absente"
                                        << "le fichier « %1/absente.html » est introuvable" << true;
        // A folder beside the help's whose name begins with the help's own.
        QTest::newRow("a folder sharing the help's name")
            << "../help-ancienne/page"
            << "« %1-ancienne/page.html » n'est pas dans le dossier de l'aide" << true;
    }
    void unsafeFiles()
    {
#ifndef Q_OS_UNIX
        QSKIP("FIFOs, devices and symbolic links as on Unix");
#else
        QFETCH(QString, link);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        const HelpFixture helpFolder({"bonne.html", "tube.html", "zero.html", "dehors.html", "dossier.html",
                                      "juste.html", "grande.html", "petite.png", "zero.png", "tube.png", "immense.png",
                                      "../help-ancienne/page.html", "../help-ancienne"});
        QVERIFY(helpFolder.ready());
        const QString& folder = helpFolder.folder();
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QVERIFY(helpFolder.write(name, bytes));
        };
        QByteArray page = "<html lang=\"fr\"><body><p>Essai</p><p>";
        for (const char* name :
             {"bonne", "tube", "zero", "dehors", "dossier", "juste", "grande", "absente", "../help-ancienne/page"})
            page += QByteArray("<a href=\"") + name + ".html\">lien " + name + "</a> ";
        page += "</p><p><img src=\"petite.png\"><img src=\"zero.png\"><img src=\"tube.png\"><img "
                "src=\"immense.png\"></p></body></html>";
        write("vistarel.html", page);
        write("bonne.html", "<html><body><p>Bonne page</p></body></html>");
        QVERIFY(QDir().mkdir(folder + "/../help-ancienne"));
        write("../help-ancienne/page.html", "<html><body><p>Ancienne page</p></body></html>");
        // Words, not one of a million letters, which Qt takes a minute to lay out.
        QByteArray justWithin = "<html><body><p>Page juste</p><p>";
        justWithin += QByteArray("mot ").repeated((HelpBrowser::MaxPageBytes - justWithin.size() - 20) / 4);
        justWithin += "</p></body></html>";
        justWithin += QByteArray(HelpBrowser::MaxPageBytes - justWithin.size(), ' ');
        QCOMPARE(qint64(justWithin.size()), HelpBrowser::MaxPageBytes);
        write("juste.html", justWithin);
        write("grande.html", QByteArray(HelpBrowser::MaxPageBytes + 1, 'x'));
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QImage(4, 4, QImage::Format_RGB32).save(&png, "PNG");
        write("petite.png", png.data());
        png.buffer().clear();
        png.seek(0);
        QImage(HelpBrowser::MaxPictureSidePx + 1, 2, QImage::Format_RGB32).save(&png, "PNG");
        write("immense.png", png.data());
        for (const char* fifo : {"tube.html", "tube.png"})
            QVERIFY(mkfifo(QFile::encodeName(folder + "/" + fifo).constData(), 0600) == 0);
        const std::pair<QString, QString> links[] = {
            {"zero.html", "/dev/zero"}, {"zero.png", "/dev/zero"}, {"dehors.html", programFile("Villes.mdb")}};
        for (const auto& [name, target] : links)
            QVERIFY(QFile::link(target, folder + "/" + name));
        QVERIFY(QDir().mkdir(folder + "/dossier.html"));

        click(mainUi().readMe);
        QVERIFY(help() && help()->isVisible());
        QVERIFY(browser()->toPlainText().contains("Essai"));
        // Every picture but the small one is missing, and said so under the page.
        const auto labels = help()->findChildren<QLabel*>();
        const auto problems = std::find_if(labels.begin(), labels.end(), [](const QLabel* l) {
            return l->isVisible() && l->text().contains("Une image de cette page");
        });
        QVERIFY(problems != labels.end());
        const QString said = (*problems)->text();
        QCOMPARE(said.count("Une image de cette page ne peut pas être affichée"), 3);
        for (const char* picture : {"zero.png", "tube.png", "immense.png"})
            QVERIFY2(said.contains(QString::fromLatin1(picture)), qPrintable(said));
        QVERIFY2(!said.contains("petite.png"), qPrintable(said));

        clickLink(browser(), "lien " + link);
        QCOMPARE(browser()->source().fileName(), QFileInfo(link + ".html").fileName());
        const QString text = browser()->toPlainText();
        QVERIFY2(text.contains(shown.arg(QDir::toNativeSeparators(folder))), qPrintable(text));
        QCOMPARE(text.contains("Cette page de l'aide ne peut pas être affichée"), refused);
        // Another page, without pictures. (Once the page lies in another
        // folder, QTextBrowser asks the old page's pictures again from there,
        // and they are said missing: left as it is, no page of the help lies
        // elsewhere.)
        if (!link.startsWith(".."))
            QVERIFY2(!(*problems)->isVisible(), qPrintable((*problems)->text()));
        QCOMPARE(m_record.told, QStringList{});
#endif
    }

    // Pictures are bounded by the memory they take once decoded, judged from
    // their header before decoding: 32 MB each, 64 MB for a page's pictures,
    // each bound at its edge and one step past it. A refused picture is said
    // in French under the page; another page starts a new budget.
    void pictureBudgets()
    {
        const HelpFixture helpFolder(
            {"juste.png", "juste2.png", "encore.png", "lourde.png", "profonde.png", "palette.png", "autre.html"});
        QVERIFY(helpFolder.ready());
        const QString& folder = helpFolder.folder();
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QVERIFY(helpFolder.write(name, bytes));
        };
        const auto picture = [&](const QString& name, int width, int height, QImage::Format format) {
            QImage image(width, height, format);
            image.fill(Qt::darkBlue);
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            QVERIFY(image.save(&png, "PNG"));
            write(name, png.data());
        };
        constexpr int Side = HelpBrowser::MaxPictureSidePx;
        // 4 bytes a pixel: 4096 x 2048 is 32 MB exactly.
        const int rowsOf32Mb = int(HelpBrowser::MaxPictureDecodedBytes / (4 * Side));
        picture("juste.png", Side, rowsOf32Mb, QImage::Format_RGB32);
        picture("juste2.png", Side, rowsOf32Mb, QImage::Format_RGB32);
        picture("encore.png", 1, 1, QImage::Format_RGB32); // 4 bytes past the page's 64 MB
        picture("lourde.png", Side, rowsOf32Mb + 1, QImage::Format_RGB32);
        picture("profonde.png", Side, Side, QImage::Format_RGBA64); // 128 MB in a file of a few hundred kB
        QVERIFY(QFileInfo(folder + "/profonde.png").size() < HelpBrowser::MaxPictureBytes);
        // A palette of the largest side: 16 MB, though a reader may decode it through 4 bytes a pixel.
        QImage palette(Side, Side, QImage::Format_Indexed8);
        palette.setColorTable({qRgb(0, 0, 139)});
        palette.fill(0);
        QBuffer palettePng;
        palettePng.open(QIODevice::WriteOnly);
        QVERIFY(palette.save(&palettePng, "PNG"));
        write("palette.png", palettePng.data());
        write("vistarel.html", "<html lang=\"fr\"><body><p>Essai</p><p><img src=\"lourde.png\"><img "
                               "src=\"profonde.png\"><img src=\"juste.png\"><img src=\"juste2.png\"><img "
                               "src=\"encore.png\"></p><p><a href=\"autre.html\">autre page</a></p></body></html>");
        write("autre.html", "<html lang=\"fr\"><body><p>Autre</p><p><img src=\"encore.png\"><img "
                            "src=\"palette.png\"></p></body></html>");

        click(mainUi().readMe);
        QVERIFY(help() && help()->isVisible());
        const auto labels = help()->findChildren<QLabel*>();
        const auto problems = std::find_if(labels.begin(), labels.end(), [](const QLabel* l) {
            return l->text().contains("Une image de cette page");
        });
        QVERIFY(problems != labels.end());
        QTRY_VERIFY((*problems)->isVisible());
        const QStringList said = (*problems)->text().split('\n');
        const QString shownFolder = QDir::toNativeSeparators(folder);
        QCOMPARE(said, (QStringList{
                           QString("Une image de cette page ne peut pas être affichée : « %1/lourde.png » occuperait "
                                   "33 Mo une fois décodée, plus que les 32 Mo permis.")
                               .arg(shownFolder),
                           QString("Une image de cette page ne peut pas être affichée : « %1/profonde.png » occuperait "
                                   "128 Mo une fois décodée, plus que les 32 Mo permis.")
                               .arg(shownFolder),
                           QString("Une image de cette page ne peut pas être affichée : « %1/encore.png » dépasserait "
                                   "les 64 Mo d'images permis pour une page.")
                               .arg(shownFolder),
                       }));
        // Another page: a new budget, the same small picture shown, and the palette.
        clickLink(browser(), "autre page");
        QCOMPARE(browser()->source().fileName(), "autre.html");
        QTRY_VERIFY(!(*problems)->isVisible());
        QCOMPARE(m_record.told, QStringList{});
    }

    // Each control of the help window that takes the focus has a name for a
    // screen reader, none twice.
    void screenReaderNames()
    {
        click(mainUi().readMe);
        QTRY_VERIFY(help()->isActiveWindow());
        QStringList names;
        for (QWidget* w = help()->nextInFocusChain(); w != help(); w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(help()) || w->focusProxy())
                continue;
            const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(w->metaObject()->className()));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names << name;
        }
        QVERIFY(names.contains("Rechercher dans l'aide"));
        QVERIFY(names.contains("Page de l'aide"));
    }

    // F1 opens the help at its first page from whichever of the program's
    // windows has the keyboard, also while the program loads; in the help
    // window, it goes back to the first page.
    void f1OpensTheHelp_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : {"splash", "backdrop", "main window", "result window", "help window"})
            QTest::newRow(window) << window;
    }
    void f1OpensTheHelp()
    {
        QFETCH(QString, window);
        QWidget* front = nullptr;
        if (window == "splash" || window == "backdrop") {
            endProgram();
            newProgram();
            program().start(); // the splash's own slow ticks: it stays through the test
            QVERIFY(program().splash() && program().backdrop());
            front = window == "splash" ? static_cast<QWidget*>(program().splash()) : program().backdrop();
            front->activateWindow(); // the user clicks on it
        } else if (window == "main window") {
            front = program().mainWindow();
        } else if (window == "result window") {
            choose("75", "Paris", "Astra");
            valider();
            QVERIFY(program().resultWindow());
            front = program().resultWindow();
        } else {
            click(mainUi().makers); // the help, at its last section
            QCOMPARE(browser()->source().fragment(), "nembra");
            QVERIFY(browser()->verticalScrollBar()->value() > 0);
            front = help();
        }
        keyIn(front, Qt::Key_F1);
        QVERIFY(help() && help()->isVisible());
        QTRY_VERIFY(help()->isActiveWindow());
        QCOMPARE(browser()->source(), QUrl::fromLocalFile(programFile("help/vistarel.html")));
        QCOMPARE(browser()->verticalScrollBar()->value(), 0);
        QVERIFY(browser()->hasFocus() || window == "help window");
        QCOMPARE(m_record.told, QStringList{});
        QCOMPARE(m_record.opened, QList<QUrl>{});
    }

    // The tool bar's buttons, which take no focus, are named by their caption
    // and described for a screen reader.
    void toolButtonsNamedAndDescribed()
    {
        click(mainUi().readMe);
        QTRY_VERIFY(help()->isActiveWindow());
        auto* tools = help()->findChild<QToolBar*>();
        QVERIFY(tools);
        QStringList names;
        for (QToolButton* button : tools->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (!button->defaultAction())
                continue; // the tool bar's extension, hidden
            const QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(spoken->role(), QAccessible::Button);
            names << spoken->text(QAccessible::Name);
            const QString description = spoken->text(QAccessible::Description);
            const QString keys = button->defaultAction()->shortcut().toString(QKeySequence::NativeText);
            QVERIFY2(description.size() > 20 && description.endsWith("(" + keys + ")"), qPrintable(description));
        }
        QCOMPARE(names, (QStringList{"Précédent", "Suivant", "Sommaire", "Rechercher", "Imprimer", "Fermer"}));
    }

    // The help page reaches a screen reader as a document named "Page de
    // l'aide", whose text, positions, selection and scrolling are the page's.
    void helpPageIsADocument()
    {
        click(mainUi().readMe);
        QTRY_VERIFY(help()->isActiveWindow());
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(browser());
        QCOMPARE(page->role(), QAccessible::Document);
        QCOMPARE(page->text(QAccessible::Name), "Page de l'aide");
        QVERIFY(page->state().readOnly && page->state().focusable);
        QAccessibleTextInterface* text = page->textInterface();
        QVERIFY(text);

        // All the text, tables included; no-break spaces stay what they are.
        const QString plain = browser()->toPlainText();
        QCOMPARE(text->characterCount(), plain.size());
        QCOMPARE(text->text(0, text->characterCount()).replace(QChar::Nbsp, ' '), plain);
        QCOMPARE(text->text(-5, 4), "Vist");
        QCOMPARE(text->text(plain.size() - 3, plain.size() + 10), plain.right(3));
        const int compass = plain.indexOf("boussole");
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(compass + 3, QAccessible::WordBoundary, &start, &end), "boussole");
        QCOMPARE(std::pair(start, end), std::pair(compass, compass + 8));
        QCOMPARE(text->textBeforeOffset(2, QAccessible::WordBoundary, &start, &end), QString());
        QCOMPARE(text->textAfterOffset(plain.size(), QAccessible::WordBoundary, &start, &end), QString());
        QVERIFY(!text->textBeforeOffset(compass + 3, QAccessible::WordBoundary, &start, &end).isEmpty());
        QVERIFY(start < end && end <= compass);
        QVERIFY(!text->textAfterOffset(compass + 3, QAccessible::WordBoundary, &start, &end).isEmpty());
        QVERIFY(compass + 8 <= start && start < end);
        const int firstLineEnd = plain.indexOf('\n');
        QCOMPARE(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end).trimmed(), plain.left(firstLineEnd));

        // Where a character lies on the screen, once the page is scrolled, and back.
        clickLink(browser(), "Régler la parabole");
        QVERIFY(browser()->verticalScrollBar()->value() > 0);
        const QRect view(browser()->viewport()->mapToGlobal(QPoint(0, 0)), browser()->viewport()->size());
        const int inSection = plain.indexOf("Placez-vous derrière");
        const QRect box = text->characterRect(inSection);
        QVERIFY2(view.contains(box) && box.width() > 1, qPrintable(QStringLiteral("%1 %2").arg(box.x()).arg(box.y())));
        QCOMPARE(text->offsetAtPoint(QPoint(box.left() + box.width() / 4, box.center().y())), inSection);

        // Scrolled to a text at the end, the cursor staying where it was.
        const int cursor = text->cursorPosition();
        const int last = plain.lastIndexOf("libnova");
        QVERIFY(!view.contains(text->characterRect(last)));
        text->scrollToSubstring(last, last + 7);
        QVERIFY(view.contains(text->characterRect(last)));
        QCOMPARE(text->cursorPosition(), cursor);

        // The word a search found is the reader's selection.
        QTextCursor top(browser()->document());
        browser()->setTextCursor(top);
        QVERIFY(browser()->find("boussole"));
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), "boussole");
        QCOMPARE(start, compass);
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
    }

    // Of the main and result windows, a screen reader meets the controls, not
    // what only decorates them.
    void decorationsUnheard()
    {
        int decorations = 0;
        QCOMPARE(misheard(*program().mainWindow(), &decorations), QStringList{});
        QVERIFY(decorations >= 3); // panels and the step markers' circles
        choose("75", "Paris", "Astra");
        QCOMPARE(misheard(*program().mainWindow(), &decorations), QStringList{});
        valider();
        QVERIFY(program().resultWindow());
        QCOMPARE(misheard(*program().resultWindow(), &decorations), QStringList{});
        QVERIFY(decorations >= 3); // the panels
    }

    void missingHelpFile()
    {
        const QString file = programFile("help/vistarel.html");
        QVERIFY(QFile::rename(file, file + ".away"));
        click(mainUi().readMe);
        QVERIFY(QFile::rename(file + ".away", file));
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains("introuvable") &&
                     m_record.told.front().contains(QDir::toNativeSeparators(file)),
                 qPrintable(m_record.told.front()));
        QVERIFY(!help());
    }
};

QTEST_MAIN(tst_Help)
#include "tst_help.moc"
