/*
 * Checks how windows are scaled to the screen. Each test first overrides the screen size in twips.
 * It then builds the backdrop window ("fond"), whose computeScreenScale yields a height factor and
 * a width factor, where 100 leaves a design unchanged. setScaledSize sizes a window from those
 * factors, and applyLayoutScale rescales each control from a layout that captureLayout took
 * beforehand. The tests also cover toInt32's rounding, controls that lack some properties, an
 * empty window, the topmost flag, and a sweep of screen sizes on which every window and control
 * must fit.
 */
#include "Control.h"
#include "DesignNames.h"
#include "Designs.h"
#include "FormWindow.h"
#include "ScreenScale.h"
#include "ScreenTwips.h"
#include "Twips.h"
#include "WidgetTests.h"

#include <QTest>

#include <array>
#include <cmath>

namespace {

using enum ControlKind;

// The two labels sit either side of a half point (8.25 and 9.75), so a whole-point capture must
// round one down to 8 and the other up to 10. The timer has a position but no size or font.
constexpr std::array<ControlDesign, 3> FontControls{{
    {.kind = Label,
     .name = "Small",
     .left = 100,
     .top = 200,
     .width = 300,
     .height = 400,
     .font = {"MS Sans Serif", 8.25, false, false}},
    {.kind = Label,
     .name = "Large",
     .left = 100,
     .top = 700,
     .width = 300,
     .height = 400,
     .font = {"MS Sans Serif", 9.75, false, false}},
    {.kind = Timer, .name = "Timer1", .left = 45, .top = 90, .intervalMs = 100},
}};
// Evaluated at compile time, so a name missing from FontControls stops the build instead of
// failing a test.
consteval DesignedControl fontControl(std::string_view name)
{
    return designedControl(FontControls, name);
}

constexpr FormDesign FontForm{.name = "Polices", .clientWidth = 3000, .clientHeight = 2000, .controls = FontControls};
// Gives captureLayout and applyLayoutScale a window with no controls at all.
constexpr FormDesign EmptyForm{.name = "Vide", .clientWidth = 3000, .clientHeight = 2000, .controls = {}};

// Rounds half away from zero at two decimals, e.g. 96.7742 → 9677.42 → 9677 → 96.77, so computed
// twips match the table's written values.
double twoDecimals(double x)
{
    return std::round(x * 100) / 100;
}

// What each load does: the backdrop measures the screen; the main and result
// windows size themselves from the factors and rescale their controls.
ScaleFactors measureScreen(double widthTwips, double heightTwips)
{
    // The override lasts until cleanup clears it, so every window built later in the same test
    // sees this screen size.
    overrideScreenSizeTwips(QSizeF(widthTwips, heightTwips));
    FormWindow fond(fondDesign());
    fond.setHeightTwips(FondDesignHeightTwips);
    fond.setWidthTwips(FondDesignWidthTwips);
    // Within the design ranges the factors are height / 93 and width / 120: a screen 9000 twips
    // high gives 96.77, and one 12000 wide gives 100.
    return computeScreenScale(fond, Form1DesignWidthTwips);
}

void loadScaled(FormWindow& window, const ScaleFactors& scale, double designHeight, double designWidth)
{
    setScaledSize(window, scale, designHeight, designWidth);
    // captureLayout is evaluated before applyLayoutScale runs, so the controls are scaled from
    // their unscaled values. Loading an already scaled window would scale its scaled values again.
    applyLayoutScale(window, captureLayout(window), scale);
}

} // namespace

class tst_ScreenScale : public QObject {
    Q_OBJECT

private slots:
    // Clears the override after each test function, so no later test inherits a screen size.
    void cleanup() { overrideScreenSizeTwips(std::nullopt); }

