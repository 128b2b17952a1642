/*
 * Real services for Program: each virtual method passes its call to Qt or to the program's date
 * and magnetic-model helpers.
 */
#include "ProgramServices.h"

#include "MagneticDeclination.h"
#include "SunInAxis.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

void ProgramServices::exit(int status)
{
    // Returns at once; the event loop ends with this status only when control gets back to it.
    QCoreApplication::exit(status);
}

void ProgramServices::tell(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vistarel"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText); // names and typed text are shown, never interpreted
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Runs a local event loop until Ok is pressed, so the caller resumes after the message.
    box.exec();
}

bool ProgramServices::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QDate ProgramServices::today()
{
    return todayInFrance();
}

QString ProgramServices::magneticModelFolder()
{
    return WorldMagneticModel::defaultFolder();
}
