#!/usr/bin/env python3
"""Differential test of the pointing calculation.

An independent re-implementation in Python, single precision by `struct`,
is run beside the program's calculation (the pointing_cases driver) on
generated stations and satellites in a decimal-period and a decimal-comma
locale, and on every city of data/cities.csv with a handful of satellites.
Texts are compared as texts and single-precision values by their bits.

    differential.py DRIVER CITIES_CSV
"""
import csv
import math
import random
import struct
import subprocess
import sys

PI_SINGLE = 3.1415927          # stored in single precision
HALF_TURN_DEG = 180.0
EARTH_RADIUS_KM = 6378.0
GEOSTATIONARY_RADIUS_KM = 42164.16  # stored in single precision, used in double
CORRECTION_SLOPE = 0.4          # degree of correction per degree of longitude
CORRECTION_OFFSET_DEG = 1.65
FULL_TURN_DEG = 360.0
LIMITS_DEG = (90.0, 180.0, 180.0)  # latitude, longitude, satellite
SEPARATORS = {"C": ".", "fr_FR": ","}
SATELLITES_FOR_CITIES = ("19.2", "13", "7", "4.8", "3", "-0.8", "-5", "-30")
GENERATED_CASES = 6000
SEED = 20261212


class Fault(Exception):
    """A stop of the calculation: kind is 'input', 'divide', 'invalid' or 'overflow'."""

    def __init__(self, kind):
        super().__init__(kind)
        self.kind = kind


def single(x):
    """x rounded to IEEE single precision (nearest, ties to even), as a double."""
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        raise Fault("overflow")


def single_bits(x):
    return "%08x" % struct.unpack("<I", struct.pack("<f", x))[0]


def to_text(x, sep):
    """The number as the program writes it: %.15g, 'E' for the exponent, no '-0'."""
    if math.isinf(x) or math.isnan(x):
        raise Fault("invalid")
    if x == 0:
        x = 0.0
    return ("%.15g" % x).replace("e", "E").replace(".", sep)


def from_text(t, sep):
    """Reads a text in the locale's format; None when it is not a plain number."""
    s = t.strip()
    if sep == ",":
        if "." in s:
            return None
        s = s.replace(",", ".")
    elif "," in s:
        return None
    body = s.lstrip("+-")
    if not body or not (body[0].isdigit() or (body[0] == "." and body[1:2].isdigit())):
        return None
    if any(c not in "0123456789.eE+-" for c in body):
        return None
    try:
        value = float(s)
    except ValueError:
        return None
    return None if math.isinf(value) or math.isnan(value) else value


def round2(x):
    """x * 100 to the nearest whole number, halves to even, / 100; x itself
    from 2**52 on, where every double is whole."""
    if math.isinf(x) or math.isnan(x):
        raise Fault("invalid")
    if abs(x) >= 2.0 ** 52:
        return x
    return round(x * 100) / 100


def divide(a, b):
    try:
        return a / b
    except ZeroDivisionError:
        raise Fault("divide")


def root(x):
    try:
        return math.sqrt(x)
    except ValueError:
        raise Fault("invalid")


def arc_sin(x):
    return single(math.atan(divide(x, root(1 - x * x))))


def arc_cos(x):
    return single(math.atan(divide(-x, root(1 - x * x))) + 2 * math.atan(1.0))


SINGLE_NAMES = ("MagneticCorrection", "StationX", "StationY", "StationZ", "SatelliteX", "SatelliteY",
                "SatelliteZ", "SightX", "SightY", "SightZ", "NorthX", "NorthY", "NorthZ", "UpX", "UpY", "UpZ")


