#include "PlainProgram.h"

#include "CalcBench.h"
#include "Designs.h"
#include "DishPointing.h"
#include "NumberText.h"
#include "Palette.h"
#include "ReportWords.h"
#include "ScreenScale.h"
#include "SunInAxis.h"
#include "Version.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <GeographicLib/MagneticModel.hpp>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double TwipsPerPixel = 15;
constexpr int LastTick = 99;

int px(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

// A filled circle or rounded rectangle with a one-pixel border.
class Shape : public QWidget {
public:
    Shape(const ControlDesign& d, QWidget* parent)
        : QWidget(parent), m_circle(d.shape == ShapeStyle::Circle), m_fill(toQColor(d.backColour)),
          m_border(toQColor(d.borderColour))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(m_fill);
        p.setPen(m_border);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_circle) {
            const double d = std::min(box.width(), box.height());
            QRectF c(0, 0, d, d);
            c.moveCenter(box.center());
            p.drawEllipse(c);
        } else {
            const double r = std::min(box.width(), box.height()) * 0.1;
            p.drawRoundedRect(box, r, r);
        }
    }

private:
    bool m_circle;
    QColor m_fill;
    QColor m_border;
};

void setColour(QWidget* w, QPalette::ColorRole role, Colour colour)
{
    QPalette p = w->palette();
    p.setColor(role, toQColor(colour));
    w->setPalette(p);
}

bool paintedKind(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Shape || kind == ControlKind::Image;
}

// The window and its controls, straight from the design; scalePercent 0 keeps
// the design's own sizes.
PlainProgram::Window build(const FormDesign& design, double scalePercent)
{
    PlainProgram::Window w;
    const int frame = design.border == BorderStyle::Sizable ? 4 : 3;
    auto* top = new QFrame(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w.top = top;
    top->setFrameStyle(QFrame::Panel | QFrame::Raised);
    top->setLineWidth(frame / 2);
    top->setAutoFillBackground(true);
    setColour(top, QPalette::Window, design.background);
    top->setFont(toQFont(design.font, design.font.sizePt));
    top->resize(px(design.clientWidth) + 2 * frame, px(design.clientHeight) + 2 * frame);
    if (design.icon)
        top->setWindowIcon(QIcon(QString::fromUtf8(design.icon)));

    const auto scaled = [&](double v) { return scalePercent > 0 ? std::nearbyint(v) / 100 * scalePercent : v; };
    // Frames first (they hold other controls); then, back to front, the
    // painted controls, then the others above them.
    std::vector<const ControlDesign*> order;
    for (const ControlDesign& d : design.controls) {
        if (d.kind == ControlKind::Frame)
            order.push_back(&d);
    }
    for (bool painted : {true, false}) {
        for (auto it = design.controls.rbegin(); it != design.controls.rend(); ++it) {
            if (it->kind != ControlKind::Frame && paintedKind(it->kind) == painted)
                order.push_back(&*it);
        }
    }
    for (const ControlDesign* d : order) {
        const QString name = QString::fromUtf8(d->name);
        if (d->kind == ControlKind::Timer) {
            auto* timer = new QTimer(top);
            timer->setInterval(d->intervalMs);
            w.timers.insert(name, timer);
            continue;
        }
        QWidget* parent = d->container ? w.widgets.value(QString::fromUtf8(d->container)) : top;
        const int offset = d->container ? 0 : frame;
        const QString caption = QString::fromUtf8(d->caption);
        const FontDesign& fontDesign = d->font.family ? d->font : design.font;
        const QFont font = toQFont(fontDesign, scalePercent > 0 ? std::nearbyint(fontDesign.sizePt) / 100 * scalePercent
                                                                : fontDesign.sizePt);
        const Qt::Alignment align = d->alignment == Alignment::Centre  ? Qt::AlignHCenter
                                    : d->alignment == Alignment::Right ? Qt::AlignRight
                                                                       : Qt::AlignLeft;
        QWidget* widget = nullptr;
        switch (d->kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setWordWrap(!d->autoSize);
            label->setAlignment(align | Qt::AlignTop);
            label->setAutoFillBackground(d->opaque);
            setColour(label, QPalette::WindowText, d->foreColour);
            setColour(label, QPalette::Window, d->backColour);
            widget = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* edit = new QLineEdit(caption, parent);
            edit->setAlignment(align | Qt::AlignVCenter);
            setColour(edit, QPalette::Text, d->foreColour);
            setColour(edit, QPalette::Base, d->backColour);
            widget = edit;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            setColour(combo, QPalette::Text, d->foreColour);
            setColour(combo, QPalette::Base, d->backColour);
            widget = combo;
            break;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setUniformItemSizes(true);
            setColour(list, QPalette::Text, d->foreColour);
            setColour(list, QPalette::Base, d->backColour);
            widget = list;
            break;
        }
        case ControlKind::CommandButton: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(false);
            setColour(button, QPalette::ButtonText, d->foreColour);
            if (d->graphical)
                setColour(button, QPalette::Button, d->backColour);
            widget = button;
            break;
        }
        case ControlKind::Shape:
            widget = new Shape(*d, parent);
            break;
        case ControlKind::Image: {
            auto* image = new QLabel(parent);
            image->setScaledContents(true);
            image->setPixmap(QPixmap(QString::fromUtf8(d->picture)));
            widget = image;
            break;
        }
        case ControlKind::Frame: {
            auto* box = new QFrame(parent);
            box->setFrameStyle(QFrame::Box | QFrame::Sunken);
            box->setAutoFillBackground(true);
            setColour(box, QPalette::Window, d->backColour);
            widget = box;
            break;
        }
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            bar->setRange(0, 100);
            bar->setValue(0);
            bar->setTextVisible(false);
            widget = bar;
            break;
        }
        case ControlKind::Timer:
            break;
        }
        widget->setFont(font);
        const int height = d->kind == ControlKind::ComboBox ? widget->sizeHint().height() : px(scaled(d->height));
        widget->setGeometry(offset + px(scaled(d->left)), offset + px(scaled(d->top)), px(scaled(d->width)), height);
        w.widgets.insert(name, widget);
    }
    return w;
}

