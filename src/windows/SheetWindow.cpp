#include "SheetWindow.h"

#include "HelpPages.h"
#include "MagneticDeclination.h"
#include "NumberText.h"
#include "ProgramFiles.h"
#include "SheetPage.h"
#include "SheetPictures.h"
#include "SheetText.h"
#include "ShownText.h"
#include "VistarelError.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A picture of the sheet shown, drawn at the widget's size, blank while there
// is none; its description for a screen reader follows the sheet.
class SheetPicture : public QWidget {
public:
    using Draw = void (*)(QPainter&, const QRectF&, const PointingReport&);
    SheetPicture(QWidget* parent, const QString& name, Draw draw, QSize minimum,
                 const std::unique_ptr<SheetContent>& content)
        : QWidget(parent), m_draw(draw), m_content(content)
    {
        setAccessibleName(name);
        setMinimumSize(minimum);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_content)
            return;
        QPainter painter(this);
        m_draw(painter, QRectF(rect()), m_content->report);
    }

private:
    Draw m_draw;
    const std::unique_ptr<SheetContent>& m_content; // the window's
};

void drawReportSkew(QPainter& painter, const QRectF& area, const PointingReport& report)
{
    drawLnbSkew(painter, area, report.skewDeg);
}

// A date field that Tab leaves, as every other field; the arrows and the
// separators move between day, month and year.
class DateField : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Common offsets of household dishes, degrees; the field takes any other.
const char* const CommonOffsets[] = {"0", "20", "22", "24", "26", "28"};

// Whether a report computed for `computed` serves `wanted` once its offset
// and obstacle are replaced: the same place, satellite, day and north.
bool differsOnlyInExtras(const ReportInputs& computed, const ReportInputs& wanted)
{
    return computed.date == wanted.date && computed.fixedCorrection == wanted.fixedCorrection &&
           computed.pointing.latitudeDeg == wanted.pointing.latitudeDeg &&
           computed.pointing.longitudeDeg == wanted.pointing.longitudeDeg &&
           computed.pointing.satelliteDeg == wanted.pointing.satelliteDeg;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

SheetWindow::SheetWindow(MagneticModelOnce& model, Dialogs& dialogs)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_model(model), m_dialogs(dialogs),
      m_date(new DateField(this)), m_offset(new QComboBox(this)), m_obstacleDistance(new QLineEdit(this)),
      m_obstacleHeight(new QLineEdit(this)), m_problem(new QLabel(this)), m_text(new QTextBrowser(this)),
      m_table(new QTableWidget(this)), m_printButton(new QPushButton(QStringLiteral("&Imprimer…"), this)),
      m_pdfButton(new QPushButton(QStringLiteral("Enregistrer en &PDF…"), this)),
      m_closeButton(new QPushButton(QStringLiteral("&Fermer"), this))
{
    setObjectName(QStringLiteral("FichePointage"));
    setWindowTitle(QStringLiteral("Vistarel — fiche de pointage"));

    QLayout* fields = makeFields();
    makeSheetText();
    QLayout* pictures = makePictures();
    QLabel* tableLabel = makeTable();
    QLayout* buttons = makeButtons();

    // The sheet above the table; the user may give either more room.
    auto* middle = new QWidget(this);
    auto* middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(m_text, 3);
    middleLayout->addLayout(pictures, 2);
    auto* foot = new QWidget(this);
    auto* footLayout = new QVBoxLayout(foot);
    footLayout->setContentsMargins(0, 0, 0, 0);
    footLayout->addWidget(tableLabel);
    footLayout->addWidget(m_table);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(middle);
    splitter->addWidget(foot);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_problem);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    QWidget* const order[] = {m_date,  m_offset,      m_obstacleDistance, m_obstacleHeight, m_text,
                              m_table, m_printButton, m_pdfButton,        m_closeButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    connectActions();
}

// The date, the offset and the obstacle, two a row so that the sheet keeps
// its room on small screens, and the line that says what they cannot take.
QLayout* SheetWindow::makeFields()
{
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setDateRange(firstReportDate(), lastReportDate());
    m_offset->setObjectName(QStringLiteral("offset"));
    m_offset->setEditable(true);
    m_offset->setInsertPolicy(QComboBox::NoInsert);
    for (const char* offset : CommonOffsets)
        m_offset->addItem(QString::fromLatin1(offset));
    m_offset->setCurrentIndex(-1);
    m_offset->lineEdit()->setPlaceholderText(QStringLiteral("non précisé"));
    m_offset->setAccessibleDescription(QStringLiteral("En degrés : 0 pour une parabole à foyer centré ; souvent de 20 "
                                                      "à 28 pour une parabole à décalage (voir sa notice)."));
    m_obstacleDistance->setObjectName(QStringLiteral("obstacleDistance"));
    m_obstacleHeight->setObjectName(QStringLiteral("obstacleHeight"));
    m_obstacleDistance->setPlaceholderText(QStringLiteral("aucun"));
    m_obstacleHeight->setPlaceholderText(QStringLiteral("aucun"));
    m_obstacleHeight->setAccessibleDescription(
        QStringLiteral("Du centre de la parabole au sommet de l'obstacle, en mètres ; négative s'il est plus bas."));

    auto* fields = new QGridLayout;
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) * 2;
    int placed = 0;
    const auto addField = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        field->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QStringLiteral(" :")));
        field->setMinimumWidth(fieldWidth);
        field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        fields->addWidget(label, placed / 2, (placed % 2) * 2);
        fields->addWidget(field, placed / 2, (placed % 2) * 2 + 1);
        ++placed;
    };
    addField(QStringLiteral("Da&te :"), m_date);
    addField(QStringLiteral("&Décalage (offset), en degrés :"), m_offset);
    addField(QStringLiteral("Distance de l'&obstacle, en mètres :"), m_obstacleDistance);
    addField(QStringLiteral("&Hauteur de l'obstacle, en mètres :"), m_obstacleHeight);
    fields->setColumnStretch(4, 1);

    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    m_problem->hide();
    return fields;
}

