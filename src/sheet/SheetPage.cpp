/*
 * Lays out the pointing sheet on a grid 1000 units wide and paints it, then turns it into a
 * one-page A4 PDF held in memory and saved through writeWholeFile. Block wraps a QTextDocument
 * with a fixed font and style sheet, laid out at a given width. paintSheet builds three blocks
 * from the SheetText HTML: the heading, the numbers and the table of every satellite. It adds
 * their heights to the picture column's height and picks one scale so the whole fits the page.
 * sheetPdf runs paintSheet on a PDF writer over a buffer, and writeSheetPdf saves those bytes or
 * throws.
 */
#include "SheetPage.h"

#include "PrintableText.h"
#include "SheetContent.h"
#include "SheetPictures.h"
#include "SheetText.h"
#include "VistarelError.h"
#include "WholeFile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>

namespace {

// The page is laid out on a grid 1000 units wide; the text's size is given in
// those units: 15 units are 8.4 points on A4 with 12 mm margins.
constexpr double PageUnits = 1000;
constexpr int TextPixels = 15;
constexpr double PictureColumn = 360; // the pictures' width, on the right
constexpr double Gap = 20;
constexpr int PdfDotsPerInch = 300;
constexpr double PdfMarginMm = 12;

// A text block at the grid's scale.
struct Block {
    // Font, margin and style sheet are set before setHtml, since Qt applies a default style sheet
    // only to HTML set after it. A zero margin puts the text's corner exactly at the point given
    // to paint.
    explicit Block(const QString& html, double width)
    {
        QFont font = document.defaultFont();
        font.setPixelSize(TextPixels);
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setDefaultStyleSheet(QStringLiteral("h2 { font-size: 24px; } h3 { font-size: 17px; } "
                                                     "th, td { font-size: 14px; }"));
        document.setHtml(html);
        document.setTextWidth(width);
    }
    // The laid-out height at the width set in the constructor, in grid units.
    double height() const { return document.size().height(); }
    void paint(QPainter& painter, QPointF at) const
    {
        painter.save();
        painter.translate(at);
        QAbstractTextDocumentLayout::PaintContext context;
        // Text is forced to black, so the application's palette cannot change the printed colour.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    QTextDocument document;
};

} // namespace

void paintSheet(QPainter& painter, const QRectF& page, const SheetContent& content)
{
    const PointingReport& report = content.report;
    // 1000 − 360 − 20 = 620 units for the numbers, beside the pictures.
    const double textWidth = PageUnits - PictureColumn - Gap;
    const Block heading(sheetHeadingHtml(content), PageUnits);
    const Block numbers(sheetNumbersHtml(content), textWidth);
    const Block every(everySatelliteHtml(content), PageUnits);
    // 360 / 0.72 = 500 units high, the top view's shape. The side view is 216 and the skew square
    // 162, so the pictures take 500 + 20 + 216 + 20 + 162 = 918 units.
    const double topViewSide = PictureColumn / 0.72;
    const double sideViewHeight = PictureColumn * 0.6;
    const double skewSide = PictureColumn * 0.45;
    const double picturesHeight = topViewSide + Gap + sideViewHeight + Gap + skewSide;
    const double middle = std::max(numbers.height(), picturesHeight);
    const double total = heading.height() + Gap + middle + Gap + every.height();

    // Grid units to the page, smaller when the content is taller than the page.
    const double scale = std::min(page.width() / PageUnits, page.height() / total);
    painter.save();
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    heading.paint(painter, {0, 0});
    const double top = heading.height() + Gap;
    numbers.paint(painter, {0, top});
    const double left = PageUnits - PictureColumn;
    drawTopView(painter, QRectF(left, top, PictureColumn, topViewSide), report);
    drawSideView(painter, QRectF(left, top + topViewSide + Gap, PictureColumn, sideViewHeight), report);
    // The square skew picture is centred in the column: its left edge is left + (360 − 162) / 2 =
    // left + 99.
    drawLnbSkew(painter,
                QRectF(left + (PictureColumn - skewSide) / 2, top + topViewSide + Gap + sideViewHeight + Gap, skewSide,
                       skewSide),
                report.skewDeg);
    // The table starts under whichever middle column is taller.
    every.paint(painter, {0, top + middle + Gap});
    painter.restore();
}

QByteArray sheetPdf(const SheetContent& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(PdfDotsPerInch);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(PdfMarginMm, PdfMarginMm, PdfMarginMm, PdfMarginMm),
                                      QPageLayout::Millimeter));
        pdf.setTitle(QStringLiteral("Fiche de pointage — %1").arg(content.subject.text()));
        pdf.setCreator(QStringLiteral("Vistarel"));
        QPainter painter;
        // When painting cannot start, the exception leaves nothing written anywhere, because the
        // bytes never leave this function.
        if (!painter.begin(&pdf))
            throw VistarelError(QStringLiteral("La fiche n'a pas pu être dessinée."));
        paintSheet(painter, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())), content);
    }
    return bytes;
}

void writeSheetPdf(const QString& path, const SheetContent& content, const QStringList& keptFiles)
{
    // Drawn whole in memory (some 40 kB) first: the file is then written in
    // a moment, and a failure to draw never touches it.
    const QString failure = writeWholeFile(path, sheetPdf(content), keptFiles);
    // An empty failure text means the file was written. Otherwise the message names the path with
    // native separators, made printable.
    if (!failure.isEmpty())
        throw VistarelError(QStringLiteral("La fiche n'a pas pu être enregistrée dans « %1 » : %2.")
                                .arg(printableText(QDir::toNativeSeparators(path)), failure));
}