void centre(QWidget* window)
{
    const QRect screen = window->screen()->geometry();
    window->move((screen.width() - window->width()) / 2, (screen.height() - window->height()) / 2);
}

// An auto-size label: one line of its caption, around the same centre.
void setAutoSizeText(QWidget* widget, const QString& text)
{
    auto* label = static_cast<QLabel*>(widget);
    label->setText(text);
    const QFontMetrics metrics(label->font());
    const int width = metrics.horizontalAdvance(text);
    const int centreX = label->geometry().center().x();
    label->setGeometry(centreX - width / 2, label->y(), width, metrics.height());
}

void setText(QWidget* widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
}

QString text(QWidget* widget)
{
    return static_cast<QLineEdit*>(widget)->text();
}

void setButtonColour(QWidget* button, Colour colour)
{
    setColour(button, QPalette::Button, colour);
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
}

QString twoDecimals(double x)
{
    return QString::number(std::nearbyint(x * 100) / 100, 'g', 15);
}

} // namespace

QWidget* PlainProgram::Window::operator[](const char* name) const
{
    return widgets.value(QString::fromLatin1(name));
}

PlainProgram::PlainProgram(QString databasePath) : m_databasePath(std::move(databasePath)) {}

PlainProgram::~PlainProgram()
{
    for (Window* w : {&m_result, &m_main, &m_splash, &m_backdrop})
        delete w->top;
    closeDatabase();
}