void SheetWindow::makeSheetText()
{
    m_text->setObjectName(QStringLiteral("sheetText"));
    m_text->setAccessibleName(QStringLiteral("Fiche de pointage"));
    m_text->setOpenLinks(false);
}

// The top view, the side view and the LNB's skew, one above the other.
QLayout* SheetWindow::makePictures()
{
    m_topView = new SheetPicture(this, QStringLiteral("Vue de dessus"), &drawTopView, {150, 190}, m_content);
    m_sideView = new SheetPicture(this, QStringLiteral("Vue de côté"), &drawSideView, {150, 80}, m_content);
    m_skewView = new SheetPicture(this, QStringLiteral("Tête LNB"), &drawReportSkew, {80, 80}, m_content);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(m_topView, 5);
    pictures->addWidget(m_sideView, 3);
    pictures->addWidget(m_skewView, 2);
    return pictures;
}

// The table of every satellite seen from the place; its label, returned, names it.
QLabel* SheetWindow::makeTable()
{
    m_table->setObjectName(QStringLiteral("satellites"));
    m_table->setAccessibleName(QStringLiteral("Tous les satellites vus d'ici"));
    m_table->setAccessibleDescription(QStringLiteral("Choisir une ligne en fait le satellite de la fiche."));
    m_table->setColumnCount(6);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Position"), QStringLiteral("Satellite"),
                                        QStringLiteral("Cap à la boussole"), QStringLiteral("Élévation"),
                                        QStringLiteral("Inclinaison LNB"), QStringLiteral("Ciel")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false); // Tab leaves the table, arrows move in it
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setMinimumHeight(fontMetrics().height() * 5);
    auto* tableLabel = new QLabel(QStringLiteral("&Satellites vus d'ici (choisir une ligne change le satellite de "
                                                 "la fiche) :"),
                                  this);
    tableLabel->setBuddy(m_table);
    return tableLabel;
}

QLayout* SheetWindow::makeButtons()
{
    m_printButton->setObjectName(QStringLiteral("print"));
    m_pdfButton->setObjectName(QStringLiteral("pdf"));
    m_closeButton->setObjectName(QStringLiteral("close"));
    m_printButton->setShortcut(QKeySequence::Print);
    m_pdfButton->setShortcut(QKeySequence::Save);
    m_closeButton->setShortcut(Qt::Key_Escape);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_pdfButton);
    buttons->addWidget(m_closeButton);
    return buttons;
}

void SheetWindow::connectActions()
{
    connect(m_date, &QDateEdit::dateChanged, this, &SheetWindow::refresh);
    connect(m_offset, &QComboBox::currentTextChanged, this, &SheetWindow::refresh);
    connect(m_obstacleDistance, &QLineEdit::textChanged, this, &SheetWindow::refresh);
    connect(m_obstacleHeight, &QLineEdit::textChanged, this, &SheetWindow::refresh);
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { satelliteChosen(row); });
    connect(m_printButton, &QPushButton::clicked, this, &SheetWindow::print);
    connect(m_pdfButton, &QPushButton::clicked, this, &SheetWindow::saveAsPdf);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { emit helpRequested(helpUrl(QStringLiteral("fiche"))); });
}

