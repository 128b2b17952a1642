#pragma once

// The sheet on one A4 page, for the printer and the PDF file.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;
struct SheetContent;

// Paints the whole sheet in the page's rectangle (device units): the heading
// across the top, the numbers beside the pictures, the table of every
// satellite at the foot; all of it made smaller, never cut, when it would not
// fit.
void paintSheet(QPainter& painter, const QRectF& page, const SheetContent& content);

// The sheet as a one-page A4 PDF document.
QByteArray sheetPdf(const SheetContent& content);

// Writes the sheet's PDF as writeWholeFile does, never over keptFiles (the
// program's own, programOwnFiles()). Throws VistarelError, in French and
// naming the file, when the file cannot be written.
void writeSheetPdf(const QString& path, const SheetContent& content, const QStringList& keptFiles);
