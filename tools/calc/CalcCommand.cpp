/*
 * Implements the vistarel-calc command line: it turns the arguments into the inputs of a
 * dish-pointing report and writes the report as text lines, as a tab-separated table of every
 * satellite (--tous), or as a PDF sheet (--fiche). runCalcCommand runs a fixed sequence: help or
 * version, option parsing, offset and obstacle checks, cross-checks of the argument counts, then a
 * database lookup of the names, reading of the typed numbers, and the computation. Each step
 * either fills the shared Parsed, SheetExtras or Resolved values or writes a message on err and
 * returns the CalcExit that ends the run. finishOutput is called afterwards to turn a late write
 * failure on standard output into an exit of its own.
 */
#include "CalcCommand.h"

#include "CitiesDb.h"
#include "DishPointing.h"
#include "MagneticDeclination.h"
#include "NumberText.h"
#include "PlaceSearch.h"
#include "PointingReport.h"
#include "PrintableText.h"
#include "ProgramFiles.h"
#include "ReportWords.h"
#include "SheetContent.h"
#include "SheetPage.h"
#include "Version.h"
#include "VistarelError.h"

#include <QDir>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>

namespace {

// The order of the three positional inputs; namedDeg and readInputs index by it, so slots 0 and 1
// are latitude and longitude and slot 2 is the satellite position.
constexpr std::array<PointingInput, 3> Arguments{PointingInput::Latitude, PointingInput::Longitude,
                                                 PointingInput::SatellitePosition};

// Options that take a value, given as "--option VALUE" or "--option=VALUE"; parseArguments matches
// them exactly, so "--villes" is an unknown option and not --ville.
const QString DateOption = QStringLiteral("--date");
const QString PlaceOption = QStringLiteral("--ville");
const QString SatelliteOption = QStringLiteral("--satellite");
const QString ObstacleOption = QStringLiteral("--obstacle");
const QString OffsetOption = QStringLiteral("--offset");
const QString SheetOption = QStringLiteral("--fiche");
// "--fiche -": the sheet on standard output.
const QString StandardOutputName = QStringLiteral("-");

// Flags with no value; each sets a bool in Parsed, and giving one twice is not refused.
const QString EverySatelliteOption = QStringLiteral("--tous");
// Candidates listed when a name finds several places or satellites.
constexpr std::size_t MaxCandidates = 20;
// Without this flag, a missing magnetic model makes the run end with CalcExit::ModelMissing; with
// it, the run still ends Ok.
const QString FixedCorrectionOption = QStringLiteral("--correction-fixe");
// Read by QDate::fromString in parseArguments; a text that does not fit this pattern or is not a
// real day yields an invalid date and is refused there.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// Why a write failed, as the user understands it.
QString writeFailure(int error)
{
    // Maps the errno left by a failed fwrite, fflush or QTextStream write to a French reason;
    // callers set errno to 0 just before writing, so a 0 here means no call in the attempt set it,
    // and any code not listed is shown as its number.
    switch (error) {
    case ENOSPC:
        return QStringLiteral("plus de place sur le disque");
    case EPIPE:
        return QStringLiteral("le programme qui les lisait s'est arrêté");
    case EBADF:
    case EINVAL:
        return QStringLiteral("la sortie standard est fermée ou n'accepte pas l'écriture");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie");
    case 0: // an earlier write failed; the stream kept its error, not its cause
        return QStringLiteral("erreur d'écriture");
    default:
        return QStringLiteral("erreur système n° %1").arg(error);
    }
}

// The --help text, written to out by printHelpOrVersion; it documents the options parseArguments
// accepts and the numbered exit codes the CalcExit results stand for.
QString usage()
{
    return QStringLiteral(
        "Utilisation : vistarel-calc [--date AAAA-MM-JJ] [--correction-fixe] LATITUDE LONGITUDE SATELLITE\n"
        "              vistarel-calc [options] --ville LIEU SATELLITE\n"
        "              vistarel-calc [options] LATITUDE LONGITUDE --satellite NOM\n"
        "              vistarel-calc [options] --ville LIEU --satellite NOM\n"
        "              vistarel-calc [--date AAAA-MM-JJ] [--correction-fixe] --tous LATITUDE LONGITUDE\n"
        "              vistarel-calc [--date AAAA-MM-JJ] [--correction-fixe] --tous --ville LIEU\n"
        "\n"
        "Calcule l'orientation d'une parabole vers un satellite géostationnaire :\n"
        "distance, élévation, azimut magnétique (le cap à lire sur une boussole ce jour-là)\n"
        "et géographique, inclinaison de la tête LNB, déclinaison magnétique du jour\n"
        "(modèle magnétique mondial WMM2025, du 1er janvier 2025 au 31 décembre 2029),\n"
        "et l'heure légale où le soleil est dans l'axe de la parabole, avec sa hauteur ; sous\n"
        "5 degrés le soleil est trop bas pour servir, et les jours utiles les plus proches sont donnés.\n"
        "\n"
        "  LATITUDE   latitude du lieu en degrés, de -90 à 90 (nord positif)\n"
        "  LONGITUDE  longitude du lieu en degrés, de -180 à 180 (est positif, ouest négatif)\n"
        "  SATELLITE  position orbitale du satellite en degrés, de -180 à 180 (est positif)\n"
        "\n"
        "Les nombres s'écrivent en degrés décimaux, avec le point (48.85, comme un GPS ou une\n"
        "carte) ou le séparateur décimal de votre langue (48,85 en français).\n"
        "\n"
        "Options :\n"
        "  --date AAAA-MM-JJ  date de la déclinaison et du soleil, de 1900 à 2100 (par défaut : la\n"
        "                     date du jour en France) ; hors de 2025 à 2029, le modèle est extrapolé\n"
        "                     et une ligne le signale\n"
        "  --ville LIEU       le lieu par son nom ou son code postal, à la place de LATITUDE et\n"
        "                     LONGITUDE : « st etienne », « Saint-Étienne », « 29200 » ; un\n"
        "                     ancien nom, un autre nom, une station ou un arrondissement mène\n"
        "                     à la commune (« tourlaville », « Portivechju », « val thorens »,\n"
        "                     « Paris 15e ») ; ou des coordonnées (« 48.8566, 2.3522 »,\n"
        "                     « N 48° 51.400 E 002° 21.050 ») ; majuscules, accents et tirets\n"
        "                     sont indifférents, « st » vaut « saint »\n"
        "  --satellite NOM    le satellite par son nom, son bouquet ou sa position, à la place de\n"
        "                     SATELLITE : « fransat », « tntsat », « hot bird », « 19.2 »,\n"
        "                     « 5 ouest » ; un nom courant (« canalsat », « sky uk ») ou une\n"
        "                     famille et un nombre (« astra 28 »)\n"
        "  --obstacle DISTANCE:HAUTEUR\n"
        "                     un obstacle dans la direction du satellite, en mètres : sa distance\n"
        "                     et la hauteur de son sommet au-dessus du centre de la parabole\n"
        "                     (10:4.5) ; ajoute la ligne « Obstacle : dégagé … » ou « masqué … »,\n"
        "                     sans changer le code de retour\n"
        "  --offset DEGRÉS    le décalage (offset) de la parabole, 0 pour une parabole à foyer\n"
        "                     centré ; ajoute ce que lit un inclinomètre posé sur sa face\n"
        "  --fiche FICHIER.pdf\n"
        "                     écrit aussi la fiche de pointage (une page A4, avec ses dessins) dans\n"
        "                     ce fichier, qu'il remplace s'il existe ; n'a pas besoin d'écran. Seul un\n"
        "                     fichier ordinaire est remplacé, en gardant son propriétaire et ses\n"
        "                     droits, jamais un dossier, un périphérique, un tube ou un fichier de\n"
        "                     Vistarel. --fiche - écrit la fiche sur la sortie standard (| lp) et\n"
        "                     les lignes des résultats sur la sortie d'erreur\n"
        "  --tous             à la place des lignes habituelles, tous les satellites vus du lieu,\n"
        "                     un par ligne sous une ligne de titres, séparés par des tabulations :\n"
        "                     position, satellite, bouquets, cap à la boussole, azimut géographique,\n"
        "                     élévation, inclinaison LNB (nombres avec le point), ciel (ok, bas\n"
        "                     sous 10 degrés, sous_horizon)\n"
        "  --correction-fixe  azimut magnétique des versions précédentes : l'azimut géographique\n"
        "                     plus une correction fixe de 0,4 degré par degré de longitude plus\n"
        "                     1,65 degré, sans rapport avec une boussole d'aujourd'hui (pour comparer)\n"
        "  --help             affiche cette aide\n"
        "  --version          affiche la version\n"
        "\n"
        "Avec --ville ou --satellite, les lignes « Lieu : » et « Satellite : » disent ce qui\n"
        "a été trouvé. Un lieu ou un satellite n'est pris que si l'on ne peut pas en vouloir\n"
        "dire un autre : c'est le seul trouvé, ou son nom officiel d'aujourd'hui a été écrit en\n"
        "entier et aucune autre commune n'est nettement plus probable (« brest » est Brest, pas\n"
        "Brestot). Une autre commune l'est si elle porte ce nom même (« Saint-Denis »), ou si,\n"
        "trouvée par des mots entiers de son nom (« Charleville » : Charleville-Mézières), par\n"
        "un ancien nom ou un lieu-dit, elle a au moins dix fois plus d'habitants. Un ancien nom,\n"
        "un lieu-dit ou un morceau de nom ne l'emporte jamais seul. Sinon, les réponses\n"
        "possibles sont listées, la plus probable d'abord (20 au plus), et le code de retour\n"
        "est 2. Un code CEDEX liste les communes de son département ; un code ou un département\n"
        "d'outre-mer est refusé : donnez alors les coordonnées.\n"
        "\n"
        "Code de retour :\n"
        "  0  les résultats sont affichés\n"
        "  1  le calcul est impossible pour ces valeurs : le satellite est à la verticale du\n"
        "     lieu (sur l'équateur, à sa longitude) ou exactement de l'autre côté de la Terre\n"
        "  2  les arguments sont incorrects, ou --ville ou --satellite ne trouve rien ou\n"
        "     trouve plusieurs réponses (elles sont alors listées)\n"
        "  3  le satellite n'est pas au-dessus de l'horizon (élévation de 0 degré ou moins) :\n"
        "     il ne peut pas être reçu depuis ce lieu\n"
        "  4  le modèle magnétique WMM2025 est absent, illisible ou endommagé : les autres\n"
        "     résultats sont affichés, mais pas l'azimut magnétique\n"
        "  5  les résultats ou la fiche n'ont pas pu être écrits (disque plein, sortie fermée,\n"
        "     dossier absent ou protégé, fichier qui n'est pas un fichier ordinaire)\n"
        "  6  erreur inattendue du programme (à signaler)\n"
        "  7  --ville, --satellite, --tous ou --fiche : la base des villes et des\n"
        "     satellites est absente, illisible ou endommagée\n");
}

// An argument in degrees, written with the user's decimal separator or with
// the period that GPS receivers and maps write in every language: in French
// "48.85" is 48,85 too (neither separator groups thousands here). A text that
// is not a number is answered with the expected writing.
double readArgumentDeg(PointingInput input, const QString& text)
{
    // The user's locale format is kept apart from the format guessed from the text, because the
    // example in the message is written the user's way whatever the text looked like.
    const NumberFormat userFormat = NumberFormat::current();
    const NumberFormat format = formatForTyped(text);
    // Only NotANumber gets this message; any other problem, and the reading itself, is left to
    // readPointingInput with the same guessed format.
    if (readNumber(text, format).problem == NumberProblem::NotANumber) {
        // The example depends on which input failed, so a bad longitude is answered with a
        // longitude-like number and a bad satellite position with a satellite-like one.
        const double exampleDeg = input == PointingInput::Latitude    ? 48.85
                                  : input == PointingInput::Longitude ? 2.35
                                                                      : 19.2;
        QString example = numberToText(exampleDeg, userFormat);
        // For a French user the example reads "48,85 ou 48.85": both writings are accepted, so
        // both are shown; a period locale shows only one.
        if (userFormat.decimalSeparator != QLatin1Char('.'))
            example += QStringLiteral(" ou ") + QString::number(exampleDeg);
        throw VistarelError(
            QStringLiteral("La %1 « %2 » n'est pas un nombre : écrivez-la en degrés décimaux, par exemple %3.")
                .arg(pointingInputName(input), printableText(text), example));
    }
    return readPointingInput(input, text, format);
}

// The command line split up by parseArguments; each optional holds the raw text of its option and
// stays empty when the option is absent, which later steps use to know which names to look up.
struct Parsed {
    QStringList numbers; // the positional arguments
    // Starts as the day given by the environment and is replaced by --date; a second --date is not
    // refused, and the last one stands.
    QDate date;
    bool fixedCorrection = false;
    bool everySatellite = false;      // --tous
    std::optional<QString> place;     // --ville
    std::optional<QString> satellite; // --satellite
    std::optional<QString> obstacle;  // --obstacle
    std::optional<QString> offset;    // --offset
    std::optional<QString> sheetPath; // --fiche
};

// Splits the options from the numbers; nullopt after writing a message on err.
std::optional<Parsed> parseArguments(const QStringList& arguments, QDate today, QTextStream& err)
{
    // Arguments are read left to right in a single pass: flags, then valued options, then anything
    // not starting with "--" as a positional number, so "-4.48" or the "-" of "--fiche -" are
    // values and never options.
    Parsed parsed;
    parsed.date = today;
    // The options that take a value, "--option VALUE" or "--option=VALUE",
    // with what the value is called in a message.
    const struct {
        const QString& option;
        const char* missing;
        std::optional<QString>* value;
    } valued[] = {
        {DateOption, "la date après --date (AAAA-MM-JJ)", nullptr},
        {PlaceOption, "le lieu après --ville (un nom ou un code postal)", &parsed.place},
        {SatelliteOption, "le satellite après --satellite (un nom, un bouquet ou une position)", &parsed.satellite},
        {ObstacleOption, "l'obstacle après --obstacle (DISTANCE:HAUTEUR en mètres)", &parsed.obstacle},
        {OffsetOption, "le décalage après --offset (en degrés)", &parsed.offset},
        {SheetOption, "le fichier après --fiche (FICHIER.pdf)", &parsed.sheetPath},
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == FixedCorrectionOption || argument == EverySatelliteOption) {
            (argument == FixedCorrectionOption ? parsed.fixedCorrection : parsed.everySatellite) = true;
            continue;
        }
        bool known = false;
        // The table is walked for each argument; a non-matching entry continues to the next, and a
        // match ends the walk with a break or a return, so known is true only after a match.
        for (const auto& option : valued) {
            QString value;
            if (argument == option.option) {
                // "--ville --satellite fransat": the option's value is missing,
                // not a town named "--satellite".
                if (i + 1 == arguments.size() || arguments.at(i + 1).startsWith(QStringLiteral("--"))) {
                    err << QStringLiteral("Il manque %1.\n").arg(QString::fromUtf8(option.missing));
                    return std::nullopt;
                }
                // The pre-increment consumes the value so the outer loop does not read it again as
                // a positional number.
                value = arguments.at(++i);
            } else if (argument.startsWith(option.option + QLatin1Char('='))) {
                value = argument.mid(option.option.size() + 1);
            } else {
                continue;
            }
            known = true;
            if (option.value) {
                // A repeated --ville, --satellite, --obstacle, --offset or --fiche is refused
                // rather than letting one value silently win.
                if (option.value->has_value()) { // which of the two?
                    err << QStringLiteral("L'option %1 est donnée deux fois (vistarel-calc --help pour l'aide).\n")
                               .arg(option.option);
                    return std::nullopt;
                }
                *option.value = value;
                break;
            }
            // Reached only for --date, the sole entry whose value pointer is null.
            parsed.date = QDate::fromString(value, DateFormat);
            if (!parsed.date.isValid()) {
                err << QStringLiteral("La date « %1 » n'est pas une date AAAA-MM-JJ (2026-12-12 par exemple).\n")
                           .arg(printableText(value));
                return std::nullopt;
            }
            try {
                // checkReportDate throws with a ready message for a date outside the range the
                // report accepts; the message goes to err unchanged.
                checkReportDate(parsed.date);
            } catch (const VistarelError& e) {
                err << e.message() << '\n';
                return std::nullopt;
            }
            break;
        }
        if (known)
            continue;
        // Any other "--" word, including a misspelt flag, ends the run here instead of being taken
        // as a number.
        if (argument.startsWith(QStringLiteral("--"))) {
            err << QStringLiteral("Option inconnue : « %1 » (vistarel-calc --help pour l'aide).\n")
                       .arg(printableText(argument));
            return std::nullopt;
        }
        parsed.numbers << argument;
    }
    return parsed;
}

