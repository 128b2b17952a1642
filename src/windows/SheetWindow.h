#pragma once

#include "Dialogs.h"
#include "SheetContent.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <vector>

class MagneticModelOnce;
class QComboBox;
class QDateEdit;
class QLabel;
class QLayout;
class QLineEdit;
class QPrinter;
class QUrl;
class QPushButton;
class QTableWidget;
class QTextBrowser;

// The pointing sheet: everything the result window's boxes and tooltips say,
// with a unit and a line of explanation each, for a day the user picks; the
// dish's offset and an obstacle the user gives; two pictures and the LNB's
// skew; every satellite seen from the place, where choosing a row makes it
// the sheet's satellite; printed or saved as a one-page PDF. Nothing is
// written unless the user asks.
class SheetWindow : public QWidget {
    Q_OBJECT

public:
    // The window asks the user for a file and a printer through the dialogs given.
    SheetWindow(MagneticModelOnce& model, Dialogs& dialogs);

    // Shows the sheet of a report already computed (its place, satellite and
    // day), maximised and activated, with the table of the satellites given.
    void showSheet(const SheetSubject& subject, const PointingReport& report, std::vector<SkySatellite> satellites);

    // The sheet as shown (also printed and saved), or nullptr before the first.
    const SheetContent* content() const;
    // Hides the window and destroys it once the event that unloads it is over.
    void unload();

signals:
    void helpRequested(const QUrl& page); // F1: the help's page of the sheet
    // A failure the user must know of (a file not written, a printer that
    // failed), told over this window.
    void message(const QString& text);
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLayout* makeFields();
    void makeSheetText();
    QLayout* makePictures();
    QLabel* makeTable();
    QLayout* makeButtons();
    void connectActions();
    // Computes the sheet again from the fields; a field the sheet cannot take
    // is said under them, and printing waits until it is mended.
    void refresh();
    // The same from a report computed before (the sheet's shown, or the
    // result window's), nullptr for none.
    void refreshFrom(const PointingReport* base);
    ReportInputs typedInputs(QStringList& problems) const;
    void showProblems(const QStringList& problems);
    void showContent();
    // The base report with other inputs: only its offset and obstacle
    // replaced when nothing else changed, else computed again.
    PointingReport reportFor(const ReportInputs& inputs, const PointingReport* base);
    void fillTable();
    void fitColumns();
    void satelliteChosen(int row);
    void print();
    void saveAsPdf();
    void writePdf(const QString& path);
    void tellProblem(const QString& text);

    MagneticModelOnce& m_model;
    Dialogs& m_dialogs;
    SheetSubject m_subject;
    PointingInputs m_inputs;
    std::vector<SkySatellite> m_satellites;
    std::unique_ptr<SheetContent> m_content;

    QDateEdit* m_date;
    QComboBox* m_offset;
    QLineEdit* m_obstacleDistance;
    QLineEdit* m_obstacleHeight;
    QLabel* m_problem;
    QTextBrowser* m_text;
    QWidget* m_topView;
    QWidget* m_sideView;
    QWidget* m_skewView;
    QTableWidget* m_table;
    QPushButton* m_printButton;
    QPushButton* m_pdfButton;
    QPushButton* m_closeButton;
};
