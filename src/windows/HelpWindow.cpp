#include "HelpWindow.h"

#include "HelpBrowser.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

HelpWindow::HelpWindow(Dialogs& dialogs)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_dialogs(dialogs), m_browser(new HelpBrowser(this)),
      m_findText(new QLineEdit(this)), m_findResult(new QLabel(this)), m_problems(new QLabel(this))
{
    setObjectName(QStringLiteral("Aide"));
    setWindowTitle(QStringLiteral("Vistarel — aide"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    QToolBar* tools = makeToolBar();
    connectFind();
    connectBrowser();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_browser);
    layout->addWidget(m_problems);
}

// Back, forward, home, the find field, print and close.
QToolBar* HelpWindow::makeToolBar()
{
    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each button is named for screen readers by its caption, and described
    // by what it does and its keys.
    const auto add = [&](const QString& text, const QString& spokenDescription, QStyle::StandardPixmap icon,
                         const QList<QKeySequence>& keys, auto slot) {
        QAction* action = tools->addAction(style()->standardIcon(icon), text, this, slot);
        action->setShortcuts(keys);
        const QString caption = QString(text).remove(QLatin1Char('&'));
        action->setToolTip(QStringLiteral("%1 (%2)").arg(caption, keys.front().toString(QKeySequence::NativeText)));
        if (QWidget* button = tools->widgetForAction(action)) {
            button->setAccessibleName(QString(caption).remove(QChar(u'…')));
            button->setAccessibleDescription(
                QStringLiteral("%1 (%2)").arg(spokenDescription, keys.front().toString(QKeySequence::NativeText)));
        }
        return action;
    };
    QAction* back =
        add(QStringLiteral("&Précédent"), QStringLiteral("Revient à la page de l'aide vue avant"), QStyle::SP_ArrowBack,
            QKeySequence::keyBindings(QKeySequence::Back), [this] { m_browser->backward(); });
    QAction* forward = add(
        QStringLiteral("S&uivant"), QStringLiteral("Retourne à la page de l'aide quittée par Précédent"),
        QStyle::SP_ArrowForward, QKeySequence::keyBindings(QKeySequence::Forward), [this] { m_browser->forward(); });
    // F1, which opens the help from the program's windows, leads here to its first page.
    add(QStringLiteral("&Sommaire"), QStringLiteral("Montre le début de l'aide et son sommaire"),
        QStyle::SP_DirHomeIcon, {QKeySequence(Qt::ALT | Qt::Key_Home), QKeySequence(QKeySequence::HelpContents)},
        [this] { m_browser->setSource(m_home); });
    tools->addSeparator();
    m_findText->setPlaceholderText(QStringLiteral("Rechercher dans l'aide"));
    m_findText->setClearButtonEnabled(true);
    m_findText->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    tools->addWidget(m_findText);
    add(QStringLiteral("&Rechercher"), QStringLiteral("Met le curseur dans la case de recherche"),
        QStyle::SP_FileDialogContentsView, QKeySequence::keyBindings(QKeySequence::Find), [this] {
            m_findText->setFocus(Qt::ShortcutFocusReason);
            m_findText->selectAll();
        });
    tools->addWidget(m_findResult);
    tools->addSeparator();
    add(QStringLiteral("&Imprimer…"), QStringLiteral("Imprime l'aide, ou le texte choisi"), QStyle::SP_DialogSaveButton,
        QKeySequence::keyBindings(QKeySequence::Print), [this] { print(); });
    add(QStringLiteral("&Fermer"), QStringLiteral("Ferme l'aide et revient à Vistarel"), QStyle::SP_DialogCloseButton,
        {QKeySequence(Qt::Key_Escape)}, [this] { close(); });
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    return tools;
}

void HelpWindow::connectFind()
{
    // Enter finds the next match, Shift+Enter the one before.
    connect(m_findText, &QLineEdit::returnPressed, this,
            [this] { find(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier); });
    // "Introuvable" speaks of the last search only: it goes as soon as the user
    // moves on (types or clears the field, leaves it, goes to another page).
    connect(m_findText, &QLineEdit::textChanged, m_findResult, &QLabel::clear);
    connect(m_browser, &QTextBrowser::sourceChanged, m_findResult, &QLabel::clear);
    // Focus also moves while the window is being destroyed: the connection
    // ends with the field, and touches neither this window nor a gone label.
    connect(qApp, &QApplication::focusChanged, m_findText,
            [field = m_findText, result = QPointer<QLabel>(m_findResult)](QWidget* old, QWidget*) {
                if (old == field && result)
                    result->clear();
            });
    m_findText->setAccessibleName(QStringLiteral("Rechercher dans l'aide"));
}

// Links and the pictures the page cannot show.
void HelpWindow::connectBrowser()
{
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    m_browser->setAccessibleName(QStringLiteral("Page de l'aide"));

    m_problems->setWordWrap(true);
    m_problems->setTextFormat(Qt::PlainText);
    m_problems->setContentsMargins(6, 3, 6, 3);
    m_problems->hide();
    connect(m_browser, &HelpBrowser::refusedPicturesChanged, m_problems, [this] {
        m_problems->setText(m_browser->refusedPictures().join(QLatin1Char('\n')));
        m_problems->setVisible(!m_browser->refusedPictures().isEmpty());
    });
}

QTextBrowser* HelpWindow::browser() const
{
    return m_browser;
}

void HelpWindow::showPage(const QUrl& page)
{
    if (m_home.isEmpty()) {
        m_home = page.adjusted(QUrl::RemoveFragment);
        m_browser->setFolderOf(m_home);
    }
    m_browser->setSource(page);
    // The whole screen also where no window manager maximises windows.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
    m_browser->setFocus(Qt::ActiveWindowFocusReason);
}

void HelpWindow::unload()
{
    hide();
    deleteLater();
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void HelpWindow::follow(const QUrl& link)
{
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile())
        m_browser->setSource(target);
    else
        emit linkActivated(target);
}

// From the cursor on, once round the document.
void HelpWindow::find(bool backwards)
{
    const QString text = m_findText->text();
    if (text.isEmpty())
        return;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = m_browser->find(text, flags);
    if (!found) {
        QTextCursor cursor = m_browser->textCursor();
        cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(cursor);
        found = m_browser->find(text, flags);
    }
    m_findResult->setText(found ? QString() : QStringLiteral("  Introuvable  "));
}

void HelpWindow::print()
{
    QPrinter printer;
    const auto range =
        m_browser->textCursor().hasSelection() ? Dialogs::PrintRange::SelectionOffered : Dialogs::PrintRange::Whole;
    if (m_dialogs.printer(this, QStringLiteral("Imprimer l'aide"), printer, range))
        m_browser->print(&printer);
}
