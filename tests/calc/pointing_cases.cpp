// Runs the pointing calculation on cases read from standard input, one a line:
//   LOCALE <tab> LATITUDE <tab> LONGITUDE <tab> SATELLITE
// and prints one line per case for the differential test:
//   ok|error <tab> the three inputs in radians and the three results <tab> the geographic
//   azimuth <tab> the bits of fixedCorrectionRad and of the fifteen working values <tab> the error message
// On a failure, the texts and bits are those the steps before the failing one
// found: an input not yet converted is printed as given, a result not yet
// found as "-", a value not yet computed as 0.
// The azimuth is measured with the fixed correction (--correction-fixe), whose arithmetic
// in single precision is the one worth comparing; a compass's north is the
// geographic azimuth minus a declination (tst_dishpointing).
#include "DishPointing.h"
#include "NumberText.h"
#include "VistarelError.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <bit>
#include <cstdint>
#include <cstdio>

namespace {

QString hexBits(float x)
{
    return QStringLiteral("%1").arg(std::bit_cast<std::uint32_t>(x), 8, 16, QLatin1Char('0'));
}

} // namespace

int main()
{
    QTextStream in(stdin);
    QTextStream out(stdout);
    QString currentLocale;
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 4) {
            out << "bad case line: " << line << '\n';
            return 2;
        }
        if (fields[0] != currentLocale) {
            currentLocale = fields[0];
            QLocale::setDefault(QLocale(currentLocale));
        }
        DishPointing m;
        QString status = QStringLiteral("ok");
        QString message;
        try {
            // The texts read as the windows read them, all before anything is computed.
            const PointingInputs inputs{readPointingInput(PointingInput::Latitude, fields[1]),
                                        readPointingInput(PointingInput::Longitude, fields[2]),
                                        readPointingInput(PointingInput::SatellitePosition, fields[3])};
            m = computeDishPointing(inputs, MagneticNorth::fixedCorrection(), NumberFormat::current(), &m);
        } catch (const VistarelError& e) {
            status = QStringLiteral("error");
            message = e.message();
        }
        const auto orGiven = [](const QString& found, const QString& given) { return found.isEmpty() ? given : found; };
        const QString none = QStringLiteral("-");
        const QString geographic = status == QLatin1String("ok") ? numberToText(m.geographicAzimuthDeg) : none;
        QStringList singles;
        for (const float x :
             {m.fixedCorrectionRad, m.stationX, m.stationY, m.stationZ, m.satelliteX, m.satelliteY, m.satelliteZ,
              m.sightX, m.sightY, m.sightZ, m.northX, m.northY, m.northZ, m.upX, m.upY, m.upZ})
            singles << hexBits(x);
        out << QStringList{status,
                           orGiven(m.latitudeRadText, fields[1]),
                           orGiven(m.longitudeRadText, fields[2]),
                           orGiven(m.satelliteRadText, fields[3]),
                           orGiven(m.distanceText, none),
                           orGiven(m.elevationText, none),
                           orGiven(m.azimuthText, none),
                           geographic,
                           singles.join(QLatin1Char(' ')),
                           message}
                   .join(QLatin1Char('\t'))
            << '\n';
    }
    return 0;
}