// The dish's offset and the obstacle of --offset and --obstacle, read and checked.
struct SheetExtras {
    // Empty when the option is absent; checkSheetExtras receives both, so a check can depend on
    // whether either one was given.
    std::optional<double> offsetDeg;
    std::optional<Obstacle> obstacle;
};

// nullopt after writing a message on err.
std::optional<SheetExtras> readSheetExtras(const Parsed& parsed, QTextStream& err)
{
    SheetExtras extras;
    if (parsed.offset) {
        // readTypedNumber gives nullopt for text that is not a number; a number out of range is
        // left to checkSheetExtras below.
        extras.offsetDeg = readTypedNumber(*parsed.offset);
        if (!extras.offsetDeg) {
            err << QStringLiteral("Le décalage « %1 » n'est pas un nombre de degrés : 0 pour une parabole à foyer "
                                  "centré, souvent de 20 à 28 pour une parabole à décalage (offset).\n")
                       .arg(printableText(*parsed.offset));
            return std::nullopt;
        }
    }
    if (parsed.obstacle) {
        // "10:4.5" gives the two parts 10 and 4.5; "10" or "10:4:5" split into one or three parts
        // and get no numbers, and so the same message as a non-number.
        const QStringList parts = parsed.obstacle->split(QLatin1Char(':'));
        const std::optional<double> distance = parts.size() == 2 ? readTypedNumber(parts[0]) : std::nullopt;
        const std::optional<double> height = parts.size() == 2 ? readTypedNumber(parts[1]) : std::nullopt;
        if (!distance || !height) {
            err << QStringLiteral("L'obstacle « %1 » s'écrit DISTANCE:HAUTEUR en mètres, par exemple 10:4.5 pour un "
                                  "arbre à 10 m dont la cime est 4,5 m plus haut que le centre de la parabole.\n")
                       .arg(printableText(*parsed.obstacle));
            return std::nullopt;
        }
        extras.obstacle = Obstacle{*distance, *height};
    }
    try {
        // Runs even when neither option was given, with both empty, and turns its error into a
        // message on err.
        checkSheetExtras(extras.offsetDeg, extras.obstacle);
    } catch (const VistarelError& e) {
        err << e.message() << '\n';
        return std::nullopt;
    }
    return extras;
}

