#include "CaptionLabel.h"
#include "Colours.h"
#include "ComboBox.h"
#include "Control.h"
#include "FormWindow.h"
#include "GraphicalButton.h"
#include "ListBox.h"
#include "PictureWidget.h"
#include "ProgressBar.h"
#include "ShapeWidget.h"
#include "ShownControls.h"
#include "TextBox.h"
#include "Twips.h"
#include "UserActions.h"
#include "VistarelError.h"
#include "WidgetTests.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

using enum ControlKind;
constexpr Colour DarkRed = rgbColour(192, 0, 0);

// One control of each kind, listed front to back.
constexpr std::array<ControlDesign, 12> Controls{{
    {.kind = CommandButton,
     .name = "Command1",
     .caption = "&Valider",
     .left = 150,
     .top = 150,
     .width = 1200,
     .height = 375,
     .tabIndex = 3},
    {.kind = TextBox,
     .name = "Text1",
     .caption = "",
     .left = 150,
     .top = 600,
     .width = 1200,
     .height = 360,
     .tabIndex = 1},
    {.kind = ComboBox, .name = "Combo1", .left = 1500, .top = 150, .width = 1200, .height = 315, .tabIndex = 2},
    {.kind = ListBox, .name = "List1", .left = 1500, .top = 600, .width = 1200, .height = 1500, .tabIndex = 0},
    {.kind = Timer, .name = "Timer1", .left = 30, .top = 45, .intervalMs = 100, .enabled = false},
    {.kind = ProgressBar,
     .name = "Bar1",
     .left = 0,
     .top = 2400,
     .width = 3000,
     .height = 300,
     .minimum = 0.0001f,
     .maximum = 100},
    {.kind = Label,
     .name = "Digit",
     .index = 0,
     .caption = "1",
     .left = 150,
     .top = 1200,
     .width = 600,
     .height = 600,
     .font = {"MS Sans Serif", 12.23, true, false},
     .foreColour = DarkRed,
     .alignment = Alignment::Centre},
    {.kind = Label,
     .name = "Title",
     .caption = "Titre",
     .left = 900,
     .top = 1200,
     .width = 600,
     .height = 300,
     .alignment = Alignment::Centre,
     .autoSize = true},
    {.kind = Shape,
     .name = "Circle",
     .left = 150,
     .top = 1200,
     .width = 600,
     .height = 600,
     .backColour = rgbColour(255, 255, 0),
     .shape = ShapeStyle::Circle,
     .borderColour = DarkRed},
    {.kind = Image, .name = "Picture", .left = 0, .top = 0, .width = 300, .height = 300},
    {.kind = Frame, .name = "Frame1", .left = 3000, .top = 0, .width = 900, .height = 900},
    {.kind = CommandButton,
     .name = "Option1",
     .caption = "NORD",
     .left = 3000,
     .top = 1200,
     .width = 735,
     .height = 375,
     .graphical = true,
     .tabIndex = 4},
}};

// A control of Design by its name, checked when the test is built.
consteval DesignedControl named(std::string_view name, int index = -1)
{
    return designedControl(Controls, name, index);
}

// A control looked up as the test data name it.
DesignedControl namedAtRunTime(const QByteArray& name)
{
    return {name.constData(), name == "Digit" ? 0 : -1};
}

// Design's widgets, typed as a window of the program binds its own.
struct Widgets {
    QPushButton* command = nullptr;
    ::TextBox* text = nullptr;
    ::ComboBox* combo = nullptr;
    ::ListBox* list = nullptr;
    QTimer* timer = nullptr;
    ::ProgressBar* bar = nullptr;
    CaptionLabel* digit = nullptr;
    CaptionLabel* title = nullptr;
    ShapeWidget* circle = nullptr;
    PictureWidget* picture = nullptr;
    QFrame* frame = nullptr;
    GraphicalButton* option = nullptr;
    std::vector<QWidget*> titled;
};

constexpr std::tuple Bindings{
    bindWidget(&Widgets::command, Controls, "Command1"),
    bindWidget(&Widgets::text, Controls, "Text1"),
    bindWidget(&Widgets::combo, Controls, "Combo1"),
    bindWidget(&Widgets::list, Controls, "List1"),
    bindWidget(&Widgets::timer, Controls, "Timer1"),
    bindWidget(&Widgets::bar, Controls, "Bar1"),
    bindWidget(&Widgets::digit, Controls, "Digit", 0),
    bindWidget(&Widgets::title, Controls, "Title"),
    bindWidget(&Widgets::circle, Controls, "Circle"),
    bindWidget(&Widgets::picture, Controls, "Picture"),
    bindWidget(&Widgets::frame, Controls, "Frame1"),
    bindWidget(&Widgets::option, Controls, "Option1"),
    bindGroup(&Widgets::titled, Controls, std::array<std::string_view, 2>{"Title", "Circle"}),
};

