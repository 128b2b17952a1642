// vistarel-wmmcof: turns NOAA's WMM.COF text into the two files GeographicLib's
// MagneticModel reads: NAME.wmm (a description in "key value" lines) and
// NAME.wmm.cof (an 8-character identifier, then for the main field and for its
// secular variation: the degree and order as two 32-bit integers and the
// cosine then sine coefficients as little-endian doubles, order m by order m,
// degree n = m..N within each order).
//
//   vistarel-wmmcof WMM.COF OUTPUT_FOLDER NAME
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Degree = 12;                   // WMM: degrees and orders 1 to 12
constexpr int Orders = Degree + 1;           // m = 0..12
constexpr double ReferenceRadiusM = 6371200; // the model's geomagnetic reference radius
constexpr double ValidityYears = 5;          // a WMM is valid 5 years from its epoch
constexpr double MinHeightM = -1000;         // WMM2025's range of heights above the ellipsoid
constexpr double MaxHeightM = 850000;
constexpr const char* Identifier = "WMM2025A"; // 8 characters, repeated at the head of the .cof file

struct Model {
    double epoch = 0;
    std::string releaseDate; // YYYY-MM-DD
    // [n][m]: main field g, h (nT) and secular variation gDot, hDot (nT/year).
    std::array<std::array<double, Orders>, Orders> g{}, h{}, gDot{}, hDot{};
};

[[noreturn]] void fail(const std::string& message)
{
    std::cerr << "vistarel-wmmcof : " << message << '\n';
    std::exit(1);
}

// "11/13/2024" (month/day/year, as NOAA writes it) to "2024-11-13".
std::string isoDate(const std::string& usDate)
{
    int month = 0, day = 0, year = 0;
    char slash1 = 0, slash2 = 0;
    std::istringstream in(usDate);
    if (!(in >> month >> slash1 >> day >> slash2 >> year) || slash1 != '/' || slash2 != '/' || month < 1 ||
        month > 12 || day < 1 || day > 31)
        fail("date de publication illisible : " + usDate);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

Model readCof(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        fail("impossible d'ouvrir " + path);
    Model model;
    std::string line;
    std::getline(in, line);
    {
        std::istringstream header(line);
        std::string name, date;
        if (!(header >> model.epoch >> name >> date) || name != "WMM-2025")
            fail("en-tête inattendu : " + line);
        model.releaseDate = isoDate(date);
    }
    std::array<std::array<bool, Orders>, Orders> seen{};
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.rfind("9999", 0) == 0)
            break;
        std::istringstream row(line);
        int n = -1, m = -1;
        double g = 0, h = 0, gDot = 0, hDot = 0;
        if (!(row >> n >> m >> g >> h >> gDot >> hDot) || n < 1 || n > Degree || m < 0 || m > n)
            fail("ligne illisible : " + line);
        if (!std::isfinite(g) || !std::isfinite(h) || !std::isfinite(gDot) || !std::isfinite(hDot))
            fail("coefficient non fini : " + line);
        if (seen[n][m])
            fail("ligne en double : " + line);
        seen[n][m] = true;
        model.g[n][m] = g;
        model.h[n][m] = h;
        model.gDot[n][m] = gDot;
        model.hDot[n][m] = hDot;
        ++rows;
    }
    constexpr int ExpectedRows = Degree * (Degree + 3) / 2; // n = 1..12, m = 0..n
    if (rows != ExpectedRows)
        fail("nombre de lignes inattendu : " + std::to_string(rows) + " au lieu de " + std::to_string(ExpectedRows));
    return model;
}

template <typename T> void writeLittleEndian(std::ofstream& out, T value)
{
    static_assert(std::endian::native == std::endian::little, "the .cof file is written on a little-endian machine");
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void writeHarmonics(std::ofstream& out, const std::array<std::array<double, Orders>, Orders>& cosines,
                    const std::array<std::array<double, Orders>, Orders>& sines)
{
    writeLittleEndian<std::int32_t>(out, Degree);
    writeLittleEndian<std::int32_t>(out, Degree);
    for (int m = 0; m <= Degree; ++m)
        for (int n = m; n <= Degree; ++n)
            writeLittleEndian<double>(out, cosines[n][m]); // the degree 0 term stays 0
    for (int m = 1; m <= Degree; ++m)
        for (int n = m; n <= Degree; ++n)
            writeLittleEndian<double>(out, sines[n][m]);
}

void writeDescription(const std::string& path, const std::string& name, const Model& model)
{
    std::ofstream out(path);
    out.precision(17);
    out << "WMMF-1\n"
        << "# World Magnetic Model 2025 (NOAA NCEI and the British Geological Survey, public domain),\n"
        << "# written by vistarel-wmmcof from WMM2025.COF.\n"
        << "Name            " << name << '\n'
        << "Description     World Magnetic Model 2025\n"
        << "URL             https://www.ncei.noaa.gov/products/world-magnetic-model\n"
        << "Publisher       National Oceanic and Atmospheric Administration\n"
        << "ReleaseDate     " << model.releaseDate << '\n'
        << "Radius          " << ReferenceRadiusM << '\n'
        << "NumModels       1\n"
        << "Epoch           " << model.epoch << '\n'
        << "DeltaEpoch      " << ValidityYears << '\n'
        << "MinTime         " << model.epoch << '\n'
        << "MaxTime         " << model.epoch + ValidityYears << '\n'
        << "MinHeight       " << MinHeightM << '\n'
        << "MaxHeight       " << MaxHeightM << '\n'
        << "Normalization   Schmidt\n"
        << "ByteOrder       Little\n"
        << "ID              " << Identifier << '\n';
    if (!out)
        fail("impossible d'écrire " + path);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        fail("utilisation : vistarel-wmmcof WMM.COF DOSSIER NOM");
    const Model model = readCof(argv[1]);
    const std::string base = std::string(argv[2]) + "/" + argv[3] + ".wmm";
    writeDescription(base, argv[3], model);
    std::ofstream cof(base + ".cof", std::ios::binary);
    cof.write(Identifier, 8);
    // With one model, GeographicLib takes the second set as the yearly rate of the first.
    writeHarmonics(cof, model.g, model.h);
    writeHarmonics(cof, model.gDot, model.hDot);
    if (!cof)
        fail("impossible d'écrire " + base + ".cof");
    return 0;
}