    void factorsAndWindowSizes_data()
    {
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("screenHeight");
        QTest::addColumn<double>("heightScale");
        QTest::addColumn<double>("widthScale");
        QTest::addColumn<QSizeF>("fond"); // width x height, twips
        QTest::addColumn<QSizeF>("form1");
        QTest::addColumn<QSizeF>("form2");
        // The fond column is the backdrop after computeScreenScale: as wide as the screen and 90
        // times HeightScale high, e.g. 96.774 × 90 = 8709.68.
        QTest::newRow("800 x 600") << 12000.0 << 9000.0 << 96.77 << 100.0 << QSizeF(12000, 8709.68)
                                   << QSizeF(6590, 8070.97) << QSizeF(4485, 7693.55);
        QTest::newRow("1024 x 768") << 15360.0 << 11520.0 << 123.87 << 128.0 << QSizeF(15360, 11148.39)
                                    << QSizeF(8435.2, 10330.84) << QSizeF(5740.8, 9847.74);
        // 1400 x 1133 is squarer than the designs: the main window's width
        // follows HeightScale, its factors stay exact.
        QTest::newRow("highest ends") << 21000.0 << 17000.0 << 182.8 << 175.0 << QSizeF(21000, 16451.61)
                                      << QSizeF(12046.24, 15245.16) << QSizeF(7848.75, 14532.26);
        // 12000 x 9000 twips is the same screen as the 800 x 600 row, so every expected value
        // repeats.
        QTest::newRow("lowest ends") << 12000.0 << 9000.0 << 96.77 << 100.0 << QSizeF(12000, 8709.68)
                                     << QSizeF(6590, 8070.97) << QSizeF(4485, 7693.55);
        // Half a twip: the nearest whole twip, halves to the even one.
        QTest::newRow("11520.5 counts as 11520") << 15360.0 << 11520.5 << 123.87 << 128.0 << QSizeF(15360, 11148.39)
                                                 << QSizeF(8435.2, 10330.84) << QSizeF(5740.8, 9847.74);
        // 11522 / 93 = 123.892…, which shows as 123.89. Every height follows that factor, while
        // the widths, taken from WidthScale, stay unchanged.
        QTest::newRow("11521.5 counts as 11522") << 15360.0 << 11521.5 << 123.89 << 128.0 << QSizeF(15360, 11150.32)
                                                 << QSizeF(8435.2, 10332.63) << QSizeF(5740.8, 9849.45);
    }
    void factorsAndWindowSizes()
    {
        QFETCH(double, screenWidth);
        QFETCH(double, screenHeight);
        overrideScreenSizeTwips(QSizeF(screenWidth, screenHeight));
        FormWindow fond(fondDesign());
        fond.setHeightTwips(FondDesignHeightTwips);
        fond.setWidthTwips(FondDesignWidthTwips);
        const ScaleFactors scale = computeScreenScale(fond, Form1DesignWidthTwips);
        QTEST(twoDecimals(scale.height), "heightScale");
        QTEST(twoDecimals(scale.width), "widthScale");
        QTEST(QSizeF(twoDecimals(fond.widthTwips()), twoDecimals(fond.heightTwips())), "fond");

        FormWindow form1(form1Design());
        setScaledSize(form1, scale, Form1DesignHeightTwips, Form1DesignWidthTwips);
        QTEST(QSizeF(twoDecimals(form1.widthTwips()), twoDecimals(form1.heightTwips())), "form1");
        FormWindow form2(form2Design());
        setScaledSize(form2, scale, Form2DesignHeightTwips, Form2DesignWidthTwips);
        QTEST(QSizeF(twoDecimals(form2.widthTwips()), twoDecimals(form2.heightTwips())), "form2");
    }

    void exactFactorsWithinTheRanges()
    {
        ScaleFactors scale = measureScreen(21000, 17000);
        // The factor is compared unrounded. 16000 x 10000 lies inside both ranges, so the width
        // factor is simply 16000 / 120.
        QCOMPARE(scale.height, 17000 / 93.0);
        QCOMPARE(scale.width, 175.0);
        scale = measureScreen(16000, 10000);
        QCOMPARE(scale.height, 10000 / 93.0);
        QCOMPARE(scale.width, 16000 / 120.0);
    }

    void nearestEvenConversion()
    {
        // Halves go to the even neighbour (8.5 → 8, 9.5 → 10, -2.5 → -2). NaN and values outside
        // the 32-bit range, such as 3e9, give nullopt instead of a number.
        QCOMPARE(toInt32(8.5), 8);
        QCOMPARE(toInt32(9.5), 10);
        QCOMPARE(toInt32(-2.5), -2);
        QCOMPARE(toInt32(8.25), 8);
        QCOMPARE(toInt32(9.75), 10);
        QCOMPARE(toInt32(3e9), std::nullopt);
        QCOMPARE(toInt32(qQNaN()), std::nullopt);
    }