// The line that closes a list of candidates cut at MaxCandidates: how many
// were left out ("… et 1 autre", "… et 423 autres"); empty when none was.
QString candidatesLeftOut(std::size_t found)
{
    // With 20 or fewer found, every candidate was listed and nothing is added; with 21, left is 1
    // and the singular "autre" is used.
    if (found <= MaxCandidates)
        return {};
    const std::size_t left = found - MaxCandidates;
    return QStringLiteral("  … et %1 %2\n")
        .arg(left)
        .arg(left == 1 ? QStringLiteral("autre") : QStringLiteral("autres"));
}

// A place or a satellite named on the command line, or why there is none.
template <typename Found> struct Named {
    // found is set only with CalcExit::Ok; when it is empty, exit is the code the run must end
    // with.
    std::optional<Found> found;
    CalcExit exit = CalcExit::Ok;
};

// The place of --ville: coordinates, or the place taken without asking (the
// rule of findPlace); else the candidates on err, the likeliest first.
Named<FoundCity> namedPlace(const CitiesDb& db, const QString& typed, QTextStream& err, SheetSubject* subject)
{
    const PlaceIndex& index = db.placeIndex();
    // MaxCandidates limits the candidates findPlace returns, while answer.total keeps the full
    // count used in the heading and in the left-out line.
    const PlaceAnswer answer = findPlace(index, typed, MaxCandidates);
    switch (answer.outcome) {
    case PlaceAnswer::Outcome::Coordinates:
        if (!answer.note.isEmpty())
            err << answer.note << '\n';
        // Typed coordinates have no commune: both names are empty and the subject is not touched,
        // so the sheet keeps the default subject of Resolved.
        return {FoundCity{QString(), QString(), answer.point.latitudeDeg, answer.point.longitudeDeg}, CalcExit::Ok};
    case PlaceAnswer::Outcome::NotFound:
    case PlaceAnswer::Outcome::OutsideFrance:
        // Both outcomes come with their own explanation in answer.note; it is the only text
        // written.
        err << printableText(answer.note) << '\n';
        return {std::nullopt, CalcExit::BadArguments};
    case PlaceAnswer::Outcome::Asked:
        if (!answer.note.isEmpty())
            err << printableText(answer.note) << '\n';
        else
            err << QStringLiteral("« %1 » désigne %2 communes ; précisez le nom ou donnez le code postal :\n")
                       .arg(printableText(typed))
                       .arg(answer.total);
        // A match found by a former name or a locality shows that name, an arrow and the commune,
        // so the user sees why it was listed.
        for (const PlaceMatch& match : answer.candidates)
            err << QStringLiteral("  %1, département %2\n")
                       .arg(printableText(match.kind == NameKind::Former || match.kind == NameKind::Locality
                                              ? index.otherName(match.name) + QStringLiteral(" → ") +
                                                    index.nameWithCode(match)
                                              : index.nameWithCode(match)),
                            index.commune(match.commune).department());
        err << candidatesLeftOut(answer.total);
        return {std::nullopt, CalcExit::BadArguments};
    case PlaceAnswer::Outcome::Taken:
        break;
    }
    // Taken means findPlace chose one commune, the first candidate; its full record is then read
    // again from the database by its key.
    const PlaceMatch& chosen = answer.candidates.front();
    std::optional<FoundCity> city = db.findCity(index.commune(chosen.commune).key);
    // A commune in the index but not found by key is reported as a database failure (exit 7), not
    // as bad arguments.
    if (!city) { // listed a moment ago: the file changed under us
        err << QStringLiteral("La commune « %1 » a disparu de la base de données.\n")
                   .arg(index.commune(chosen.commune).nameText());
        return {std::nullopt, CalcExit::DatabaseFailed};
    }
    // Only a taken commune fills the sheet's place and town; the other outcomes above return
    // before this.
    subject->place = index.nameWithCode(chosen);
    subject->town = city->name;
    return {std::move(city), CalcExit::Ok};
}

