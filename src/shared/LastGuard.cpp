#include "LastGuard.h"

#include "PrintableText.h"
#include "VistarelError.h"

#include <exception>
#include <new>

namespace {

void writeLine(std::FILE* stream, const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stream);
    std::fflush(stream);
}

} // namespace

int runWithLastGuard(const QString& programName, const std::function<int()>& body, std::FILE* err, int unexpectedStatus)
{
    const QString prefix = QStringLiteral("%1 : erreur inattendue, le programme s'arrête").arg(programName);
    try {
        return body();
    } catch (const VistarelError& e) {
        writeLine(err, QStringLiteral("%1 : %2").arg(prefix, printableText(e.message())));
    } catch (const std::bad_alloc&) {
        writeLine(err, QStringLiteral("%1 : mémoire insuffisante.").arg(prefix));
    } catch (const std::exception& e) {
        writeLine(err, QStringLiteral("%1 (%2).").arg(prefix, printableText(QString::fromUtf8(e.what()))));
    } catch (...) {
        writeLine(err, prefix + QLatin1Char('.'));
    }
    return unexpectedStatus;
}