    void fontsCapturedInWholePoints()
    {
        const double hs = measureScreen(12000, 9000).height;
        FormWindow form(FontForm);
        const CapturedLayout layout = captureLayout(form);
        QCOMPARE(layout.fontSize[0], 8);
        QCOMPARE(layout.fontSize[1], 10);
        // Both factors are the height factor here. Each written value is the captured whole number
        // times hs / 100, e.g. 8 × 96.774 / 100 ≈ 7.74 points, not 8.25 scaled.
        applyLayoutScale(form, layout, ScaleFactors{hs, hs});
        QCOMPARE(form.control(fontControl("Small")).fontSizePt(), 8 / 100.0 * hs);
        QCOMPARE(form.control(fontControl("Large")).fontSizePt(), 10 / 100.0 * hs);
        QCOMPARE(form.control(fontControl("Small")).topTwips(), 200 / 100.0 * hs);
    }

    void controlsLackingProperties()
    {
        const double hs = measureScreen(12000, 9000).height;
        FormWindow form(FontForm);
        const CapturedLayout m = captureLayout(form);
        QCOMPARE(m.controlCount, 3);
        QCOMPARE(m.top[2], 90); // the timer's Top and Left are captured
        QCOMPARE(m.left[2], 45);
        QCOMPARE(m.height[2], 0); // and nothing else
        QCOMPARE(m.fontSize[2], 0);
        applyLayoutScale(form, m, ScaleFactors{hs, hs}); // the missing writes are skipped alone
        QCOMPARE(form.control(fontControl("Timer1")).topTwips(), 90 / 100.0 * hs);
        QCOMPARE(form.control(fontControl("Timer1")).leftTwips(), 45 / 100.0 * hs);
    }

    void windowWithoutControls()
    {
        const double hs = measureScreen(12000, 9000).height;
        FormWindow form(EmptyForm);
        const CapturedLayout layout = captureLayout(form);
        applyLayoutScale(form, layout, ScaleFactors{hs, hs});
        // With no control to visit, the apply call must simply complete; only the count is then
        // checked.
        QCOMPARE(layout.controlCount, 0);
    }

    void captureOfADesign()
    {
        const double hs = measureScreen(15360, 11520).height;
        FormWindow form1(form1Design());
        QCOMPARE(captureLayout(form1).controlCount, 37);
        FormWindow form2(form2Design());
        const CapturedLayout m = captureLayout(form2);
        QCOMPARE(m.controlCount, 27);
        // The capture's arrays hold one slot more than there are controls, and the spare slot at
        // index 27 stays 0.
        QCOMPARE(m.top.size(), 28u);
        for (std::size_t i = 0; i < 27; ++i) {
            const Control* c = form2.controls()[i];
            // Each captured value is the control's twips rounded by toInt32, so capture follows
            // the same half-to-even rule as nearestEvenConversion.
            QCOMPARE(m.top[i], *toInt32(c->topTwips()));
            QCOMPARE(m.width[i], *toInt32(c->widthTwips().value()));
        }
        QCOMPARE(m.top[27], 0);
        applyLayoutScale(form2, m, ScaleFactors{hs, hs});
        // 4080 and 3255 are the values captured for these controls, scaled by hs / 100 as in
        // fontsCapturedInWholePoints.
        QCOMPARE(form2.control(design::form2::control("Text7")).topTwips(), 4080 / 100.0 * hs);
        QCOMPARE(form2.control(design::form2::control("Shape1")).heightTwips(), 3255 / 100.0 * hs);
    }

    void topmostBeforeShown()
    {
        FormWindow form(form2Design());
        QVERIFY(!form.isVisible());
        // The form is hidden beforehand; setTopmost alone must show it, on top, frameless and
        // without activating it, and its result must convert to a non-zero int.
        QVERIFY(setTopmost(form).toInt() != 0);
        QVERIFY(form.isVisible());
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(form.testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!form.isActiveWindow());
    }