void PlainProgram::start()
{
    // The backdrop: the sky over the whole width and 90/93 of the height.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const ScaleFactors factors = scaleFactorsForScreen(screen.height() * 15, screen.width() * 15,
                                                       std::max(Form1DesignWidthTwips, Form2DesignWidthTwips));
    m_heightScale = factors.height;
    m_widthScale = factors.width;
    m_backdrop = build(fondDesign(), 0);
    QFrame* fond = m_backdrop.top;
    fond->resize(screen.width(), static_cast<int>(std::lround(screen.height() * 90.0 / 93)));
    m_backdrop["Image1"]->setGeometry(4, 4, fond->width(), fond->height());
    fond->move(0, 0);
    fond->show();

    m_splash = build(copyrightDesign(), 0);
    QFrame* splash = m_splash.top;
    splash->setFixedSize(splash->size());
    splash->setWindowFlag(Qt::WindowStaysOnTopHint);
    splash->setAttribute(Qt::WA_ShowWithoutActivating);
    centre(splash);
    splash->show();
    const VersionRecord& v = versionRecord();
    setAutoSizeText(m_splash["LabelNom"], QStringLiteral("VISTAREL"));
    setAutoSizeText(m_splash["LabelVersion"],
                    QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    setText(m_splash["LabelCopyright"], v.legalCopyright);
    setText(m_splash["LabelCopyright1"], QStringLiteral("Entreprise Virtuelle %1  ").arg(v.companyName));
    setAutoSizeText(m_splash["LabelContinu"], QStringLiteral("Chargement Des paramètres, Patientez"));
    setText(m_splash["LabelMiseEnGarde"],
            QStringLiteral("Logiciel gratuit : vous pouvez l'utiliser et le copier librement, mais pas le "
                           "vendre. Il est fourni tel quel, sans garantie ; vérifiez toujours le réglage de "
                           "votre parabole sur place."));
    m_splashTicks = 1;
    QTimer* timer = m_splash.timers.value(QStringLiteral("Timer1"));
    connect(timer, &QTimer::timeout, this, &PlainProgram::splashTick);
    timer->start();
}

void PlainProgram::splashTick()
{
    static_cast<QProgressBar*>(m_splash["ProgressBar1"])->setValue(m_splashTicks);
    if (++m_splashTicks == LastTick + 1) {
        loadMain();
        unload(m_splash);
    }
}

void PlainProgram::unload(Window& window)
{
    if (window.top) {
        for (QTimer* timer : std::as_const(window.timers))
            timer->stop();
        window.top->hide();
        window.top->deleteLater();
    }
    window = Window{};
}

void PlainProgram::openDatabase()
{
    closeDatabase();
    const QByteArray uri = QUrl::fromLocalFile(m_databasePath).toEncoded() + "?immutable=1";
    sqlite3_open_v2(uri.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
}

void PlainProgram::closeDatabase()
{
    sqlite3_close(m_db);
    m_db = nullptr;
}

void PlainProgram::loadMain()
{
    m_main = build(form1Design(), m_heightScale);
    QFrame* top = m_main.top;
    top->resize(px(Form1DesignWidthTwips / 100 * m_widthScale), px(Form1DesignHeightTwips / 100 * m_heightScale));
    top->setWindowFlag(Qt::WindowStaysOnTopHint);
    centre(top);
    top->show();

    openDatabase();
    auto* satellites = static_cast<QComboBox*>(m_main["Combo1"]);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT satel, Longi FROM Sat", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString position = columnText(stmt, 1);
        satellites->addItem(columnText(stmt, 0).trimmed() + QStringLiteral(" :    ") + position, position);
    }
    sqlite3_finalize(stmt);
    satellites->setCurrentIndex(-1);

    for (const char* name : {"Combo3", "Command1", "List2", "Label21"})
        m_main[name]->hide();
    for (const char* name : {"Text2", "Text3", "Text4"})
        setText(m_main[name], QString());
    setText(m_main["Label4"], QStringLiteral("Choisissez votre Ville"));
    setColour(m_main["Label4"], QPalette::WindowText, design::DarkRed);
    QStringList departments;
    for (int n = 1; n <= 95; ++n)
        departments << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    auto* departmentBox = static_cast<QComboBox*>(m_main["Combo3"]);
    departmentBox->addItems(departments);
    departmentBox->setCurrentIndex(-1);
    for (const char* name : {"Shape1",  "Shape2",  "Shape4",  "Shape5",  "Shape6",  "Label16", "Label1",  "Label2",
                             "Label3",  "Label12", "Label13", "Label14", "Label15", "Label19", "Option4", "Option5",
                             "Option6", "Option7", "Option8", "Option9", "Combo1",  "Text2",   "Text3",   "Text4"})
        m_main[name]->hide();
    m_cityChosen = false;
    setText(m_main["Label21"], QStringLiteral(" Choix du Departement"));
    m_main["Label21"]->show();
    departmentBox->show();

    connect(departmentBox, &QComboBox::activated, this, &PlainProgram::departmentChosen);
    connect(static_cast<QListWidget*>(m_main["List2"]), &QListWidget::itemClicked, this, &PlainProgram::cityChosen);
    connect(satellites, &QComboBox::activated, this, &PlainProgram::satelliteChosen);
    connect(static_cast<QPushButton*>(m_main["Command1"]), &QPushButton::clicked, this, &PlainProgram::valider);
    connect(m_main.timers.value(QStringLiteral("Timer1")), &QTimer::timeout, this, &PlainProgram::captureTick);
    top->activateWindow();
}