void SheetWindow::showSheet(const SheetSubject& subject, const PointingReport& report,
                            std::vector<SkySatellite> satellites)
{
    m_subject = subject;
    m_inputs = report.inputs.pointing;
    m_satellites = std::move(satellites);
    {
        const QSignalBlocker blocker(m_date);
        m_date->setDate(report.inputs.date);
    }
    // From the report as the result window computed it, with the offset and
    // the obstacle the fields still hold.
    refreshFrom(&report);
    // The whole screen also where no window manager maximises windows.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
    m_date->setFocus(Qt::ActiveWindowFocusReason);
}

const SheetContent* SheetWindow::content() const
{
    return m_content.get();
}

void SheetWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void SheetWindow::refresh()
{
    refreshFrom(m_content ? &m_content->report : nullptr);
}

void SheetWindow::refreshFrom(const PointingReport* base)
{
    QStringList problems;
    const ReportInputs inputs = typedInputs(problems);
    try {
        m_content = std::make_unique<SheetContent>(makeSheetContent(m_subject, reportFor(inputs, base), m_satellites));
    } catch (const VistarelError& e) {
        problems << e.message();
        m_content.reset();
    }
    showProblems(problems);
    showContent();
}

// The place, the satellite and the day with what the fields add; what a field
// cannot give is added to problems and left out. A value out of its range is
// said and left out as one that is not a number: the sheet shown is always of
// this place and this day.
ReportInputs SheetWindow::typedInputs(QStringList& problems) const
{
    ReportInputs inputs{m_inputs, m_date->date(), false, {}, {}};
    const QString offset = m_offset->currentText().trimmed();
    if (!offset.isEmpty()) {
        inputs.offsetDeg = readTypedNumber(offset);
        if (!inputs.offsetDeg)
            problems << QStringLiteral("Le décalage « %1 » n'est pas un nombre de degrés : 0 pour une parabole à "
                                       "foyer centré, souvent de 20 à 28 pour une parabole à décalage.")
                            .arg(withoutBidiControls(offset));
    }
    const QString distance = m_obstacleDistance->text().trimmed();
    const QString height = m_obstacleHeight->text().trimmed();
    if (!distance.isEmpty() || !height.isEmpty()) {
        const std::optional<double> distanceM = readTypedNumber(distance);
        const std::optional<double> heightM = readTypedNumber(height);
        if (distance.isEmpty() || height.isEmpty())
            problems << QStringLiteral("Donnez la distance et la hauteur de l'obstacle, en mètres.");
        else if (!distanceM || !heightM)
            problems << QStringLiteral("La distance et la hauteur de l'obstacle s'écrivent en mètres, par exemple 10 "
                                       "et 4,5.");
        else
            inputs.obstacle = Obstacle{*distanceM, *heightM};
    }
    try {
        checkSheetExtras(inputs.offsetDeg, std::nullopt);
    } catch (const VistarelError& e) {
        problems << e.message();
        inputs.offsetDeg.reset();
    }
    try {
        checkSheetExtras(std::nullopt, inputs.obstacle);
    } catch (const VistarelError& e) {
        problems << e.message();
        inputs.obstacle.reset();
    }
    return inputs;
}