    // A screen squarer than the designs keeps its exact factors, and the
    // windows take their width from HeightScale, as their controls do.
    void squarishScreens_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("widthScale");
        QTest::addColumn<QSizeF>("form1"); // width x height, twips
        // In every row the expected width is the larger factor times 65.9 (6590 twips at factor
        // 100). For 1024 x 1024, 15360 / 93 = 165.16 exceeds 128, and 165.16 × 65.9 = 10884.13.
        QTest::newRow("1024 x 1024") << 1024 << 1024 << 128.0 << QSizeF(10884.13, 13774.45);
        QTest::newRow("1280 x 1024") << 1280 << 1024 << 160.0 << QSizeF(10884.13, 13774.45);
        QTest::newRow("800 x 800") << 800 << 800 << 100.0 << QSizeF(8503.23, 10761.29);
        // Wide enough: the width factor's own width.
        QTest::newRow("1366 x 1024") << 1366 << 1024 << 170.75 << QSizeF(11252.42, 13774.45);
    }
    void squarishScreens()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        // 1024 pixels give 15360 twips here, hence a width factor of 15360 / 120 = 128.
        const ScaleFactors scale = measureScreen(pixelsToTwips(width), pixelsToTwips(height));
        QCOMPARE(scale.height, pixelsToTwips(height) / 93);
        QTEST(scale.width, "widthScale");
        FormWindow form1(form1Design());
        setScaledSize(form1, scale, Form1DesignHeightTwips, Form1DesignWidthTwips);
        QTEST(QSizeF(twoDecimals(form1.widthTwips()), twoDecimals(form1.heightTwips())), "form1");
    }

    // Every screen from 640 x 480 to 7680 x 4320 pixels, landscape, square and
    // portrait: each window on the screen, with every control inside its
    // client area (inside the frame).
    void everyScreenFits_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        const QSize common[] = {{640, 480},
                                {800, 600},
                                {1024, 768},
                                {1280, 720},
                                {1280, 800},
                                {1280, 1024},
                                {1366, 768},
                                {1440, 900},
                                {1600, 900},
                                {1680, 1050},
                                {1920, 1080},
                                {1920, 1200},
                                {2560, 1080},
                                {2560, 1440},
                                {2560, 1600},
                                {3440, 1440},
                                {3840, 2160},
                                {5120, 2880},
                                {7680, 4320},
                                {1024, 600},
                                // Square and portrait.
                                {640, 640},
                                {800, 800},
                                {1024, 1024},
                                {1080, 1080},
                                {1200, 1200},
                                {1600, 1600},
                                {768, 1024},
                                {600, 800},
                                {1080, 1920},
                                {1200, 1920},
                                {1440, 2560},
                                {2160, 3840},
                                {4320, 7680},
                                {640, 1136},
                                // The ends of the design ranges: 800 and 1400 wide, 600 and 1133 high.
                                {800, 1133},
                                {1400, 1133},
                                {801, 1133},
                                {799, 1133},
                                {1400, 600},
                                {800, 600}};
        // Row names carry the pixel size, so a failure names the screen it happened on.
        for (const QSize& s : common)
            QTest::addRow("%dx%d", s.width(), s.height()) << s.width() << s.height();
        // Nine widths (640 to 7680 by 880) times sixteen heights (480 to 7680 by 480) add 144 grid
        // rows after the common sizes.
        for (int w = 640; w <= 7680; w += 880) {
            for (int h = 480; h <= 7680; h += 480)
                QTest::addRow("grid %dx%d", w, h) << w << h;
        }
    }
    void everyScreenFits()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const ScaleFactors scale = measureScreen(pixelsToTwips(width), pixelsToTwips(height));
        // Checked first because every size that follows is derived from these factors.
        QVERIFY(scale.height > 0 && scale.width > 0);
        const std::pair<const FormDesign*, QSizeF> windows[] = {
            {&form1Design(), {Form1DesignWidthTwips, Form1DesignHeightTwips}},
            {&form2Design(), {Form2DesignWidthTwips, Form2DesignHeightTwips}}};
        for (const auto& [design, size] : windows) {
            FormWindow window(*design);
            loadScaled(window, scale, size.height(), size.width());
            // Both sides are pixels: the window's size against the screen size fetched from the
            // row.
            QVERIFY2(window.width() <= width && window.height() <= height, design->name);
            const QRect client(QPoint(0, 0), window.clientArea()->size());
            for (const Control* c : window.controls()) {
                // A control with no widget, such as a timer, occupies no space to check.
                if (!c->widget())
                    continue;
                // Mapped to the client area, so a control inside a frame is measured in the client
                // area's coordinates, not its frame's.
                const QRect r(c->widget()->mapTo(window.clientArea(), QPoint(0, 0)), c->widget()->size());
                QVERIFY2(client.contains(r), qPrintable(QStringLiteral("%1 %2 %3 in %4 x %5")
                                                            .arg(QString::fromUtf8(design->name), c->name())
                                                            .arg(r.right())
                                                            .arg(client.width())
                                                            .arg(client.height())));
            }
        }
    }
};

QTEST_MAIN(tst_ScreenScale)
#include "tst_screenscale.moc"