Widgets widgetsOf(const FormWindow& form)
{
    Widgets widgets;
    form.fillWidgets(widgets, Bindings);
    return widgets;
}

// A control's design geometry by the names the tests give it.
enum class Layout { Top, Left, Height, Width, FontSize };

std::optional<double> layoutValue(const Control& c, Layout value)
{
    switch (value) {
    case Layout::Top:
        return c.topTwips();
    case Layout::Left:
        return c.leftTwips();
    case Layout::Height:
        return c.heightTwips();
    case Layout::Width:
        return c.widthTwips();
    case Layout::FontSize:
        return c.fontSizePt();
    }
    return std::nullopt;
}

bool setLayoutValue(Control& c, Layout value, double v)
{
    switch (value) {
    case Layout::Top:
        return c.setTopTwips(v);
    case Layout::Left:
        return c.setLeftTwips(v);
    case Layout::Height:
        return c.setHeightTwips(v);
    case Layout::Width:
        return c.setWidthTwips(v);
    case Layout::FontSize:
        return c.setFontSizePt(v);
    }
    return false;
}

constexpr FormDesign Design{.name = "Essai",
                            .clientWidth = 4500,
                            .clientHeight = 3000,
                            .border = BorderStyle::Sizable,
                            .font = {"MS Sans Serif", 8.83, true, false},
                            .controls = Controls};

constexpr FormDesign Fixed{
    .name = "Fixe", .clientWidth = 3000, .clientHeight = 1500, .border = BorderStyle::FixedDialog, .controls = {}};

} // namespace

class tst_Forms : public QObject {
    Q_OBJECT

private:
    // The form's list with a few towns, shown and with the keyboard's focus.
    static ::ListBox* shownCityList(FormWindow& form)
    {
        ::ListBox* widget = widgetsOf(form).list;
        for (const char* city : {"Audierne", "Bannalec", "Bénodet", "Brest", "Carhaix", "La Forêt-Fouesnant",
                                 "La Roche-Maurice", "Landerneau", "Quimper", "Scaër"})
            widget->addRows({QString::fromUtf8(city)});
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("the form was not activated");
        widget->setFocus(Qt::TabFocusReason);
        return widget;
    }

private slots:
    void enumerationOrderIsTheDesign()
    {
        FormWindow form(Design);
        QStringList names;
        for (const Control* c : form.controls())
            names << c->name();
        QCOMPARE(names, (QStringList{"Command1", "Text1", "Combo1", "List1", "Timer1", "Bar1", "Digit", "Title",
                                     "Circle", "Picture", "Frame1", "Option1"}));
        // Names the build could not check: an array needs its element.
        QVERIFY_THROWS_EXCEPTION(VistarelError, form.control({"Digit", -1}));
        QVERIFY_THROWS_EXCEPTION(VistarelError, form.control({"Missing", -1}));
    }

    // Each member is the widget of the row its binding names, of its class:
    // the build checked the name and the class, the fill must take the row.
    void typedWidgetsAreTheirRows()
    {
        // What the build refuses: a graphical button bound as a plain one, a
        // label as a text box.
        static_assert(makesClass<GraphicalButton>(Controls[designRow(Controls, "Option1")]));
        static_assert(!makesClass<QPushButton>(Controls[designRow(Controls, "Option1")]));
        static_assert(!makesClass<::TextBox>(Controls[designRow(Controls, "Title")]));
        FormWindow form(Design);
        const Widgets w = widgetsOf(form);
        const std::pair<QObject*, const char*> bound[] = {
            {w.command, "Command1"}, {w.text, "Text1"},      {w.combo, "Combo1"},   {w.list, "List1"},
            {w.timer, "Timer1"},     {w.bar, "Bar1"},        {w.digit, "Digit(0)"}, {w.title, "Title"},
            {w.circle, "Circle"},    {w.picture, "Picture"}, {w.frame, "Frame1"},   {w.option, "Option1"}};
        for (const auto& [object, name] : bound)
            QCOMPARE(object->objectName(), QString::fromLatin1(name));
        QCOMPARE(w.digit->text(), "1");
        QCOMPARE(w.titled, (std::vector<QWidget*>{w.title, w.circle}));
    }