// The satellite of --satellite, by the same rule.
Named<SatelliteRow> namedSatellite(const CitiesDb& db, const QString& typed, QTextStream& err, SheetSubject* subject)
{
    // A message from contradictorySide refuses the text before any search is made.
    if (const std::optional<QString> contradiction = contradictorySide(typed)) {
        err << *contradiction << '\n';
        return {std::nullopt, CalcExit::BadArguments};
    }
    // The list is kept by value because each SatelliteMatch refers to a satellite by its index in
    // it.
    const std::vector<SatelliteRow> satellites = db.satellites();
    const std::vector<SatelliteMatch> found = findSatellites(satellites, db.satelliteAliases(), typed);
    if (found.empty()) {
        err << QStringLiteral("Aucun satellite ne correspond à « %1 » : écrivez son nom, son bouquet (« fransat », "
                              "« tntsat ») ou sa position (« 19.2 », « 5 ouest »).\n")
                   .arg(printableText(typed));
        return {std::nullopt, CalcExit::BadArguments};
    }
    // Several matches are listed unless satelliteTakenWithoutAsking accepts the first one;
    // found.size() is the full count, and at most MaxCandidates are printed.
    if (!satelliteTakenWithoutAsking(found)) {
        err << QStringLiteral("« %1 » désigne %2 satellites ; précisez le nom ou la position :\n")
                   .arg(printableText(typed))
                   .arg(found.size());
        for (std::size_t i = 0; i < std::min(found.size(), MaxCandidates); ++i)
            err << QStringLiteral("  %1 (%2)\n")
                       .arg(printableText(satellites[found[i].index].name),
                            satellitePositionForPerson(satellites[found[i].index].positionDeg));
        err << candidatesLeftOut(found.size());
        return {std::nullopt, CalcExit::BadArguments};
    }
    const SatelliteRow& satellite = satellites[found.front().index];
    // The sheet subject reads "name, position", the position in the wording
    // satellitePositionForPerson gives.
    subject->satellite =
        QStringLiteral("%1, %2").arg(satellite.name, satellitePositionForPerson(satellite.positionDeg));
    return {satellite, CalcExit::Ok};
}

