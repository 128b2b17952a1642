#pragma once

#include "Dialogs.h"

#include <QUrl>
#include <QWidget>

class HelpBrowser;
class QAction;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolBar;

// The program's help viewer: the French help file in a maximised window above
// the program's own, with back, forward, home, find and print. Links within
// the help stay in it; a link to the outside is said by linkActivated (for the
// user's browser). Only regular files of the first page's folder are read
// (HelpBrowser); a picture that cannot be shown is said under the page.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // Printing asks through the dialogs given.
    explicit HelpWindow(Dialogs& dialogs);

    // Shows the page (a local help file, with or without a fragment), maximised
    // and activated. The first page's file is the home page.
    void showPage(const QUrl& page);

    QTextBrowser* browser() const;
    // Hides the window and destroys it once the event that unloads it is over.
    void unload();

signals:
    void linkActivated(const QUrl& url); // a link out of the help, for the user's browser
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolBar* makeToolBar();
    void connectFind();
    void connectBrowser();
    void follow(const QUrl& link);
    void find(bool backwards);
    void print();

    Dialogs& m_dialogs;
    HelpBrowser* m_browser;
    QLineEdit* m_findText;
    QLabel* m_findResult;
    QLabel* m_problems; // pictures of the page that cannot be shown
    QUrl m_home;
};
