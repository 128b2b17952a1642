/*
 * Qt Test cases that build each window design into a FormWindow and check what the built widgets
 * give: control counts with no warnings, captions, tab focus order, fonts and backgrounds, the
 * painted step markers, the splash frame's layout and the backdrop picture. designNamed turns a
 * data row's window name into its design, and focusOrder walks the Qt focus chain of a built
 * window. Each test builds its own FormWindow on the stack, so no state carries from one test to
 * the next. The tests that read pixels show the window and wait for it to be exposed before
 * grabbing it.
 */
#include "CaptionLabel.h"
#include "Control.h"
#include "DesignNames.h"
#include "Designs.h"
#include "FormWindow.h"
#include "PictureWidget.h"
#include "ProgressBar.h"
#include "ShownControls.h"
#include "Twips.h"
#include "WidgetTests.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Any name other than the three matched here falls back to fondDesign, so a mistyped window name
// in a data row builds the backdrop rather than failing.
const FormDesign& designNamed(const QString& name)
{
    if (name == "Form1")
        return form1Design();
    if (name == "Form2")
        return form2Design();
    if (name == "Copyright")
        return copyrightDesign();
    return fondDesign();
}

QStringList focusOrder(FormWindow& window)
{
    // The walk starts after the window and stops on coming back to it, so the window itself is
    // never listed; widgets that take no focus or have no object name are skipped.
    QStringList order;
    QWidget* first = nullptr;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty() || w == first)
            continue;
        // first holds the first listed widget, so meeting it again later in the chain is skipped
        // rather than listed twice.
        if (!first)
            first = w;
        order << w->objectName();
    }
    return order;
}

} // namespace

class tst_Designs : public QObject {
    Q_OBJECT

private slots:
    void builtWithoutWarnings_data()
    {
        // Each row pairs a window name for designNamed with the number of controls the built form
        // must hold.
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("controls");
        QTest::newRow("main window") << "Form1" << 37;
        // The design's 25, the label under the buttons and the sheet's button between them.
        QTest::newRow("result window") << "Form2" << 27;
        QTest::newRow("splash") << "Copyright" << 10;
        QTest::newRow("backdrop") << "Fond" << 1;
    }
    void builtWithoutWarnings()
    {
        QFETCH(QString, window);
        QFETCH(int, controls);
        // A pattern that matches every message turns any Qt warning raised while building, showing
        // or painting the form into a failure of this row.
        QTest::failOnWarning(QRegularExpression(".*"));
        FormWindow form(designNamed(window));
        form.show();
        // The checks below run only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The size is cast to int to match the int column fetched above.
        QCOMPARE(int(form.controls().size()), controls);
        QCOMPARE(form.windowTitle(), "");
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        form.grab(); // paints every control once
    }

