#pragma once

#include "Dialogs.h"

#include <QDate>
#include <QString>

class QUrl;

// What the program reaches outside its windows: the end of the process, the
// message boxes, the user's browser, the date, the magnetic model's folder,
// and the file and printer dialogs. This class does it for real; tests put a
// recording of their own in its place.
class ProgramServices : public Dialogs {
public:
    // Ends the event loop with this exit status.
    virtual void exit(int status);
    // A message to the user over parent, shown as plain text above the
    // windows kept on top.
    virtual void tell(QWidget* parent, const QString& text);
    // Opens an address in the user's browser; false when none starts.
    virtual bool openUrl(const QUrl& url);
    // Today's date in metropolitan France, of the date of the declination and the sun.
    virtual QDate today();
    // The folder of the magnetic model's files: beside the program.
    virtual QString magneticModelFolder();
};