void PlainProgram::departmentChosen()
{
    m_main.timers.value(QStringLiteral("Timer1"))->start();
    const QString department = static_cast<QComboBox*>(m_main["Combo3"])->currentText().trimmed();
    QStringList rows;
    QList<qint64> keys;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT rowid, Ville, Code FROM Champ WHERE Num = ?1 ORDER BY rowid", -1, &stmt, nullptr);
    const QByteArray number = department.toUtf8();
    sqlite3_bind_text(stmt, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        keys << sqlite3_column_int64(stmt, 0);
        rows << columnText(stmt, 1).trimmed() + QString(10, QLatin1Char(' ')) + columnText(stmt, 2);
    }
    sqlite3_finalize(stmt);
    auto* list = static_cast<QListWidget*>(m_main["List2"]);
    list->clear();
    list->addItems(rows);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setData(Qt::UserRole, keys[i]);
    list->show();
}

void PlainProgram::cityChosen()
{
    const qint64 key = static_cast<QListWidget*>(m_main["List2"])->currentItem()->data(Qt::UserRole).toLongLong();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT Ville, Code, Latitu, Longi FROM Champ WHERE rowid = ?1", -1, &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, key);
    if (sqlite3_step(stmt) != SQLITE_ROW) {
        sqlite3_finalize(stmt);
        return;
    }
    const QString name = columnText(stmt, 0).trimmed();
    const QString code = columnText(stmt, 1);
    const double latitude = sqlite3_column_double(stmt, 2);
    const double longitude = sqlite3_column_double(stmt, 3);
    sqlite3_finalize(stmt);

    setColour(m_main["Label4"], QPalette::WindowText, design::ButtonText);
    setText(m_main["Label4"], name + QStringLiteral("   ") + code);
    setText(m_main["Text2"], twoDecimals(latitude));
    setText(m_main["Text3"], twoDecimals(longitude));
    for (const char* hidden : {"List2", "Shape7", "Combo3", "Label21"})
        m_main[hidden]->hide();
    for (const char* shown :
         {"Shape1",  "Shape2",  "Shape3",  "Shape4",  "Shape5",  "Shape6",  "Label16", "Label1",  "Label2",
          "Label3",  "Label11", "Label12", "Label13", "Label19", "Label14", "Label15", "Option4", "Option5",
          "Option6", "Option7", "Option8", "Option9", "Combo1",  "Text2",   "Text3",   "Text4"})
        m_main[shown]->show();
    m_cityChosen = true;
    setButtonColour(m_main[longitude >= 0 ? "Option7" : "Option6"], design::ButtonFace);
    setButtonColour(m_main[longitude >= 0 ? "Option6" : "Option7"], design::Red);
    setButtonColour(m_main["Option5"], design::ButtonFace);
    setButtonColour(m_main["Option4"], design::Red);
}

void PlainProgram::satelliteChosen()
{
    const auto* satellites = static_cast<QComboBox*>(m_main["Combo1"]);
    if (satellites->currentIndex() < 0)
        return;
    m_main["Command1"]->show();
    const QString position = satellites->currentData().toString();
    setText(m_main["Text4"], position);
    const bool west = position.startsWith(QLatin1Char('-'));
    setButtonColour(m_main[west ? "Option9" : "Option8"], design::ButtonFace);
    setButtonColour(m_main[west ? "Option8" : "Option9"], design::Red);
}