    void captions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        const struct {
            const char* window;
            DesignedControl control;
            const char* caption;
        } rows[] = {
            {"Form1", form1("LisezMoi"), "Lisez Moi"},
            {"Form1", form1("Nembra"), "Nembra"},
            {"Form1", form1("Option8"), "OUEST"},
            {"Form1", form1("Option9"), "EST"},
            {"Form1", form1("Option4"), "NORD"},
            {"Form1", form1("Option5"), "SUD"},
            {"Form1", form1("Command2"), "&Quitter"},
            {"Form1", form1("Command1"), "&Valider"},
            {"Form1", form1("Label5"), "Emplacement de la vistarel"},
            {"Form1", form1("Label19"), "Degrés"},
            {"Form1", form1("Label15"), "Votre Longitude"},
            {"Form1", form1("Label14"), "Votre Latitude"},
            {"Form1", form1("Label12"), "Vos coordonnées   "},
            {"Form1", form1("Label1"), "Entrez la position du satellite"},
            {"Form1", form1("Label4"), ""},
            {"Form2", form2("Text7"), "Text7"},
            {"Form2", form2("Command1"), "&Retour"},
            {"Form2", form2("Label12"), "Azimut Magnétique Vistarel"},
            {"Form2", form2("Label11"), "Elevation Vistarel"},
            {"Form2", form2("Label10"), "Orientation vistarel"},
            {"Form2", form2("Label8"), "Pour info Distance Terre-Satellite"},
            {"Form2", form2("Label6"), "Position Satellite"},
            {"Form2", form2("Label1"), "Rappel Coordonnées"},
            {"Copyright", copyright("LabelVersion"), "Version"},
            {"Copyright", copyright("LabelNom"), ""},
        };
        // The tag joins the window and control names, so the Option8 row of Form1 is tagged
        // Form1.Option8; fromUtf8 keeps accented captions such as Degrés intact, and trailing
        // blanks like those after Vos coordonnées must be shown exactly.
        for (const auto& row : rows)
            QTest::addRow("%s.%s", row.window, row.control.name)
                << row.window << row.control.name << QString::fromUtf8(row.caption);
    }
    void captions()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        FormWindow form(designNamed(window));
        // The name goes back to Latin-1 bytes held in a local QByteArray, so the pointer passed to
        // control stays valid for the call; -1 is passed as the second member as it stands.
        const QByteArray name = control.toLatin1();
        const QString shown = shownText(form.control({name.constData(), -1}));
        // QTEST compares the shown text with the row's caption column.
        QTEST(shown, "caption");
    }

    void focusFollowsTabIndexes()
    {
        FormWindow form1(form1Design());
        // The expected order follows the designs' tab indexes, not the order in which the controls
        // are listed in the design.
        QCOMPARE(focusOrder(form1),
                 (QStringList{"Text2", "Text3", "Text4", "Command1", "Command2", "Combo1", "Combo3", "Option5",
                              "Option6", "Option7", "Option4", "Option9", "Option8", "List2", "Nembra", "LisezMoi"}));
        FormWindow form2(form2Design());
        // Form2's chain ends with SheetButton, which takes focus after the design's own text boxes
        // and buttons.
        QCOMPARE(focusOrder(form2), (QStringList{"Text2", "Text3", "Command1", "Command2", "Text4", "Text5", "Text6",
                                                 "Text7", "SheetButton"}));
    }

    void mainWindowDetails()
    {
        FormWindow form(form1Design());
        // Label1 alone has an opaque background; Combo1 alone is not bold.
        for (const Control* c : form.controls()) {
            if (c->kind() == ControlKind::Label)
                QCOMPARE(c->widget()->autoFillBackground(), c->name() == "Label1");
            // Controls without a widget or with no font size set are left out of the bold check.
            if (c->widget() && c->fontSizePt())
                QCOMPARE(c->widget()->font().bold(), c->name() != "Combo1");
        }
        // "EST" of the satellite in the window's larger type than its "OUEST".
        QVERIFY(form.control(form1("Option9")).fontSizePt() > form.control(form1("Option8")).fontSizePt());
        QVERIFY(!form.windowIcon().isNull());
        // The icon must carry a 33 by 33 pixel image among its sizes.
        QVERIFY(form.windowIcon().availableSizes().contains(QSize(33, 33)));
    }

    // The dark red digits stand on their yellow circles.
    void stepMarkers()
    {
        FormWindow form(form1Design());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The circles' geometry() boxes index this image directly, which is why the client area is
        // grabbed rather than the whole window.
        const QImage image = form.clientArea()->grab().toImage();
        for (const DesignedControl shape : {form1("Shape3"), form1("Shape5"), form1("Shape6")}) {
            const Control& circle = form.control(shape);
            const QRect box = circle.widget()->geometry();
            // Inside the circle, well clear of its border, which is red too.
            const double inner = box.width() * 0.35;
            int yellow = 0, darkRed = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    // Only pixels within inner of the box centre count: for a 40-pixel-wide box
                    // that is a radius of 14 pixels.
                    if (std::hypot(x - box.center().x(), y - box.center().y()) > inner)
                        continue;
                    const QColor c = image.pixelColor(x, y);
                    // Yellow must be exactly pure yellow, while dark red is a loose range, so
                    // antialiased edges of the digits still count.
                    yellow += c == QColor(255, 255, 0);
                    darkRed += c.red() > 150 && c.green() < 60 && c.blue() < 60;
                }
            }
            // More than 50 yellow and 15 dark red pixels require both the fill and a digit; the
            // message names the shape and both counts.
            QVERIFY2(yellow > 50 && darkRed > 15, qPrintable(QStringLiteral("%1: %2 yellow, %3 dark red pixels")
                                                                 .arg(QString::fromLatin1(shape.name))
                                                                 .arg(yellow)
                                                                 .arg(darkRed)));
        }
    }

    void splash()
    {
        FormWindow form(copyrightDesign());
        design::splash::CopyrightWidgets widgets;
        form.fillWidgets(widgets, design::splash::CopyrightBindings);
        // The client area must be the design's size in twips converted to pixels.
        QCOMPARE(form.clientArea()->size(), QSize(twipsToPixels(8827), twipsToPixels(4589)));
        QCOMPARE(form.minimumSize(), form.maximumSize()); // a fixed frame
        // The timer must already run on a form that has been built but not shown.
        QVERIFY(widgets.ticks->isActive());
        // Every label sits in the frame, in bold italic Arial (or its stand-in).
        const QWidget* frame = form.control(copyright("Frame1")).widget();
        for (const DesignedControl label : {copyright("LabelCopyright"), copyright("LabelMiseEnGarde"),
                                            copyright("LabelVersion"), copyright("LabelNom")}) {
            const QWidget* w = form.control(label).widget();
            QCOMPARE(w->parentWidget(), frame);
            QVERIFY(w->font().bold() && w->font().italic());
        }
        // These two are looked up with an explicit 0 as the second member and must share the same
        // frame.
        QCOMPARE(form.control(copyright("LabelCopyright1", 0)).widget()->parentWidget(), frame);
        QCOMPARE(form.control(copyright("LabelContinu", 0)).widget()->parentWidget(), frame);
        // The right-hand column is centred on one line, 6360 twips from the frame's edge.
        for (const DesignedControl label :
             {copyright("LabelNom"), copyright("LabelVersion"), copyright("LabelCopyright")}) {
            const Control& c = form.control(label);
            // widthTwips() is dereferenced, so these labels must carry a width.
            QCOMPARE(c.leftTwips() + *c.widthTwips() / 2, 6360.0);
        }
        Control& name = form.control(copyright("LabelNom"));
        // A new caption changes the label's text width, yet its centre must stay at 6360 twips.
        widgets.name->setCaption("VISTAREL");
        QCOMPARE(name.leftTwips() + *name.widthTwips() / 2, 6360.0);
        // The logo keeps the picture's own size of 159 by 150, read through the PictureWidget
        // cast.
        QCOMPARE(static_cast<const PictureWidget*>(form.control(copyright("imgLogo")).widget())->pictureSize(),
                 QSize(159, 150));
        // The bar runs past the window's right edge.
        QCOMPARE(form.control(copyright("ProgressBar1")).widthTwips(), 9256.0);
    }

    void backdrop()
    {
        FormWindow form(fondDesign());
        // The backdrop must be placed with the manual start position.
        QCOMPARE(form.startPosition(), StartPosition::Manual);
        auto* sky = static_cast<PictureWidget*>(form.control(fond("Image1")).widget());
        // The sky picture is square, 1024 by 1024, so a 300 by 100 box below can only fill if the
        // picture is stretched.
        QCOMPARE(sky->pictureSize(), QSize(1024, 1024));
        // Stretched: the whole picture fills the box, whatever its shape.
        sky->resize(300, 100);
        const QImage shown = sky->grab().toImage();
        QCOMPARE(shown.size(), QSize(300, 100));
        QVERIFY(shown.pixelColor(150, 2).blue() > shown.pixelColor(150, 2).red()); // sky at the top edge
    }
};

// QTEST_MAIN gives the tests an application that can show and paint widgets.
QTEST_MAIN(tst_Designs)
#include "tst_designs.moc"