// The files --fiche may not replace: the program's own and those it was given.
QStringList keptFiles(const CalcEnvironment& environment)
{
    // The database path is added only when the environment gives one; a database found by
    // CitiesDb::locate is not on this list.
    QStringList files = programOwnFiles();
    if (!environment.databasePath.isEmpty())
        files << environment.databasePath;
    const QDir modelFolder(environment.modelFolder);
    // Every regular file in the model folder is protected, whatever its name.
    for (const QString& name : modelFolder.entryList(QDir::Files))
        files << modelFolder.filePath(name);
    return files;
}

// The PDF of "--fiche -" on standard output.
void writeSheetToOutput(const QByteArray& pdf, std::FILE* output)
{
    // errno is cleared first so writeFailure reports the cause of this write and not an older one;
    // a short fwrite or a failed fflush both count as failure.
    errno = 0;
    if (std::fwrite(pdf.constData(), 1, std::size_t(pdf.size()), output) != std::size_t(pdf.size()) ||
        std::fflush(output) != 0)
        throw VistarelError(
            QStringLiteral("La fiche n'a pas pu être écrite sur la sortie standard (%1).").arg(writeFailure(errno)));
}

// A number of --tous: the period whatever the language, for scripts.
QString scriptNumber(double x)
{
    // QString::number ignores the locale, so -5 is written "-5.00" in every language, as scripts
    // reading --tous expect.
    return QString::number(roundTo2Decimals(x), 'f', 2);
}

// --tous: one line a satellite, tab-separated, under a line naming the
// columns; the heading column empty without the magnetic model.
CalcExit printEverySatellite(const ReportInputs& inputs, MagneticModelOnce& model,
                             const std::vector<SatelliteRow>& satellites, const QString& placeLine, QTextStream& out,
                             QTextStream& err)
{
    // The declination depends only on the place and date, so it is computed once and shared by
    // every satellite line.
    const Declination declination =
        declinationAt(model, inputs.pointing.latitudeDeg, inputs.pointing.longitudeDeg, inputs.date);
    const std::vector<SkySatellite> sky = skySatellites(satellites);
    // With --correction-fixe the heading column is kept filled even without the model; only
    // without it is the column left empty.
    const bool modelMissing = declination.status == Declination::Status::ModelMissing && !inputs.fixedCorrection;
    if (!placeLine.isEmpty())
        out << QLatin1String("# ") << placeLine;
    out << QStringLiteral("position\tsatellite\tbouquets\tcap_boussole\tazimut_geographique\televation\t"
                          "inclinaison_lnb\tciel\n");
    for (const SatelliteSight& sight : satellitesFrom(inputs, declination, sky)) {
        const SatelliteRow& row = satellites[sight.index];
        // Inside the loop this name hides the vector sky above; the loop's range was taken from
        // the vector before.
        const QString sky = !sight.computed        ? QStringLiteral("incalculable")
                            : sight.belowHorizon() ? QStringLiteral("sous_horizon")
                            : sight.lowInTheSky()  ? QStringLiteral("bas")
                                                   : QStringLiteral("ok");
        QStringList fields{scriptNumber(sight.positionDeg), printableText(row.satelliteName()),
                           printableText(row.bouquets())};
        // A satellite that could not be computed gets four empty fields, so each row keeps the
        // eight columns of the heading: three names, four numbers and the sky word.
        if (sight.computed)
            fields << (modelMissing ? QString() : scriptNumber(sight.headingDeg))
                   << scriptNumber(sight.geographicAzimuthDeg) << scriptNumber(sight.elevationDeg)
                   << scriptNumber(sight.skewDeg);
        else
            fields << QString() << QString() << QString() << QString();
        out << fields.join(QLatin1Char('\t')) << QLatin1Char('\t') << sky << QLatin1Char('\n');
    }
    // The model problem is written after the whole table, and even with --correction-fixe; only
    // the exit code depends on that flag.
    if (declination.status == Declination::Status::ModelMissing) {
        err << declination.problem << '\n';
        if (!inputs.fixedCorrection)
            return CalcExit::ModelMissing;
    }
    return CalcExit::Ok;
}

