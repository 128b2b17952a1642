#include "HelpPages.h"

#include "ProgramFiles.h"

QUrl helpUrl()
{
    return QUrl::fromLocalFile(locateProgramFile(QStringLiteral("help/vistarel.html")));
}

QUrl helpUrl(const QString& section)
{
    QUrl page = helpUrl();
    page.setFragment(section);
    return page;
}

QUrl makerUrl()
{
    const QString setting = QStringLiteral(VISTAREL_MAKER_URL);
    return setting.isEmpty() ? helpUrl(QStringLiteral("nembra")) : QUrl(setting);
}
