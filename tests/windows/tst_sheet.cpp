#include "Control.h"
#include "FixtureDb.h"
#include "FormWindow.h"
#include "Program.h"
#include "ProgramRecord.h"
#include "ResultWindow.h"
#include "SheetPictures.h"
#include "SheetWindow.h"
#include "ShownControls.h"
#include "UserActions.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QString dbPath()
{
    return QCoreApplication::applicationDirPath() + "/Villes.mdb";
}

// Pages of a PDF file Qt wrote: its page objects.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF-"))
        return -1;
    return int(bytes.count("/Type /Page\n")) + int(bytes.count("/Type /Page\r")) + int(bytes.count("/Type /Page ")) +
           int(bytes.count("/Type /Page/")) + int(bytes.count("/Type /Page>"));
}

} // namespace

// The pointing sheet, from the result window to the printer and the PDF file,
// by clicks and keys on its widgets.
class tst_Sheet : public ProgramTestCase {
    Q_OBJECT

    QTemporaryDir m_files;

    SheetWindow* sheet() { return program().sheetWindow(); }
    template <typename Widget> Widget* field(const char* name)
    {
        Widget* widget = sheet()->findChild<Widget*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s in the sheet", name);
        return widget;
    }
    QString sheetText() { return field<QTextBrowser>("sheetText")->toPlainText().simplified(); }
    QString problem()
    {
        const QLabel* label = field<QLabel>("problem");
        return label->isVisible() ? label->text() : QString();
    }
    // Clears a field and types into it, as a user does.
    void typeInto(QWidget* widget, const QString& text)
    {
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        QTest::keyClicks(widget, text);
    }
    // From the main window to the result, then the sheet by the button.
    void openSheet(const QString& city = "Brest", const QString& satellite = "Eutelsat 5 West B")
    {
        choose(city.startsWith("Brest") ? "29" : "75", city, satellite);
        valider();
        QTRY_VERIFY(program().resultWindow());
        click(resultUi().sheet);
        QVERIFY(sheet());
        QTRY_VERIFY(sheet()->isActiveWindow());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        makeFixtureDb(dbPath(), CitiesDbSchema + WindowFixtureRows);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void init()
    {
        newProgram();
        startToMainWindow();
    }
    void cleanup() { endProgram(); }

    // The button and F2 open the same sheet, for the place and the satellite
    // of the result, from today (the button's access key: tst_keyboard).
    void opens_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("F2") << "F2";
    }
    void opens()
    {
        QFETCH(QString, how);
        choose("29", "Brest", "Eutelsat 5 West B");
        valider();
        QTRY_VERIFY(program().resultWindow());
        FormWindow& result = *program().resultWindow();
        QTRY_VERIFY(result.isActiveWindow());
        if (how == "button")
            click(resultUi().sheet);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(sheet());
        QTRY_VERIFY(sheet()->isActiveWindow());
        QCOMPARE(field<QDateEdit>("date")->date(), m_record.today);
        const QString text = sheetText();
        QVERIFY2(text.contains("Lieu : Brest (29200)"), qPrintable(text));
        QVERIFY(text.contains("Satellite : Eutelsat 5 West B — Fransat, 5° Ouest"));
        QVERIFY(text.contains("Date : 12/12/2026"));
        // The same numbers as the result window's boxes.
        QVERIFY(text.contains("Cap à la boussole " + shownText(resultUi().azimuth) + "°"));
        QVERIFY(text.contains("Élévation " + shownText(resultUi().elevation) + "°"));
        QVERIFY(text.contains("Soleil dans l'axe Le 12/12/2026 (heure légale) : 13:"));
        QCOMPARE(m_record.told, QStringList{});
    }