// --tous and --satellite together; false after a message on err.
bool optionsGoTogether(const Parsed& parsed, QTextStream& err)
{
    // Must run before refuseArguments: with --tous, --ville and --satellite together its expected
    // count would be 2 - 2 - 1, which wraps around in std::size_t.
    if (parsed.everySatellite && parsed.satellite) {
        err << QStringLiteral("--tous liste tous les satellites : il ne prend pas --satellite "
                              "(vistarel-calc --help pour l'aide).\n");
        return false;
    }
    return true;
}

// The arguments checked against each other before the database is opened;
// nullopt when they go together, else the exit after a message on err.
std::optional<CalcExit> refuseArguments(const Parsed& parsed, bool sheetToOutput, const CalcEnvironment& environment,
                                        QTextStream& err)
{
    // environment.sheetOutput is the stream the PDF goes to; when it is null the PDF cannot be
    // written there, and the run is refused before the database is opened.
    if (sheetToOutput && !environment.sheetOutput) {
        err << QStringLiteral("--fiche - écrit la fiche PDF sur la sortie standard, qui est ici un terminal : "
                              "dirigez-la vers un fichier (> fiche.pdf) ou une commande (| lp).\n");
        return CalcExit::BadArguments;
    }
    // The numbers the names stand for, in the place of theirs; --tous wants
    // the place only.
    const std::size_t wanted = parsed.everySatellite ? 2 : Arguments.size();
    const qsizetype given = parsed.numbers.size();
    const std::size_t expected = wanted - (parsed.place ? 2 : 0) - (parsed.satellite ? 1 : 0);
    // For "--ville Brest 19.2 13" given is 2 and expected 1, so numbers.at(1), the "13", is named
    // as the extra argument, with a hint chosen by which names were used.
    if (given > qsizetype(expected)) {
        err << QStringLiteral("Argument en trop : « %1 ». %2 (vistarel-calc --help pour l'aide).\n")
                   .arg(printableText(parsed.numbers.at(qsizetype(expected))),
                        parsed.everySatellite
                            ? (expected == 0 ? QStringLiteral("--ville remplace la latitude et la longitude de --tous")
                                             : QStringLiteral("--tous ne prend que la latitude et la longitude"))
                        : expected == 0 ? QStringLiteral("--ville et --satellite remplacent les trois nombres")
                        : expected == 1 ? QStringLiteral("Seule la position du satellite suit --ville")
                        : expected == 2 ? QStringLiteral("Seules la latitude et la longitude vont avec --satellite")
                                        : QStringLiteral("Trois nombres sont attendus"));
        return CalcExit::BadArguments;
    }
    // What is missing is said before the database is opened: the names
    // could not stand for it.
    if ((parsed.place || parsed.satellite || parsed.everySatellite) && given < qsizetype(expected)) {
        // The missing input comes after those the place replaced and those typed: "--satellite X
        // 48.85" gives 0 + 1, so Arguments[1], the longitude, is named.
        const std::size_t missing = (parsed.place ? 2 : 0) + std::size_t(given);
        err << QStringLiteral("Il manque la %1 (vistarel-calc --help pour l'aide).\n")
                   .arg(pointingInputName(Arguments[missing]));
        return CalcExit::BadArguments;
    }
    for (const auto& [named, option] :
         {std::pair{&parsed.place, &PlaceOption}, std::pair{&parsed.satellite, &SatelliteOption}}) {
        // Catches "--ville=" or a value of spaces, which parseArguments accepted as present.
        if (*named && named->value().trimmed().isEmpty()) {
            err << QStringLiteral("Il manque %1 après %2 : la valeur est vide.\n")
                       .arg(named == &parsed.place ? QStringLiteral("le lieu") : QStringLiteral("le satellite"),
                            *option);
            return CalcExit::BadArguments;
        }
    }
    return std::nullopt;
}

// What the lines and the sheet are about, the names resolved to numbers.
struct Resolved {
    // Starts with a fixed label and empty fields; namedPlace and namedSatellite fill in the fields
    // for the names they find, and writeSheet fills in the satellite when none was named.
    SheetSubject subject{QStringLiteral("coordonnées saisies"), {}, {}, {}};
    // The inputs the names give, in Arguments' order; the others are typed.
    std::array<std::optional<double>, Arguments.size()> namedDeg;
    // Empty unless --satellite found a satellite; printReport prints it only then.
    QString satelliteName;                   // of --satellite
    std::vector<SatelliteRow> allSatellites; // for --tous and --fiche
    ReportInputs inputs;                     // what the report is computed from
};