def pointing(lat_text, lon_text, sat_text, sep):
    """Returns (status, state): state holds the shared texts and single values
    after the call, as far as the calculation got before a fault."""
    s = {"lat": lat_text, "lon": lon_text, "sat": sat_text, "dist": "-", "elev": "-", "az": "-", "geo": "-"}
    for name in SINGLE_NAMES:
        s[name] = 0.0
    try:
        # Inputs, in degrees, all read and checked before anything is written.
        degrees = []
        for text, limit in zip((lat_text, lon_text, sat_text), LIMITS_DEG):
            value = from_text(text, sep)
            if value is None or not abs(value) <= limit:
                raise Fault("input")
            degrees.append(value)
        lat_deg, lon_deg, sat_deg = degrees
        deg_to_rad = single(PI_SINGLE) / single(HALF_TURN_DEG)
        correction_lon = single(abs(lon_deg))
        s["MagneticCorrection"] = single((correction_lon * CORRECTION_SLOPE + CORRECTION_OFFSET_DEG) * deg_to_rad)
        s["lat"] = to_text(lat_deg * deg_to_rad, sep)
        s["lon"] = to_text(lon_deg * deg_to_rad, sep)
        s["sat"] = to_text(sat_deg * deg_to_rad, sep)
        lat = from_text(s["lat"], sep)
        lon = from_text(s["lon"], sep)
        sat = from_text(s["sat"], sep)
        orbit = single(GEOSTATIONARY_RADIUS_KM)
        s["StationX"] = single(math.cos(lat) * EARTH_RADIUS_KM * math.cos(lon))
        s["StationY"] = single(math.cos(lat) * EARTH_RADIUS_KM * math.sin(lon))
        s["StationZ"] = single(math.sin(lat) * EARTH_RADIUS_KM)
        s["SatelliteX"] = single(math.cos(sat) * orbit)
        s["SatelliteY"] = single(math.sin(sat) * orbit)
        s["SatelliteZ"] = 0.0
        dx = single(s["SatelliteX"] - s["StationX"])
        dy = single(s["SatelliteY"] - s["StationY"])
        dz = single(-s["StationZ"])
        s["dist"] = to_text(round2(math.sqrt((dx * dx + dy * dy) + dz * dz)), sep)
        shown_distance = from_text(s["dist"], sep)
        s["SightX"] = single(divide(s["SatelliteX"] - s["StationX"], shown_distance))
        s["SightY"] = single(divide(s["SatelliteY"] - s["StationY"], shown_distance))
        s["SightZ"] = single(divide(s["SatelliteZ"] - s["StationZ"], shown_distance))
        s["NorthX"] = single(-math.sin(lat) * math.cos(lon))
        s["NorthY"] = single(-math.sin(lat) * math.sin(lon))
        s["NorthZ"] = single(math.cos(lat))
        s["UpX"] = single(math.cos(lat) * math.cos(lon))
        s["UpY"] = single(math.cos(lat) * math.sin(lon))
        s["UpZ"] = single(math.sin(lat))
        sin_e = single((s["UpY"] * s["SightY"] + s["UpX"] * s["SightX"]) + s["SightZ"] * s["UpZ"])
        # Straight up or straight down: the arcsine is not taken.
        if sin_e >= 1:
            raise Fault("straight up")
        if sin_e <= -1:
            raise Fault("straight down")
        elevation = arc_sin(sin_e)
        s["elev"] = to_text(round2(elevation / deg_to_rad), sep)
        shown_elevation = from_text(s["elev"], sep) * deg_to_rad
        cos_a = single(divide((s["NorthY"] * s["SightY"] + s["NorthX"] * s["SightX"]) + s["NorthZ"] * s["SightZ"],
                              math.cos(shown_elevation)))
        if cos_a <= -1:
            azimuth = single(PI_SINGLE)  # due south
        elif cos_a >= 1:
            azimuth = 0.0                # due north
        else:
            azimuth = arc_cos(cos_a)
        s["az"] = to_text(azimuth / deg_to_rad, sep)
        shown_azimuth = from_text(s["az"], sep)
        # Mirrored when the satellite lies west of the station's meridian.
        geographic = FULL_TURN_DEG - shown_azimuth if math.sin(sat - lon) < 0 else shown_azimuth
        s["geo"] = to_text(geographic, sep)
        magnetic = geographic + s["MagneticCorrection"] / deg_to_rad
        if magnetic >= FULL_TURN_DEG:
            magnetic -= FULL_TURN_DEG
        shown = round2(magnetic)
        if shown >= FULL_TURN_DEG:
            shown -= FULL_TURN_DEG
        s["az"] = to_text(shown, sep)
        s["due_south"] = cos_a <= -1
        return "ok", s
    except Fault as fault:
        s["fault"] = fault.kind
        if fault.kind != "input":
            s["geo"] = "-"
        return "error", s


MESSAGE_WORDS = {"input": ("nombre", "comprise entre", "vide"), "divide": ("division par zéro",),
                 "invalid": ("opération invalide", "pas finie"), "overflow": ("dépassement",),
                 "straight up": ("à la verticale de ce lieu",), "straight down": ("de l'autre côté de la Terre",)}


def expected_line(status, s):
    singles = " ".join(single_bits(s[name]) for name in SINGLE_NAMES)
    return [status, s["lat"], s["lon"], s["sat"], s["dist"], s["elev"], s["az"], s["geo"], singles]


def text_of(value, decimals, sep):
    return ("%.*f" % (decimals, value)).replace(".", sep)


