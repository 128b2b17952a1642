#pragma once

// What a pointing sheet shows: the place and the satellite by name, the
// report of that day, and every satellite of the database seen from there.

#include "PointingReport.h"

#include <QString>

#include <optional>
#include <vector>

struct SatelliteRow;

struct SheetSubject {
    QString place;     // "Brest (29200)", or "coordonnées saisies"
    QString satellite; // "Eutelsat 5 West B — Fransat, 5° Ouest", or "satellite à 19,2° Est"
    QString town;      // "Brest", for the file's name; empty for typed coordinates
    // The satellite's position as the user typed it (" 7"), which the result
    // window recalls as it stands.
    QString positionTyped;

    // "Brest (29200) — Eutelsat 5 West B — Fransat, 5° Ouest"
    QString text() const;
};

struct SheetContent {
    SheetSubject subject;
    PointingReport report;                // with its inputs
    std::vector<SkySatellite> satellites; // the table's rows, in the database's order
    std::vector<SatelliteSight> sights;   // one for each of them
    std::optional<std::size_t> chosen;    // the report's satellite among them
};

// The sheet of a report already computed: the table of the satellites given,
// each seen from the report's place on its day, and the report's satellite
// found among them (by its position).
SheetContent makeSheetContent(const SheetSubject& subject, PointingReport report, std::vector<SkySatellite> satellites);

// The database's satellites as the sheet's table lists them, in their order.
std::vector<SkySatellite> skySatellites(const std::vector<SatelliteRow>& rows);

// The name proposed for the sheet's PDF file: "Vistarel-Brest-5W-2026-12-19.pdf",
// the town's name in ASCII letters, digits and hyphens; the coordinates
// ("Vistarel-48.85N-2.35E-19.2E-2026-12-19.pdf") when they were typed.
QString proposedPdfName(const SheetContent& content);