    void layoutValuesByKind_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("sized");
        QTest::addColumn<bool>("font");
        QTest::newRow("button") << "Command1" << true << true;
        QTest::newRow("text box") << "Text1" << true << true;
        QTest::newRow("timer: a place, no size") << "Timer1" << false << false;
        QTest::newRow("shape: no font") << "Circle" << true << false;
        QTest::newRow("image: no font") << "Picture" << true << false;
        QTest::newRow("progress bar: no font") << "Bar1" << true << false;
    }
    void layoutValuesByKind()
    {
        QFETCH(QString, control);
        QFETCH(bool, sized);
        QFETCH(bool, font);
        FormWindow form(Design);
        Control& c = form.control(namedAtRunTime(control.toLatin1()));
        const std::pair<Layout, bool> values[] = {{Layout::Top, true},
                                                  {Layout::Left, true},
                                                  {Layout::Height, sized},
                                                  {Layout::Width, sized},
                                                  {Layout::FontSize, font}};
        for (const auto& [value, has] : values) {
            QCOMPARE(layoutValue(c, value).has_value(), has);
            QCOMPARE(setLayoutValue(c, value, 12.5), has);
            QCOMPARE(layoutValue(c, value), has ? std::optional(12.5) : std::nullopt);
        }
    }

    void geometryInTwips()
    {
        FormWindow form(Design);
        Control& button = form.control(named("Command1"));
        QVERIFY(button.setWidthTwips(1500));
        QVERIFY(button.setLeftTwips(300));
        QCOMPARE(button.widget()->geometry(), QRect(20, 10, 100, 25));
        QCOMPARE(button.widthTwips(), 1500.0); // the exact value, not the pixels
        QVERIFY(button.setWidthTwips(1507.5));
        QCOMPARE(button.widthTwips(), 1507.5);
    }

    void refusedValues_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Layout>("value");
        QTest::addColumn<double>("written");
        QTest::newRow("negative width") << "Command1" << Layout::Width << -1.0;
        QTest::newRow("negative height") << "Text1" << Layout::Height << -15.0;
        QTest::newRow("combo height follows its font") << "Combo1" << Layout::Height << 600.0;
        QTest::newRow("font size 0") << "Text1" << Layout::FontSize << 0.0;
        QTest::newRow("font size too large") << "Text1" << Layout::FontSize << 2048.5;
        QTest::newRow("not a number") << "Command1" << Layout::Top << qQNaN();
        QTest::newRow("infinite") << "Command1" << Layout::Left << qInf();
    }
    void refusedValues()
    {
        QFETCH(QString, control);
        QFETCH(Layout, value);
        QFETCH(double, written);
        FormWindow form(Design);
        Control& c = form.control(namedAtRunTime(control.toLatin1()));
        const std::optional<double> before = layoutValue(c, value);
        QVERIFY(!setLayoutValue(c, value, written));
        QCOMPARE(layoutValue(c, value), before);
    }

    void fontSizeLimits_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("taken");
        QTest::newRow("just above 0") << 0.01 << true;
        QTest::newRow("2048, the largest") << 2048.0 << true;
        QTest::newRow("just above 2048") << 2048.01 << false;
        QTest::newRow("negative") << -8.0 << false;
    }
    void fontSizeLimits()
    {
        QFETCH(double, points);
        QFETCH(bool, taken);
        FormWindow form(Design);
        Control& text = form.control(named("Text1"));
        QCOMPARE(text.setFontSizePt(points), taken);
        QCOMPARE(*text.fontSizePt(), taken ? points : 8.83);
    }

    void fontsAtFractionalSizes()
    {
        FormWindow form(Design);
        const QFont digit = form.control(named("Digit", 0)).widget()->font();
        QCOMPARE(digit.pointSizeF(), 12.23);
        QVERIFY(digit.bold());
        // No font of its own: the window's.
        QCOMPARE(form.control(named("Text1")).widget()->font().pointSizeF(), 8.83);
        QCOMPARE(form.control(named("Text1")).fontSizePt(), 8.83);
        // "MS Sans Serif" is not on this system: a metric-compatible face stands in.
        QCOMPARE(QFontInfo(digit).family(), "Liberation Sans");
    }

    void systemColours()
    {
        QCOMPARE(toQColor(rgbColour(255, 0, 0)), QColor(255, 0, 0));
        QCOMPARE(toQColor(rgbColour(192, 0, 0)), QColor(192, 0, 0));
        const QPalette palette = QGuiApplication::palette();
        QCOMPARE(toQColor(systemColour(15)), palette.color(QPalette::Button));
        QCOMPARE(toQColor(systemColour(18)), palette.color(QPalette::ButtonText));
        QCOMPARE(toQColor(systemColour(5)), palette.color(QPalette::Base));
        QCOMPARE(toQColor(systemColour(8)), palette.color(QPalette::Text));
        // Qt has no role for these: the standard Windows values.
        QCOMPARE(toQColor(systemColour(0)), QColor(200, 200, 200));
        QCOMPARE(toQColor(systemColour(1)), QColor(0, 0, 0));
        QCOMPARE(toQColor(systemColour(10)), QColor(180, 180, 180));
    }

    void coloursReachTheWidgets()
    {
        FormWindow form(Design);
        const QPushButton& button = *widgetsOf(form).command;
        QCOMPARE(button.palette().color(QPalette::Button), toQColor(systemColour(15))); // standard button
        // A graphical button shows its back colour, set at run time.
        GraphicalButton& graphical = *widgetsOf(form).option;
        QCOMPARE(graphical.backColour(), systemColour(15)); // the design's
        graphical.setBackColour(rgbColour(255, 0, 0));
        QCOMPARE(graphical.backColour(), rgbColour(255, 0, 0));
        const QImage face = graphical.grab().toImage();
        QCOMPARE(face.pixelColor(3, 3), QColor(255, 0, 0)); // inside the bevel, before the caption
        CaptionLabel& label = *widgetsOf(form).digit;
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(192, 0, 0));
        QCOMPARE(label.foreColour(), DarkRed);
        label.setForeColour(systemColour(18));
        QCOMPARE(label.palette().color(QPalette::WindowText), toQColor(systemColour(18)));
    }

    void stackingFrontToBack()
    {
        FormWindow form(Design);
        const QObjectList children = form.clientArea()->children();
        const auto z = [&](const char* name) { return children.indexOf(form.findChild<QWidget*>(name)); };
        // The digit is listed before its circle, so it lies above it; every input
        // lies above every label and shape.
        QVERIFY(z("Digit(0)") > z("Circle"));
        QVERIFY(z("Text1") > z("Digit(0)"));
        QVERIFY(z("Command1") > z("Text1"));
        QVERIFY(z("Frame1") > z("Title"));
    }

    void tabOrderFromTabIndexes()
    {
        FormWindow form(Design);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QStringList expected{"List1", "Text1", "Combo1", "Command1"};
        QWidget* w = form.findChild<QWidget*>("List1");
        QStringList order;
        for (int i = 0; i < 4; ++i) {
            order << w->objectName();
            w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty())
                w = w->nextInFocusChain();
        }
        QCOMPARE(order, expected);
        QCOMPARE(form.findChild<QWidget*>("Digit(0)")->focusPolicy(), Qt::NoFocus);
    }

    void accessKeys()
    {
        // "&" marks the access key, which Qt's mnemonics then serve.
        FormWindow form(Design);
        const QPushButton& button = *widgetsOf(form).command;
        QCOMPARE(button.shortcut(), QKeySequence("Alt+V"));
        QCOMPARE(button.text(), "&Valider");
    }

    void autoSizeKeepsItsCentreAndTop()
    {
        FormWindow form(Design);
        Control& title = form.control(named("Title"));
        const double centre = title.leftTwips() + *title.widthTwips() / 2;
        widgetsOf(form).title->setCaption("Un titre bien plus long");
        const QFontMetrics metrics(title.widget()->font());
        QCOMPARE(*title.widthTwips(), pixelsToTwips(metrics.horizontalAdvance("Un titre bien plus long")));
        QCOMPARE(*title.heightTwips(), pixelsToTwips(metrics.height()));
        QCOMPARE(title.leftTwips() + *title.widthTwips() / 2, centre);
        QCOMPARE(title.topTwips(), 1200.0);
        // A new font size fits the caption again, around the same centre.
        QVERIFY(title.setFontSizePt(16));
        QCOMPARE(*title.widthTwips(),
                 pixelsToTwips(QFontMetrics(title.widget()->font()).horizontalAdvance("Un titre bien plus long")));
        QCOMPARE(title.leftTwips() + *title.widthTwips() / 2, centre);
    }

    void wrappingLabels()
    {
        FormWindow form(Design);
        QLabel* label = widgetsOf(form).digit;
        QVERIFY(label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->autoFillBackground()); // transparent
    }

    void lists()
    {
        FormWindow form(Design);
        ::ComboBox& box = *widgetsOf(form).combo;
        box.addRows({"01"}, {1});
        box.addRows({"02", "03"}, {2});  // the last row without a key
        QCOMPARE(box.currentText(), ""); // adding rows leaves the edit field alone
        QCOMPARE(rows(form.control(named("Combo1"))), (QStringList{"01", "02", "03"}));
        QVERIFY(!box.chosenKey().isValid());

        ::ListBox& list = *widgetsOf(form).list;
        list.addRows({"Lyon", "Bron"}, {69123, 69029});
        QSignalSpy listClicks(&list, &::ListBox::chosen);
        auto* widget = &list;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Taking the focus moves Qt's current row, but chooses nothing.
        widget->setFocus(Qt::TabFocusReason);
        QCOMPARE(widget->currentRow(), 0);
        QCOMPARE(listClicks.count(), 0);
        // A click on a row chooses it.
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(1)).center());
        QCOMPARE(listClicks.count(), 1);
        QCOMPARE(widget->selectedItems().value(0), widget->item(1));
        QCOMPARE(list.chosenKey(), QVariant(69029));
        list.clear(); // emptying is no click
        QCOMPARE(listClicks.count(), 1);
        QCOMPARE(list.count(), 0);
        QVERIFY(!list.chosenKey().isValid());

        // A row picked from the opened list is a click; opening and closing it is none.
        QSignalSpy comboClicks(&box, &QComboBox::activated);
        QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box.view()->isVisible());
        QTest::keyClick(box.view(), Qt::Key_Escape);
        QTRY_VERIFY(!box.view()->isVisible());
        QCOMPARE(comboClicks.count(), 0);
        pick(form.control(named("Combo1")), "02");
        QCOMPARE(comboClicks.count(), 1);
        QCOMPARE(box.currentText(), "02");
        QCOMPARE(box.chosenKey(), QVariant(2));
        pick(form.control(named("Combo1")), "03");
        QVERIFY(!box.chosenKey().isValid());
    }

    // The drop-down list shows its longest row whole; the box keeps its size
    // and shows the chosen row from its start.
    void dropDownAsWideAsItsLongestRow()
    {
        FormWindow form(Design);
        Control& combo = form.control(named("Combo1"));
        const QString longest = "TurkmenAlem52E / MonacoSAT :    52";
        ::ComboBox* box = widgetsOf(form).combo;
        box->addRows({QString("Astra 1N/1P :    19.2"), longest, QString("Hot Bird :    13")});
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const int boxWidth = box->width();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier); // opens the list, as F4 does
        QTRY_VERIFY(box->view()->isVisible());
        // The rows' own width, inside the list's frame and scroll bar.
        const int shown = box->view()->viewport()->width();
        QVERIFY2(shown >= box->view()->fontMetrics().horizontalAdvance(longest), qPrintable(QString::number(shown)));
        QCOMPARE(box->width(), boxWidth);
        QTest::keyClick(box->view(), Qt::Key_Escape);
        QCOMPARE(combo.widthTwips(), 1200.0);

        // Chosen, the long row shows from its start in the closed box, name first.
        pick(combo, "Turkmen");
        QCOMPARE(box->lineEdit()->text(), longest);
        QVERIFY(box->lineEdit()->fontMetrics().horizontalAdvance(longest) > box->lineEdit()->width());
        QCOMPARE(box->lineEdit()->cursorPosition(), 0);

        // A row wider than the screen: the list stops at the screen's width.
        box->addRows({QString(300, 'W')});
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box->view()->isVisible());
        QVERIFY(box->view()->window()->width() <= box->screen()->availableGeometry().width());
        QVERIFY(box->view()->window()->width() > boxWidth);
        QTest::keyClick(box->view(), Qt::Key_Escape);
    }

    // Keys move the highlight; Enter or Space chooses, as a click does.
    void listFromTheKeyboard_data()
    {
        QTest::addColumn<QStringList>("keys"); // key names
        QTest::addColumn<QString>("highlighted");
        QTest::newRow("Down twice") << QStringList{"Down", "Down"} << "Bénodet"; // from the first row
        QTest::newRow("End") << QStringList{"End"} << "Scaër";
        QTest::newRow("End then Up then Home") << QStringList{"End", "Up", "Home"} << "Audierne";
        // The list shows a few rows: pages of them.
        QTest::newRow("pages down") << QStringList{"PgDown", "PgDown", "PgDown", "PgDown"} << "Scaër";
        QTest::newRow("pages down and up") << QStringList{"PgDown", "PgDown", "PgUp", "PgUp"} << "Audierne";
    }
    void listFromTheKeyboard()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, highlighted);
        FormWindow form(Design);
        ::ListBox* widget = shownCityList(form);
        QSignalSpy clicks(widget, &::ListBox::chosen);
        const std::pair<const char*, Qt::Key> keyNames[] = {{"Down", Qt::Key_Down},       {"Up", Qt::Key_Up},
                                                            {"End", Qt::Key_End},         {"Home", Qt::Key_Home},
                                                            {"PgDown", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp}};
        for (const QString& key : keys)
            QTest::keyClick(widget, std::find_if(std::begin(keyNames), std::end(keyNames), [&](const auto& n) {
                                        return key == n.first;
                                    })->second);
        QCOMPARE(widget->currentItem()->text(), highlighted);
        QCOMPARE(clicks.count(), 0); // nothing chosen yet
        for (const Qt::Key choose : {Qt::Key_Return, Qt::Key_Space}) {
            clicks.clear();
            widget->clearSelection();
            QTest::keyClick(widget, choose);
            QCOMPARE(clicks.count(), 1);
            QCOMPARE(widget->selectedItems().value(0)->text(), highlighted); // what the list's Click reads
        }
        // A row that says something, not a choice, is never chosen.
        clicks.clear();
        widget->currentItem()->setFlags(Qt::NoItemFlags);
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(clicks.count(), 0);
    }

    // Typed letters make a search, shown at the bottom of the list and told
    // to its owner at each change; Backspace and Escape take it back.
    void typedSearch_data()
    {
        QTest::addColumn<QStringList>("keys"); // a key's name, or letters typed in one go
        QTest::addColumn<QString>("search");
        QTest::newRow("letters") << QStringList{"Bre"} << "Bre";
        QTest::newRow("a space within a search") << QStringList{"La R"} << "La R";
        QTest::newRow("accents as typed") << QStringList{"Scaë"} << "Scaë";
        QTest::newRow("Backspace") << QStringList{"Bre", "Backspace"} << "Br";
        QTest::newRow("Backspace to nothing") << QStringList{"B", "Backspace"} << "";
        QTest::newRow("Escape") << QStringList{"Bre", "Escape"} << "";
        QTest::newRow("Escape, then letters") << QStringList{"Bre", "Escape", "qui"} << "qui";
        QTest::newRow("arrows keep it") << QStringList{"Bre", "Down"} << "Bre";
    }
    void typedSearch()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, search);
        FormWindow form(Design);
        ::ListBox* widget = shownCityList(form);
        ::ListBox* box = widget;
        QSignalSpy told(box, &::ListBox::searchChanged);
        QSignalSpy clicks(widget, &::ListBox::chosen);
        const std::pair<const char*, Qt::Key> keyNames[] = {
            {"Backspace", Qt::Key_Backspace}, {"Escape", Qt::Key_Escape}, {"Down", Qt::Key_Down}};
        for (const QString& key : keys) {
            const auto it =
                std::find_if(std::begin(keyNames), std::end(keyNames), [&](const auto& n) { return key == n.first; });
            if (it != std::end(keyNames)) {
                QTest::keyClick(widget, it->second);
                continue;
            }
            for (const QChar c : key) { // as a keyboard with the letter gives it, accents too
                QKeyEvent press(QEvent::KeyPress, c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_Space,
                                Qt::NoModifier, QString(c));
                QApplication::sendEvent(widget, &press);
            }
        }
        QCOMPARE(box->search(), search);
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last().at(0).toString(), search);
        const auto* field = box->findChild<QLabel*>(QStringLiteral("search"));
        QVERIFY(field);
        QCOMPARE(field->isVisible(), !search.isEmpty());
        if (!search.isEmpty()) {
            QCOMPARE(field->text(), QStringLiteral("Recherche : ") + search);
            // Under the rows, inside the list: no row hides behind it.
            QVERIFY(widget->rect().contains(field->geometry()));
            QVERIFY(!widget->viewport()->geometry().intersects(field->geometry()));
            for (const QScrollBar* bar : {widget->verticalScrollBar(), widget->horizontalScrollBar()}) {
                if (bar->isVisible()) // in its own container: placed in the list's frame
                    QVERIFY(!QRect(bar->mapTo(widget, QPoint(0, 0)), bar->size()).intersects(field->geometry()));
            }
        }
        QCOMPARE(clicks.count(), 0); // typing chooses nothing
        // Escape with no search left goes on to the window.
        if (search.isEmpty()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(widget, &escape);
            QVERIFY(!escape.isAccepted());
        }
    }

    // A picture stretched over its whole box, smaller or larger than itself.
    void picturesStretchToTheirBox_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::newRow("larger, another shape") << QSize(900, 300);
        QTest::newRow("smaller") << QSize(40, 30);
    }
    void picturesStretchToTheirBox()
    {
        QFETCH(QSize, box);
        // Four quarters: red, green above; blue, yellow below.
        QImage picture(120, 100, QImage::Format_RGB32);
        const QColor quarters[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < 4; ++i) {
            QPainter(&picture).fillRect(QRect(i % 2 * 60, i / 2 * 50, 60, 50), quarters[i]);
        }
        const QString path = QDir::temp().filePath("vistarel-quarters.png");
        QVERIFY(picture.save(path));
        PictureWidget widget(path, nullptr);
        QCOMPARE(widget.pictureSize(), QSize(120, 100));
        widget.resize(box);
        const QImage shown = widget.grab().toImage();
        QCOMPARE(shown.size(), box);
        for (int i = 0; i < 4; ++i) {
            const QPoint centre((i % 2 * 2 + 1) * box.width() / 4, (i / 2 * 2 + 1) * box.height() / 4);
            QCOMPARE(shown.pixelColor(centre), quarters[i]);
        }
        QFile::remove(path);
    }

    void timers()
    {
        FormWindow form(Design);
        QTimer& timer = *widgetsOf(form).timer;
        QVERIFY(!timer.isActive());
        QCOMPARE(timer.interval(), 100);
        QCOMPARE(form.control(named("Timer1")).leftTwips(), 30.0);
        QVERIFY(!form.control(named("Timer1")).isVisible());
        QSignalSpy ticks(&timer, &QTimer::timeout);
        timer.start();
        QVERIFY(ticks.wait(1000));
        timer.stop();
        QVERIFY(!timer.isActive());
    }

    void progressBarRange()
    {
        FormWindow form(Design);
        ::ProgressBar& bar = *widgetsOf(form).bar;
        bar.setProgress(99);
        QCOMPARE(bar.progress(), 99.0f);
        QCOMPARE(bar.value(), 9900);
        bar.setProgress(100); // its edges are in range
        QCOMPARE(bar.value(), 10000);
        bar.setProgress(0.0001f);
        QCOMPARE(bar.value(), 0);
        QVERIFY_THROWS_EXCEPTION(VistarelError, bar.setProgress(0)); // below 0.0001
        QVERIFY_THROWS_EXCEPTION(VistarelError, bar.setProgress(100.5f));
        QVERIFY_THROWS_EXCEPTION(VistarelError, bar.setProgress(qQNaN()));
        QCOMPARE(bar.progress(), 0.0001f);
    }

    void windowFrames()
    {
        FormWindow sizable(Design);
        QVERIFY(sizable.windowFlags() & Qt::FramelessWindowHint); // no title bar
        QCOMPARE(sizable.windowTitle(), "");
        QCOMPARE(sizable.size(), QSize(300 + 8, 200 + 8)); // client area and a 4-pixel frame
        FormWindow fixed(Fixed);
        QCOMPARE(fixed.minimumSize(), fixed.maximumSize());
    }

    // The platform resizes a sizable window by its frame (the offscreen
    // platform has no such drag: its outcome is given here by a resize).
    void resizingByThePlatformChangesTheWindowOnly()
    {
        FormWindow form(Design);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect button = form.control(named("Command1")).widget()->geometry();
        form.setHeightTwips(3007.5);
        QCOMPARE(form.heightTwips(), 3007.5f); // the twips written, while they give the window's pixels
        form.resize(308 + 40, 208 + 30);
        QCOMPARE(form.heightTwips(), float(pixelsToTwips(238))); // then the pixels the platform gave
        QCOMPARE(form.widthTwips(), float(pixelsToTwips(348)));
        QCOMPARE(form.clientArea()->size(), QSize(340, 230));
        QCOMPARE(form.control(named("Command1")).widget()->geometry(), button);
    }

    void windowSizeInSingleTwips()
    {
        FormWindow form(Design);
        form.setHeightTwips(static_cast<float>(8070.967741935484));
        QCOMPARE(form.heightTwips(), 8070.9677f);
        QCOMPARE(form.height(), 538);
        QVERIFY_THROWS_EXCEPTION(VistarelError, form.setWidthTwips(1e30f));
        QVERIFY_THROWS_EXCEPTION(VistarelError, form.setHeightTwips(-1));
        // Moved in twips of the screen, as the loads place the windows.
        form.moveTwips(1500, 3000);
        QCOMPARE(form.pos(), QPoint(200, 100));
        QCOMPARE(form.topTwips(), 1500.0);
        QCOMPARE(form.leftTwips(), 3000.0);
        // A dialog is not resized by its frame, but by its load.
        FormWindow fixed(Fixed);
        fixed.setHeightTwips(3000);
        QCOMPARE(fixed.height(), 200);
        QCOMPARE(fixed.minimumSize(), fixed.maximumSize());
    }

    // A screen reader finds the controls of a window and of its frames, not
    // what only decorates them: shapes, and labels and pictures while they
    // show nothing. A label is found once it has a text, and lost with it.
    void screenReadersSkipDecorations()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray picture = folder.filePath("image.png").toUtf8();
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(QString::fromUtf8(picture)));
        const std::array<ControlDesign, 8> controls{{
            {.kind = Frame, .name = "Cadre", .left = 0, .top = 0, .width = 3000, .height = 1500},
            {.kind = Shape,
             .name = "Rond",
             .container = "Cadre",
             .left = 100,
             .top = 100,
             .width = 600,
             .height = 600,
             .shape = ShapeStyle::Circle},
            {.kind = Label, .name = "Vide", .container = "Cadre", .left = 800, .top = 100, .width = 900, .height = 300},
            {.kind = Label,
             .name = "Texte",
             .container = "Cadre",
             .caption = "Bonjour",
             .left = 800,
             .top = 600,
             .width = 900,
             .height = 300},
            {.kind = Image, .name = "SansImage", .left = 3100, .top = 0, .width = 300, .height = 300},
            {.kind = Image,
             .name = "Image",
             .left = 3100,
             .top = 400,
             .width = 300,
             .height = 300,
             .picture = picture.constData()},
            {.kind = CommandButton,
             .name = "Bouton",
             .caption = "OK",
             .left = 3100,
             .top = 800,
             .width = 900,
             .height = 375,
             .tabIndex = 0},
            {.kind = Shape, .name = "Panneau", .left = 0, .top = 1600, .width = 4400, .height = 1300},
        }};
        const FormDesign design{.name = "Decor", .clientWidth = 4500, .clientHeight = 3000, .controls = controls};
        FormWindow form(design);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The names of the children a screen reader finds, sorted; each child
        // at the index its parent gives it.
        const auto heard = [](QWidget* container) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(container);
            QStringList names;
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                names << child->object()->objectName();
                if (node->indexOfChild(child) != i)
                    names << QStringLiteral("(%1 not at %2)").arg(child->object()->objectName()).arg(i);
            }
            names.sort();
            return names;
        };
        QWidget* frame = form.control({"Cadre", -1}).widget();
        QCOMPARE(heard(form.clientArea()), (QStringList{"Bouton", "Cadre", "Image"}));
        QCOMPARE(heard(frame), QStringList{"Texte"});
        QCOMPARE(QAccessible::queryAccessibleInterface(form.clientArea())->role(), QAccessible::Client);
        QCOMPARE(QAccessible::queryAccessibleInterface(frame)->role(), QAccessible::Border);
        // Nothing is found where only the circle is.
        const QPoint circle = form.control({"Rond", -1}).widget()->geometry().center();
        QCOMPARE(QAccessible::queryAccessibleInterface(frame)->childAt(frame->mapToGlobal(circle).x(),
                                                                       frame->mapToGlobal(circle).y()),
                 nullptr);

        static_cast<CaptionLabel*>(form.control({"Vide", -1}).widget())->setCaption("Là");
        QCOMPARE(heard(frame), (QStringList{"Texte", "Vide"}));
        static_cast<CaptionLabel*>(form.control({"Texte", -1}).widget())->setCaption("  ");
        QCOMPARE(heard(frame), QStringList{"Vide"});
    }

    // A form of its own closes as any window; the program's windows decide
    // for themselves (their tests).
    void platformCloseClosesAForm()
    {
        FormWindow form(Design);
        form.show();
        QVERIFY(form.close());
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(tst_Forms)
#include "tst_forms.moc"
