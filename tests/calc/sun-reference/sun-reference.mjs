// Reference times of the sun at an azimuth, for tst_suninaxis: the ephemeris
// of astronomy-engine 2.1.19 (Don Cross, MIT), independent of libnova; the
// local day of Europe/Paris scanned every 10 minutes, each passage found by
// the package's own Search, kept when the sun's centre is above the horizon
// (no refraction), printed in legal time to the nearest minute.
//
//   npm ci && node sun-reference.mjs Paris,158.08,2026-12-12 Brest,112.1,2026-06-21 ...
import * as A from 'astronomy-engine';

function parisOffsetMinutes(date) {
  const parts = new Intl.DateTimeFormat('en-GB', { timeZone: 'Europe/Paris', timeZoneName: 'shortOffset' })
    .formatToParts(date).find(p => p.type === 'timeZoneName').value; // GMT+1
  const m = parts.match(/GMT([+-]\d+)/);
  return m ? Number(m[1]) * 60 : 0;
}
function localMidnightUtc(y, mo, d) {
  let guess = new Date(Date.UTC(y, mo - 1, d, 0, 0));
  const off = parisOffsetMinutes(new Date(guess.getTime() - 3 * 3600e3));
  return new Date(guess.getTime() - off * 60e3);
}
function sunAz(obs, date) {
  const t = A.MakeTime(date);
  const eq = A.Equator(A.Body.Sun, t, obs, true, true);
  const hor = A.Horizon(t, obs, eq.ra, eq.dec, null);
  return hor;
}
export function sunInAxis(lat, lon, az, y, mo, d) {
  const p = sunPassage(lat, lon, az, y, mo, d, 0);
  return p ? p.time : 'aucun';
}
// The first passage of the day with the sun's centre above minAltitude
// degrees: { time, altitude }, or null.
export function sunPassage(lat, lon, az, y, mo, d, minAltitude) {
  const obs = new A.Observer(lat, lon, 0);
  const start = localMidnightUtc(y, mo, d);
  const end = localMidnightUtc(...(() => { const n = new Date(Date.UTC(y, mo - 1, d + 1)); return [n.getUTCFullYear(), n.getUTCMonth() + 1, n.getUTCDate()]; })());
  const f = t => { let x = (sunAz(obs, t.date).azimuth - az + 540) % 360 - 180; return x; };
  for (let ms = start.getTime(); ms < end.getTime(); ms += 600e3) {
    const t1 = A.MakeTime(new Date(ms)), t2 = A.MakeTime(new Date(Math.min(ms + 600e3, end.getTime())));
    const f1 = f(t1), f2 = f(t2);
    if (f1 < 0 && f2 >= 0 && f2 - f1 < 180) {
      const r = A.Search(f, t1, t2, { dt_tolerance_seconds: 0.5 });
      const hor = sunAz(obs, r.date);
      if (hor.altitude > minAltitude) {
        const local = new Date(r.date.getTime() + parisOffsetMinutes(r.date) * 60e3);
        const minutes = Math.round((local.getUTCHours() * 3600 + local.getUTCMinutes() * 60 + local.getUTCSeconds() + local.getUTCMilliseconds() / 1000) / 60);
        const hh = String(Math.floor(minutes / 60)).padStart(2, '0'), mm = String(minutes % 60).padStart(2, '0');
        return { time: `${hh}:${mm}`, altitude: hor.altitude };
      }
    }
  }
  return null;
}
const towns = { Paris: [48.85, 2.35], Brest: [48.39, -4.49], Strasbourg: [48.58, 7.75], Nice: [43.7, 7.27], Ajaccio: [41.93, 8.74], Lille: [50.63, 3.06], Perpignan: [42.7, 2.9], Bordeaux: [44.84, -0.58] };
// --usable Town,az,date: the nearest days before and after with a passage at 5
// degrees or more, as date time altitude.
const usable = process.argv[2] === '--usable';
const cases = process.argv.slice(usable ? 3 : 2);
for (const c of cases.filter(() => usable)) {
  const [town, az, date] = c.split(',');
  const [lat, lon] = towns[town];
  const found = [-1, 1].map(step => {
    for (let n = 1; n <= 366; ++n) {
      const day = new Date(Date.parse(date + 'T12:00:00Z') + step * n * 86400e3);
      const p = sunPassage(lat, lon, Number(az), day.getUTCFullYear(), day.getUTCMonth() + 1, day.getUTCDate(), 5);
      if (p) return `${day.toISOString().slice(0, 10)} ${p.time} ${p.altitude.toFixed(2)}`;
    }
    return 'aucun';
  });
  console.log(`${town}\t${az}\t${date}\tavant ${found[0]}\taprès ${found[1]}`);
}
for (const c of cases.filter(() => !usable)) {
  const [town, az, date] = c.split(',');
  const [y, mo, d] = date.split('-').map(Number);
  const [lat, lon] = towns[town];
  console.log(`${town}\t${lat}\t${lon}\t${az}\t${date}\t${sunInAxis(lat, lon, Number(az), y, mo, d)}`);
}