void PlainProgram::captureTick()
{
    if (m_cityChosen) {
        m_inputs.latitudeDeg = std::nearbyint(text(m_main["Text2"]).toDouble() * 100) / 100;
        m_inputs.longitudeDeg = std::nearbyint(text(m_main["Text3"]).toDouble() * 100) / 100;
    }
    m_inputs.satelliteDeg = text(m_main["Text4"]).toDouble();
}

void PlainProgram::valider()
{
    captureTick();
    m_result = build(form2Design(), m_heightScale);
    QFrame* top = m_result.top;
    top->resize(px(Form2DesignWidthTwips / 100 * m_widthScale), px(Form2DesignHeightTwips / 100 * m_heightScale));
    top->setWindowFlag(Qt::WindowStaysOnTopHint);
    centre(top);
    top->show();
    setText(m_result["Text4"], QString::number(m_inputs.latitudeDeg, 'g', 15));
    setText(m_result["Text5"], QString::number(m_inputs.longitudeDeg, 'g', 15));
    setText(m_result["Text6"], text(m_main["Text4"]));
    const double latitudeDeg = m_inputs.latitudeDeg;
    const double longitudeDeg = m_inputs.longitudeDeg;
    const double satelliteDeg = m_inputs.satelliteDeg;
    if (!m_magneticModel)
        m_magneticModel = std::make_unique<GeographicLib::MagneticModel>(
            "wmm2025", (QCoreApplication::applicationDirPath() + QStringLiteral("/magnetic")).toStdString());
    const QDate today = QDate::currentDate();
    double eastNt = 0, northNt = 0, upNt = 0;
    (*m_magneticModel)(today.year() + (today.dayOfYear() - 1) / double(today.daysInYear()), latitudeDeg, longitudeDeg,
                       0, eastNt, northNt, upNt);
    const double declinationDeg = std::atan2(eastNt, northNt) * 180 / M_PI;
    const DishPointing details = computeDishPointing(m_inputs, MagneticNorth::compass(declinationDeg));
    setText(m_result["Text7"], details.distanceText);
    setText(m_result["Text2"], details.azimuthText);
    m_result["Text2"]->setToolTip(
        QStringLiteral("Azimut géographique (par rapport au nord vrai) : %1 degrés\n"
                       "Déclinaison magnétique le %2 : %3 degrés (modèle WMM2025)\n%4")
            .arg(numberToText(roundTo2Decimals(details.geographicAzimuthDeg)),
                 today.toString(QStringLiteral("dd/MM/yyyy")), numberToText(roundTo2Decimals(declinationDeg)),
                 sunSentenceAt(latitudeDeg, longitudeDeg, details.geographicAzimuthDeg, today)));
    setText(m_result["Text3"], details.elevationText);
    m_result["Text3"]->setToolTip(lnbSkewSentence(lnbSkewDeg(latitudeDeg, longitudeDeg, satelliteDeg)));
    connect(static_cast<QPushButton*>(m_result["Command1"]), &QPushButton::clicked, this, &PlainProgram::retour);
    top->activateWindow();
    unload(m_main);
}

void PlainProgram::retour()
{
    loadMain();
    unload(m_result);
}

QWidget* PlainProgram::window(FlowWindow which) const
{
    switch (which) {
    case FlowWindow::Backdrop:
        return m_backdrop.top;
    case FlowWindow::Splash:
        return m_splash.top;
    case FlowWindow::Main:
        return m_main.top;
    case FlowWindow::Result:
        return m_result.top;
    }
    return nullptr;
}

QWidget* PlainProgram::widget(FlowWindow which, const char* name) const
{
    const Window* w = which == FlowWindow::Backdrop ? &m_backdrop
                      : which == FlowWindow::Splash ? &m_splash
                      : which == FlowWindow::Main   ? &m_main
                                                    : &m_result;
    return w->top ? (*w)[name] : nullptr;
}

QTimer* PlainProgram::splashTimer() const
{
    return m_splash.timers.value(QStringLiteral("Timer1"));
}

int PlainProgram::splashTicksShown() const
{
    const auto* bar = static_cast<const QProgressBar*>(m_splash["ProgressBar1"]);
    return bar ? bar->value() : 0;
}
