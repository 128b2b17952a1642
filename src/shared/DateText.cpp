#include "DateText.h"

#include <QDate>

QString dateText(QDate date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}