    // A day chosen from the keyboard changes the sun, the declination and
    // the heading; Tab leaves the date for the next field.
    void date()
    {
        openSheet("Brest", "NSS 12");
        QVERIFY(sheetText().contains("dates utiles les plus proches : le 20/10/2026"));
        QDateEdit* date = field<QDateEdit>("date");
        QTRY_COMPARE(QApplication::focusWidget(), date);
        date->setCurrentSection(QDateTimeEdit::MonthSection);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(date, Qt::Key_Down);
        QCOMPARE(date->date(), QDate(2026, 6, 12));
        const QString june = sheetText();
        QVERIFY2(june.contains("Le 12/06/2026 (heure légale) : 11:"), qPrintable(june)); // in the morning sun
        QVERIFY(!june.contains("dates utiles"));
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field<QComboBox>("offset"));
    }

    // The offset and the obstacle as typed: their sentences in the sheet; a
    // value the sheet cannot take said under the fields, printing held back
    // until it is mended.
    void fields_data()
    {
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("shown"); // in the sheet, or the problem said
        QTest::addColumn<bool>("accepted");
        QTest::newRow("offset 26") << "26"
                                   << ""
                                   << ""
                                   << "face penchée de 8,44 degrés vers l'arrière" << true;
        QTest::newRow("offset with a period") << "22.5"
                                              << ""
                                              << ""
                                              << "Parabole à décalage (offset) de 22,5 degrés" << true;
        QTest::newRow("prime focus") << "0"
                                     << ""
                                     << ""
                                     << "Parabole à foyer centré" << true;
        QTest::newRow("offset 45") << "45"
                                   << ""
                                   << ""
                                   << "face penchée de 10,56 degrés vers l'avant" << true;
        QTest::newRow("offset above 45") << "45,01"
                                         << ""
                                         << ""
                                         << "Le décalage (offset) de la parabole, en degrés, doit être compris "
                                            "entre 0 et 45."
                                         << false;
        QTest::newRow("offset not a number") << "26°"
                                             << ""
                                             << ""
                                             << "Le décalage « 26° » n'est pas un nombre" << false;
        QTest::newRow("clear tree") << ""
                                    << "10"
                                    << "4"
                                    << "Obstacle dégagé : à 10 m" << true;
        QTest::newRow("masking roof") << ""
                                      << "10"
                                      << "6,5"
                                      << "Obstacle masqué : à 10 m" << true;
        QTest::newRow("distance alone") << ""
                                        << "10"
                                        << ""
                                        << "Donnez la distance et la hauteur" << false;
        QTest::newRow("height alone") << ""
                                      << ""
                                      << "4"
                                      << "Donnez la distance et la hauteur" << false;
        QTest::newRow("distance 0") << ""
                                    << "0"
                                    << "4"
                                    << "doit être comprise entre 0,01 et 10000" << false;
        // At the least distance, shown as typed; a step below, refused.
        QTest::newRow("distance 1 cm") << ""
                                       << "0,01"
                                       << "4"
                                       << "Obstacle masqué : à 0,01 m" << true;
        QTest::newRow("distance below 1 cm") << ""
                                             << "0,00999"
                                             << "4"
                                             << "doit être comprise entre 0,01 et 10000" << false;
        QTest::newRow("height words") << ""
                                      << "10"
                                      << "quatre"
                                      << "s'écrivent en mètres" << false;
    }
    void fields()
    {
        QFETCH(QString, offset);
        QFETCH(QString, distance);
        QFETCH(QString, height);
        QFETCH(QString, shown);
        QFETCH(bool, accepted);
        openSheet();
        typeInto(field<QComboBox>("offset")->lineEdit(), offset);
        typeInto(field<QLineEdit>("obstacleDistance"), distance);
        typeInto(field<QLineEdit>("obstacleHeight"), height);
        if (accepted) {
            QVERIFY2(sheetText().contains(shown), qPrintable(sheetText()));
            QCOMPARE(problem(), QString());
        } else {
            QVERIFY2(problem().contains(shown), qPrintable(problem()));
        }
        QCOMPARE(field<QPushButton>("print")->isEnabled(), accepted);
        QCOMPARE(field<QPushButton>("pdf")->isEnabled(), accepted);
        // Mended, the sheet takes it again.
        typeInto(field<QComboBox>("offset")->lineEdit(), "");
        typeInto(field<QLineEdit>("obstacleDistance"), "");
        typeInto(field<QLineEdit>("obstacleHeight"), "");
        QCOMPARE(problem(), QString());
        QVERIFY(field<QPushButton>("pdf")->isEnabled());
        QCOMPARE(m_record.told, QStringList{});
    }

    // A field left wrong does not keep the sheet of an earlier place: opened
    // again for another result, it shows the new place, the field's problem
    // still said and printing still held back.
    void reopenedForAnotherPlace()
    {
        openSheet("Brest", "Eutelsat 5 West B");
        typeInto(field<QComboBox>("offset")->lineEdit(), "abc");
        QVERIFY(!problem().isEmpty());
        QVERIFY2(sheetText().contains("Lieu : Brest (29200)"), qPrintable(sheetText()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet()->isVisible());
        retour();
        openSheet("Paris", "Astra 1N/1P");
        QVERIFY2(sheetText().contains("Lieu : Paris (75001)"), qPrintable(sheetText()));
        QVERIFY(sheetText().contains("Élévation 31,63°"));
        QVERIFY(problem().contains("Le décalage « abc »"));
        QVERIFY(!field<QPushButton>("print")->isEnabled());
        QCOMPARE(m_record.told, QStringList{});
    }

    // Every satellite, the chosen one marked, the low and the hidden ones
    // said so; moving along the table makes its row the sheet's satellite.
    void everySatellite()
    {
        openSheet("Paris", "Astra 1N/1P");
        QTableWidget* table = field<QTableWidget>("satellites");
        QCOMPARE(table->rowCount(), 7);
        const auto state = [&](int row) { return table->item(row, 5)->text(); };
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Astra 1N/1P — TNTSAT, Canal+"));
        QCOMPARE(state(1), QStringLiteral("choisi"));
        QCOMPARE(state(5), QString()); // NSS 12 stands above 10 degrees from Paris
        QCOMPARE(state(6), QStringLiteral("sous l'horizon"));
        QCOMPARE(table->currentRow(), 1);

        table->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(state(2), QStringLiteral("choisi"));
        QCOMPARE(state(1), QString());
        QVERIFY2(sheetText().contains("Satellite : Eutelsat 5 West B — Fransat, 5° Ouest"), qPrintable(sheetText()));
        QVERIFY(sheetText().contains("Élévation 33,49°"));
        QCOMPARE(QApplication::focusWidget(), table);
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier); // the last row, Optus D1
        QCOMPARE(state(6), QStringLiteral("choisi"));
        QVERIFY(sheetText().contains("Ce satellite est sous l'horizon"));
        // The result window behind keeps its own satellite.
        QCOMPARE(shownText(resultUi().satellitePosition), QStringLiteral("19,2"));
    }

    // The top view's dish arrow points where the satellite is: east of south
    // for 19.2 East from Paris, east-south-east for 57 East from Brest, just
    // west of south for 5 West from Paris.
    void topViewPointsTheWay_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<bool>("east");
        QTest::newRow("Paris to 19.2E") << "Paris"
                                        << "Astra 1N/1P" << true;
        QTest::newRow("Brest to 57E") << "Brest"
                                      << "NSS 12" << true;
        QTest::newRow("Paris to 5W") << "Paris"
                                     << "Eutelsat 5 West B" << false;
    }
    void topViewPointsTheWay()
    {
        QFETCH(QString, city);
        QFETCH(QString, satellite);
        QFETCH(bool, east);
        openSheet(city, satellite);
        QWidget* view = nullptr;
        for (QWidget* w : sheet()->findChildren<QWidget*>())
            if (w->accessibleName() == QStringLiteral("Vue de dessus"))
                view = w;
        QVERIFY(view);
        QVERIFY(view->accessibleDescription().startsWith("Vue de dessus, nord vrai en haut"));
        const QImage picture = view->grab().toImage();
        // The dish's blue, left or right of the rose's vertical axis, below its centre.
        const int size = std::min(picture.width(), int(picture.height() * 0.72));
        const int centreX = picture.width() / 2, centreY = size / 2;
        int left = 0, right = 0;
        for (int y = centreY + 5; y < size; ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.blue() > 140 && c.red() < 60 && c.green() < 110 && std::abs(x - centreX) > 3)
                    ++(x < centreX ? left : right);
            }
        QVERIFY2(east ? right > 3 * left : left > 3 * right, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    }

    // The LNB picture's caption wraps in a narrow picture (a column of the
    // page, a small window) instead of being cut at its edges: no ink on the
    // picture's first or last column, and the caption's words are there.
    void skewCaptionStaysInside_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("page column") << QSize(150, 170);
        QTest::newRow("narrow") << QSize(90, 200);
        QTest::newRow("wide") << QSize(420, 160);
    }
    void skewCaptionStaysInside()
    {
        QFETCH(QSize, size);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            drawLnbSkew(painter, QRectF(QPointF(0, 0), QSizeF(size)), -14.21);
        }
        const auto inked = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 200; };
        int edgeInk = 0, captionInk = 0;
        for (int y = 0; y < size.height(); ++y) {
            edgeInk += inked(0, y) + inked(size.width() - 1, y);
            for (int x = 0; x < size.width() && y < size.height() / 6; ++x)
                captionInk += inked(x, y);
        }
        QCOMPARE(edgeInk, 0);
        QVERIFY2(captionInk > 20, qPrintable(QString::number(captionInk)));
    }

    // "Enregistrer en PDF…" proposes a name and writes one A4 page there;
    // nothing is written when the user gives up; a folder that cannot be
    // written is said, and the sheet stays.
    void pdf()
    {
        openSheet();
        const QString path = m_files.filePath("fiche.pdf");
        m_record.pdfAnswer = {};
        QTest::mouseClick(field<QPushButton>("pdf"), Qt::LeftButton);
        QCOMPARE(QFileInfo(m_record.proposedPdfPaths.value(0)).fileName(),
                 QStringLiteral("Vistarel-Brest-5W-2026-12-12.pdf"));
        QCOMPARE(QDir(m_files.path()).entryList(QDir::Files), QStringList{});

        m_record.pdfAnswer = path;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(pdfPages(path), 1); // the button's shortcut clicks it as the eye sees it, a moment later
        QCOMPARE(m_record.told, QStringList{});

        m_record.pdfAnswer = m_files.filePath("missing-folder/fiche.pdf");
        QTest::mouseClick(field<QPushButton>("pdf"), Qt::LeftButton);
        QCOMPARE(m_record.told.size(), 1);
        QCOMPARE(m_record.told.value(0), QString("La fiche n'a pas pu être enregistrée dans « %1 » : le dossier "
                                                 "« %2 » n'existe pas.")
                                             .arg(m_record.pdfAnswer, m_files.filePath("missing-folder")));
        QVERIFY(sheet()->isVisible());

        // A folder in the way: said in French, the folder kept.
        QVERIFY(QDir(m_files.path()).mkpath("dossier.pdf/dedans"));
        m_record.pdfAnswer = m_files.filePath("dossier.pdf");
        QTest::mouseClick(field<QPushButton>("pdf"), Qt::LeftButton);
        QCOMPARE(m_record.told.size(), 2);
        QCOMPARE(
            m_record.told.value(1),
            QString("La fiche n'a pas pu être enregistrée dans « %1 » : c'est un dossier.").arg(m_record.pdfAnswer));
        QVERIFY(QFileInfo(m_files.filePath("dossier.pdf/dedans")).isDir());
    }

    // "Imprimer…" prints one page on the printer chosen; nothing when the
    // user gives up.
    void print()
    {
        openSheet();
        const QString path = m_files.filePath("printed.pdf");
        m_record.printerFile = {};
        QTest::mouseClick(field<QPushButton>("print"), Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(m_record.printerTitles, QStringList{"Imprimer la fiche de pointage"});
        m_record.printerFile = path;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(pdfPages(path), 1);
        QCOMPARE(m_record.told, QStringList{});

#ifdef Q_OS_UNIX
        // Printed to a FIFO: refused and said, the FIFO left as it was.
        const QString fifo = m_files.filePath("tube.pdf");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        m_record.printerFile = fifo;
        QTest::mouseClick(field<QPushButton>("print"), Qt::LeftButton);
        QCOMPARE(m_record.told, QStringList{QString("La fiche n'a pas pu être enregistrée dans « %1 » : ce n'est pas "
                                                    "un fichier ordinaire (un périphérique, un tube ou une prise).")
                                                .arg(fifo)});
        QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
#endif
    }

    // Escape closes the sheet and gives the keyboard back to the result;
    // "&Retour" closes the sheet with the result it speaks of; F1 asks for
    // the help (missing in this folder, and said so).
    void closing()
    {
        openSheet();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY(m_record.told.value(0).startsWith("L'aide de Vistarel est introuvable"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet()->isVisible());
        QTRY_VERIFY(program().resultWindow()->isActiveWindow());

        click(resultUi().sheet);
        QTRY_VERIFY(sheet()->isActiveWindow());
        retour();
        QVERIFY(!program().resultWindow());
        QVERIFY(!sheet()->isVisible());
    }
};

QTEST_MAIN(tst_Sheet)
#include "tst_sheet.moc"
