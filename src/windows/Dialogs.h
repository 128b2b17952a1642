#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The dialogs the windows ask the user through: a file to write and a
// printer. This class opens Qt's; tests put their own answers in its place.
class Dialogs {
public:
    // Printing the selection only (the help's selected text) or the whole.
    enum class PrintRange { Whole, SelectionOffered };

    virtual ~Dialogs();

    // The path of a PDF file to write, proposedPath offered first; empty when
    // the user gives up. The dialog asks before an existing file is replaced.
    virtual QString pdfPath(QWidget* parent, const QString& title, const QString& proposedPath);
    // Lets the user choose and set up the printer; false when the user gives up.
    virtual bool printer(QWidget* parent, const QString& title, QPrinter& printer,
                         PrintRange range = PrintRange::Whole);
};