def generated_cases(rng):
    """Stations anywhere and in France, satellites anywhere and near the
    station's meridian, with the edges that matter, in both locales."""
    cases = []
    for i in range(GENERATED_CASES):
        locale = "C" if i % 2 == 0 else "fr_FR"
        sep = SEPARATORS[locale]
        kind = i % 6
        if kind < 3:  # metropolitan France and its satellites
            lat = rng.uniform(41.3, 51.1)
            lon = rng.uniform(-5.2, 9.6)
            sat = rng.uniform(-45, 60) if kind < 2 else lon + rng.uniform(-0.6, 0.6)
        elif kind == 3:  # anywhere
            lat = rng.uniform(-90, 90)
            lon = rng.uniform(-180, 180)
            sat = rng.uniform(-180, 180)
        elif kind == 4:  # southern stations, where the azimuth wraps past north
            lat = rng.uniform(-80, -1)
            lon = rng.uniform(-180, 180)
            sat = max(-180.0, min(180.0, lon + rng.uniform(-20, 20)))
        else:  # the station's own meridian, and round values
            lat = rng.choice((0.0, 45.0, -45.0, 89.99, -89.99, 90.0, -90.0, rng.uniform(-89, 89)))
            lon = rng.choice((0.0, 180.0, -180.0, rng.uniform(-180, 180)))
            sat = rng.choice((lon, -lon, 0.0, 180.0, -180.0))
        lat_decimals = rng.choice((0, 1, 2, 2, 2, 5))
        sat_decimals = rng.choice((0, 1, 1, 2, 3))
        cases.append((locale, text_of(lat, lat_decimals, sep), text_of(max(-180.0, min(180.0, lon)), 2, sep),
                      text_of(sat, sat_decimals, sep)))
    # Inputs the calculation refuses before writing anything.
    for locale, sep in SEPARATORS.items():
        for lat, lon, sat in (("", "2.35", "19.2"), ("abc", "2.35", "19.2"), ("48.85", "1e400", "19.2"),
                              ("90.01", "2.35", "19.2"), ("48.85", "-180.01", "19.2"), ("48.85", "2.35", "181"),
                              ("1.7e308", "2.35", "19.2"), ("48.85", "2.35", "inf"), ("48.85", "2.35", "nan")):
            cases.append((locale, lat.replace(".", sep), lon.replace(".", sep), sat.replace(".", sep)))
    return cases


def city_cases(cities_csv):
    cases = []
    with open(cities_csv, newline="", encoding="utf-8") as f:
        for i, row in enumerate(csv.DictReader(line for line in f if not line.startswith("#"))):
            # The database and the main window hand over coordinates rounded to 2 decimals.
            locale = "C" if i % 2 == 0 else "fr_FR"
            sep = SEPARATORS[locale]
            lat = to_text(round2(float(row["Latitu"])), sep)
            lon = to_text(round2(float(row["Longi"])), sep)
            for sat in SATELLITES_FOR_CITIES:
                cases.append((locale, lat, lon, sat.replace(".", sep)))
    return cases


def main():
    driver, cities_csv = sys.argv[1], sys.argv[2]
    cases = generated_cases(random.Random(SEED)) + city_cases(cities_csv)
    stdin = "".join("\t".join(case) + "\n" for case in cases)
    result = subprocess.run([driver], input=stdin.encode("utf-8"), capture_output=True, check=True)
    lines = result.stdout.decode("utf-8").splitlines()
    if len(lines) != len(cases):
        print("the driver answered %d lines for %d cases" % (len(lines), len(cases)))
        return 1
    mismatches = 0
    counts = {"ok": 0, "error": 0, "due_south": 0, "wrapped": 0}
    for case, line in zip(cases, lines):
        got = line.split("\t")
        status, state = pointing(case[1], case[2], case[3], SEPARATORS[case[0]])
        expected = expected_line(status, state)
        same = got[:9] == expected
        if same and status == "error":
            same = any(word in got[9] for word in MESSAGE_WORDS[state["fault"]])
        if not same:
            mismatches += 1
            if mismatches <= 10:
                print("case  %s" % "|".join(case))
                print("  program   %s" % "|".join(got))
                print("  reference %s" % "|".join(expected + [state.get("fault", "")]))
            continue
        counts[status] += 1
        if status == "ok":
            counts["due_south"] += state["due_south"]
            counts["wrapped"] += float(state["geo"].replace(",", ".")) > float(state["az"].replace(",", "."))
    print("%d cases (%d generated, %d from the cities): %d agree, of which %d results, %d refusals, "
          "%d exactly due south, %d magnetic azimuths wrapped past 360; %d disagree"
          % (len(cases), GENERATED_CASES, len(cases) - GENERATED_CASES, len(cases) - mismatches, counts["ok"],
             counts["error"], counts["due_south"], counts["wrapped"], mismatches))
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