// The place of --ville and the satellite of --satellite looked up in the
// database, with every satellite for --tous and --fiche; nullopt when all is
// found, else the exit after a message on err.
std::optional<CalcExit> lookUpNames(const Parsed& parsed, const CalcEnvironment& environment, QTextStream& err,
                                    Resolved& resolved)
{
    // The database is opened only when a name, --tous or --fiche needs it; a run with three typed
    // numbers alone never touches it.
    if (!parsed.place && !parsed.satellite && !parsed.everySatellite && !parsed.sheetPath)
        return std::nullopt;
    try {
        // An explicit database path wins over the located one; opening or reading errors from
        // CitiesDb come out as VistarelError and end in DatabaseFailed.
        const CitiesDb db(environment.databasePath.isEmpty() ? CitiesDb::locate() : environment.databasePath);
        if (parsed.place) {
            const Named<FoundCity> place = namedPlace(db, *parsed.place, err, &resolved.subject);
            // The exit set by namedPlace is passed on as it is, BadArguments or DatabaseFailed.
            if (!place.found)
                return place.exit;
            resolved.namedDeg[0] = place.found->latitudeDeg;
            resolved.namedDeg[1] = place.found->longitudeDeg;
        }
        if (parsed.satellite) {
            const Named<SatelliteRow> satellite = namedSatellite(db, *parsed.satellite, err, &resolved.subject);
            if (!satellite.found)
                return satellite.exit;
            resolved.namedDeg[2] = satellite.found->positionDeg;
            resolved.satelliteName = satellite.found->name;
        }
        // --fiche needs every satellite as well, for the sky drawn on the sheet.
        if (parsed.everySatellite || parsed.sheetPath)
            resolved.allSatellites = db.satellites();
    } catch (const VistarelError& e) {
        err << e.message() << '\n';
        return CalcExit::DatabaseFailed;
    }
    return std::nullopt;
}

// The inputs in degrees, as many as wanted: those the names give, the typed
// numbers read in order for the others. nullopt after a message on err.
std::optional<std::array<double, Arguments.size()>> readInputs(const Parsed& parsed, const Resolved& resolved,
                                                               std::size_t wanted, QTextStream& err)
{
    // The slots beyond wanted stay at the zero of this initialisation; with --tous the satellite
    // position is therefore 0.
    std::array<double, Arguments.size()> valuesDeg{};
    qsizetype typed = 0;
    for (std::size_t i = 0; i < wanted; ++i) {
        // Typed numbers fill only the slots no name filled, in order: with --ville and "19.2",
        // slots 0 and 1 come from the place and slot 2 reads numbers[0].
        if (resolved.namedDeg[i]) {
            valuesDeg[i] = *resolved.namedDeg[i];
            continue;
        }
        // Reached in runs refuseArguments did not check for a short count, those with no name and
        // no --tous.
        if (typed >= parsed.numbers.size()) {
            err << QStringLiteral("Il manque la %1 (vistarel-calc --help pour l'aide).\n")
                       .arg(pointingInputName(Arguments[i]));
            return std::nullopt;
        }
        try {
            // typed advances only when a number is read, so it counts the positional arguments
            // used so far.
            valuesDeg[i] = readArgumentDeg(Arguments[i], parsed.numbers.at(typed++));
        } catch (const VistarelError& e) {
            err << e.message() << '\n';
            return std::nullopt;
        }
    }
    return valuesDeg;
}

// Resolve: the names looked up in the database, the typed numbers read, and
// the report's inputs made of them; nullopt when all is found, else the exit
// after a message on err.
std::optional<CalcExit> resolve(const Parsed& parsed, const SheetExtras& extras, const CalcEnvironment& environment,
                                QTextStream& err, Resolved& resolved)
{
    // Names are looked up before the numbers are read, so a bad name is reported even when a
    // number is also wrong.
    if (const std::optional<CalcExit> failed = lookUpNames(parsed, environment, err, resolved))
        return failed;
    const std::size_t wanted = parsed.everySatellite ? 2 : Arguments.size();
    const std::optional<std::array<double, Arguments.size()>> valuesDeg = readInputs(parsed, resolved, wanted, err);
    if (!valuesDeg)
        return CalcExit::BadArguments;
    // The same hand-over as the main window's capture tick: the coordinates
    // rounded to 2 decimals, the satellite position as given.
    const auto [latitudeDeg, longitudeDeg, satelliteDeg] = *valuesDeg;
    // The order of these fields follows ReportInputs: the pointing (latitude, longitude,
    // satellite), the date, the flag, then the offset and obstacle checked by readSheetExtras.
    resolved.inputs = {{roundTo2Decimals(latitudeDeg), roundTo2Decimals(longitudeDeg), satelliteDeg},
                       parsed.date,
                       parsed.fixedCorrection,
                       extras.offsetDeg,
                       extras.obstacle};
    return std::nullopt;
}

// The report of the inputs, for a satellite above the horizon; Ok, else the
// exit after a message on err.
CalcExit computeReport(const ReportInputs& inputs, MagneticModelOnce& model, QTextStream& err, PointingReport& report)
{
    // The report is filled through the reference; the caller reads it only after Ok.
    try {
        report = makePointingReport(inputs, model);
    } catch (const VistarelError& e) {
        err << e.message() << '\n';
        return CalcExit::CalculationFailed;
    }
    // Checked after the report exists, because the message needs its elevation.
    if (report.belowHorizon()) {
        err << belowHorizonMessage(report.elevationDeg) << '\n';
        return CalcExit::BelowHorizon;
    }
    return CalcExit::Ok;
}

// "Lieu : Brest (29200)" for a place of --ville, else empty.
QString placeLine(const Parsed& parsed, const Resolved& resolved)
{
    // Empty for typed coordinates, so callers can write it unconditionally.
    return parsed.place ? QStringLiteral("Lieu : %1\n").arg(printableText(resolved.subject.place)) : QString();
}

// The report's lines, after the lines of the names found.
void printReport(const PointingReport& report, const Parsed& parsed, const Resolved& resolved, QTextStream& out)
{
    // "Satellite : Eutelsat 5 West B — Fransat (5° Ouest)"
    out << placeLine(parsed, resolved);
    // The position shown comes from the report, in the same wording as the sheet subject.
    if (parsed.satellite)
        out << QStringLiteral("Satellite : %1 (%2)\n")
                   .arg(printableText(resolved.satelliteName), satellitePositionForPerson(report.satelliteDeg));
    out << reportLines(report);
}