// What cannot be taken is said; printing waits until it is mended, so that no
// sheet leaves without what was asked.
void SheetWindow::showProblems(const QStringList& problems)
{
    const QString problem = problems.join(QLatin1Char('\n'));
    const bool newProblem = !problem.isEmpty() && problem != m_problem->text();
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    if (newProblem) { // said by a screen reader as it appears, wherever the reader is
        QAccessibleEvent alert(m_problem, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    m_printButton->setEnabled(problems.isEmpty() && m_content);
    m_pdfButton->setEnabled(problems.isEmpty() && m_content);
}

// The sheet's text, pictures and table, blank when there is no sheet.
void SheetWindow::showContent()
{
    if (!m_content) {
        m_text->clear();
        m_table->setRowCount(0);
        for (QWidget* picture : {m_topView, m_sideView, m_skewView})
            picture->update();
        return;
    }
    m_text->setHtml(sheetHeadingHtml(*m_content) + sheetNumbersHtml(*m_content));
    m_topView->setAccessibleDescription(topViewDescription(m_content->report));
    m_sideView->setAccessibleDescription(sideViewDescription(m_content->report));
    m_skewView->setAccessibleDescription(lnbSkewDescription(m_content->report.skewDeg));
    m_topView->update();
    m_sideView->update();
    m_skewView->update();
    fillTable();
}

PointingReport SheetWindow::reportFor(const ReportInputs& inputs, const PointingReport* base)
{
    if (base && differsOnlyInExtras(base->inputs, inputs))
        return withSheetExtras(*base, inputs.offsetDeg, inputs.obstacle);
    // The sun of the base report is taken again when it still holds.
    return makePointingReport(inputs, m_model, base);
}

void SheetWindow::fillTable()
{
    const QSignalBlocker blocker(m_table);
    m_table->setRowCount(int(m_content->sights.size()));
    for (std::size_t i = 0; i < m_content->sights.size(); ++i) {
        const SatelliteSight& sight = m_content->sights[i];
        const bool chosen = m_content->chosen == i;
        const QString texts[] = {satellitePositionForPerson(sight.positionDeg),
                                 withoutBidiControls(m_content->satellites[i].name),
                                 sight.computed ? degreesText(sight.headingDeg) : QString(),
                                 sight.computed ? degreesText(sight.elevationDeg) : QString(),
                                 sight.computed ? degreesText(sight.skewDeg) : QString(),
                                 chosen ? QStringLiteral("choisi") : skyStateText(sight)};
        QFont font = m_table->font();
        font.setBold(chosen);
        for (int column = 0; column < m_table->columnCount(); ++column) {
            const bool words = column == 1 || column == 5;
            QTableWidgetItem* item =
                cell(texts[column], words ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            item->setFont(font);
            m_table->setItem(int(i), column, item);
        }
    }
    fitColumns();
    if (m_content->chosen)
        m_table->setCurrentCell(int(*m_content->chosen), 0);
    else
        m_table->setCurrentCell(-1, -1);
}

// The columns but the satellite's (which takes the rest) fitted to their
// widest text, bold in the chosen row, and to their heading. Measured here
// from the font: a view fitting its columns lays out each of the 300 cells
// again, 5 ms at each opening and each day.
void SheetWindow::fitColumns()
{
    QFont bold = m_table->font();
    bold.setBold(true);
    const QFontMetrics plainMetrics(m_table->font());
    const QFontMetrics boldMetrics(bold);
    // The item's own margins, as the item delegate adds them, and a little air.
    const int margins = 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) + 6;
    QHeaderView* header = m_table->horizontalHeader();
    for (int column = 0; column < m_table->columnCount(); ++column) {
        if (header->sectionResizeMode(column) == QHeaderView::Stretch)
            continue;
        int width = header->sectionSizeHint(column);
        for (int row = 0; row < m_table->rowCount(); ++row) {
            const QTableWidgetItem* item = m_table->item(row, column);
            if (item)
                width =
                    std::max(width, (item->font().bold() ? boldMetrics : plainMetrics).horizontalAdvance(item->text()) +
                                        margins);
        }
        header->resizeSection(column, width);
    }
}

void SheetWindow::satelliteChosen(int row)
{
    if (!m_content || row < 0 || std::size_t(row) >= m_satellites.size() || m_content->chosen == std::size_t(row))
        return;
    const SkySatellite& satellite = m_satellites[std::size_t(row)];
    m_inputs.satelliteDeg = satellite.positionDeg;
    m_subject.satellite = withoutBidiControls(
        QStringLiteral("%1, %2").arg(satellite.name, satellitePositionForPerson(satellite.positionDeg)));
    refresh();
    m_table->setFocus(); // the user goes on along the table
}

void SheetWindow::print()
{
    if (!m_content)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("Fiche de pointage — %1").arg(m_content->subject.text()));
    if (!m_dialogs.printer(this, QStringLiteral("Imprimer la fiche de pointage"), printer))
        return;
    // Printed to a file: the same page, written as "Enregistrer en PDF…"
    // writes it, so that a full disk is said and leaves no damaged file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdf(printer.outputFileName());
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        tellProblem(QStringLiteral("L'impression n'a pas pu commencer : vérifiez l'imprimante choisie."));
        return;
    }
    paintSheet(painter, QRectF(0, 0, printer.width(), printer.height()), *m_content);
    if (!painter.end())
        tellProblem(QStringLiteral("L'impression n'a pas pu se terminer : vérifiez l'imprimante choisie."));
}

void SheetWindow::saveAsPdf()
{
    if (!m_content)
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(proposedPdfName(*m_content));
    const QString path = m_dialogs.pdfPath(this, QStringLiteral("Enregistrer la fiche en PDF"), proposed);
    if (path.isEmpty())
        return; // the user gave up: nothing is written
    writePdf(path);
}

void SheetWindow::writePdf(const QString& path)
{
    try {
        writeSheetPdf(path, *m_content, programOwnFiles());
    } catch (const VistarelError& e) {
        tellProblem(e.message());
    }
}

void SheetWindow::tellProblem(const QString& text)
{
    emit message(text);
}

void SheetWindow::unload()
{
    hide();
    deleteLater();
}
