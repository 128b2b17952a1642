/*
 * Opens Qt's save dialog for a PDF path and Qt's print dialog, each modal, returning the user's
 * answer or an empty path or false when given up.
 */
#include "Dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

Dialogs::~Dialogs() = default;

QString Dialogs::pdfPath(QWidget* parent, const QString& title, const QString& proposedPath)
{
    QFileDialog dialog(parent, title, proposedPath, QStringLiteral("Fichiers PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf")); // added before the question of replacing a file
    // value(0) yields an empty string should no file be selected.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

bool Dialogs::printer(QWidget* parent, const QString& title, QPrinter& printer, PrintRange range)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // Lets the user choose to print only the selection.
    if (range == PrintRange::SelectionOffered)
        dialog.setOption(QAbstractPrintDialog::PrintSelection);
    return dialog.exec() == QDialog::Accepted;
}