// The sheet of --fiche, of the report printed, to its file or to standard
// output; nullopt when written, else the exit after a message on err.
std::optional<CalcExit> writeSheet(const PointingReport& report, const Parsed& parsed, const Resolved& resolved,
                                   const CalcEnvironment& environment, QTextStream& err)
{
    // Copied so the default satellite wording does not change the shared subject.
    SheetSubject subject = resolved.subject;
    if (subject.satellite.isEmpty())
        subject.satellite = QStringLiteral("satellite à %1").arg(satellitePositionForPerson(report.satelliteDeg));
    const SheetContent content = makeSheetContent(subject, report, skySatellites(resolved.allSatellites));
    try {
        // "-" sends the PDF bytes to the environment's stream; any other path goes through
        // writeSheetPdf, which is told which files it must not replace.
        if (*parsed.sheetPath == StandardOutputName)
            writeSheetToOutput(sheetPdf(content), environment.sheetOutput);
        else
            writeSheetPdf(*parsed.sheetPath, content, keptFiles(environment));
    } catch (const VistarelError& e) {
        err << e.message() << '\n';
        return CalcExit::OutputFailed;
    }
    return std::nullopt;
}

// The run's status once the lines are written: without the magnetic model,
// its problem said, and a failure unless --correction-fixe asked for no compass.
CalcExit modelStatus(const PointingReport& report, bool fixedCorrection, QTextStream& err)
{
    // Called last, so a missing model never stops the lines or the sheet from being written; only
    // the exit code reports it.
    if (report.declination.status != Declination::Status::ModelMissing)
        return CalcExit::Ok;
    err << report.declination.problem << '\n';
    return fixedCorrection ? CalcExit::Ok : CalcExit::ModelMissing;
}

// The help or the version, when asked for.
std::optional<CalcExit> printHelpOrVersion(const QStringList& arguments, QTextStream& out)
{
    // Checked over the whole list before parsing, so "--help" anywhere, even after an option that
    // wants a value, shows the help and exits Ok.
    if (arguments.contains(QStringLiteral("--help"))) {
        out << usage();
        return CalcExit::Ok;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        const VersionRecord& v = versionRecord();
        out << QStringLiteral("vistarel-calc %1.%2.%3\n").arg(v.major).arg(v.minor).arg(v.revision);
        return CalcExit::Ok;
    }
    return std::nullopt;
}

} // namespace

// Runs the steps of the command in order and returns the first non-Ok exit; what each step checks
// relies on the steps before it, such as refuseArguments relying on optionsGoTogether.
CalcExit runCalcCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                        const CalcEnvironment& environment)
{
    if (const std::optional<CalcExit> shown = printHelpOrVersion(arguments, out))
        return *shown;
    const std::optional<Parsed> parsed = parseArguments(arguments, environment.today, err);
    if (!parsed || !optionsGoTogether(*parsed, err))
        return CalcExit::BadArguments;
    const std::optional<SheetExtras> extras = readSheetExtras(*parsed, err);
    if (!extras)
        return CalcExit::BadArguments;
    // True only for a sheet path of exactly "-"; without --fiche the optional is empty and the
    // comparison is false.
    const bool sheetToOutput = parsed->sheetPath == StandardOutputName;
    if (const std::optional<CalcExit> refused = refuseArguments(*parsed, sheetToOutput, environment, err))
        return *refused;

    Resolved resolved;
    if (const std::optional<CalcExit> failed = resolve(*parsed, *extras, environment, err, resolved))
        return *failed;
    // Built only after all arguments and names are checked; --tous and the single report both take
    // it by reference.
    MagneticModelOnce model(environment.modelFolder);
    // --tous returns its own exit and never computes the single report or writes a sheet.
    if (parsed->everySatellite)
        return printEverySatellite(resolved.inputs, model, resolved.allSatellites, placeLine(*parsed, resolved), out,
                                   err);
    PointingReport report;
    // A failed report ends the run before any result line is written.
    if (const CalcExit failed = computeReport(resolved.inputs, model, err, report); failed != CalcExit::Ok)
        return failed;
    // With "--fiche -" standard output carries the PDF alone, the lines go
    // to standard error.
    printReport(report, *parsed, resolved, sheetToOutput ? err : out);
    // The sheet is written only after the lines, and its failure, OutputFailed, takes the place of
    // a missing-model exit.
    if (parsed->sheetPath)
        if (const std::optional<CalcExit> failed = writeSheet(report, *parsed, resolved, environment, err))
            return *failed;
    return modelStatus(report, parsed->fixedCorrection, err);
}

// To be called after the output: flushes out, then the C stream, and keeps the run's status unless
// either reports an error; a failure becomes OutputFailed whatever status was passed.
CalcExit finishOutput(QTextStream& out, std::FILE* stream, QTextStream& err, CalcExit status)
{
    // Cleared first so writeFailure names the cause from these flushes; when only an error flag
    // remains from an earlier write, errno stays 0 and the generic wording is used.
    errno = 0;
    out.flush();
    const bool streamFailed = out.status() != QTextStream::Ok;
    // ferror catches a failure from an earlier write on the stream even when this flush succeeds.
    const bool fileFailed = std::fflush(stream) != 0 || std::ferror(stream);
    if (!streamFailed && !fileFailed)
        return status;
    err << QStringLiteral("vistarel-calc : les résultats n'ont pas pu être écrits sur la sortie standard (%1).\n")
               .arg(writeFailure(errno));
    // err is flushed here because this message is the last thing the run writes.
    err.flush();
    return CalcExit::OutputFailed;
}
