#!/usr/bin/env node
// Writes vsop87/reference_positions.csv: the heliocentric places of Mercury to Neptune
// (planets 1 to 7) and of the Earth (0) by astronomia's own evaluation of the full VSOP87B
// series (Planet.position2000: ecliptic and dynamical equinox J2000), at 101 dates spread
// over the years 1000 to 3000, each at its own hour of the day so that the times of day
// vary too.
//
//   npm ci && node make-reference.mjs > ../reference_positions.csv
import { planetposition } from 'astronomia';

const PLANETS = ['mercury', 'venus', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune', 'earth'];
const FIRST_JD = 2086307.5;  // 1000 January 1 (Julian calendar), 0 h TT
const LAST_JD = 2817151.5;   // 3000 December 31, 0 h TT
const DATES = 101;

const rows = ['planet,tt_jd,longitude_rad,latitude_rad,radius_au'];
for (const [index, name] of PLANETS.entries()) {
  const series = (await import(`astronomia/data/vsop87B${name}`)).default;
  const planet = new planetposition.Planet(series);
  for (let i = 0; i < DATES; ++i) {
    // The ends exactly, and in between dates a little off an even step.
    const step = (LAST_JD - FIRST_JD) / (DATES - 1);
    const offset = i === 0 || i === DATES - 1 ? 0 : ((i * 7 + index) % 10) / 10 + 0.03;
    const jd = FIRST_JD + step * i + offset;
    const p = planet.position2000(jd);
    const number = name === 'earth' ? 0 : index + 1;
    rows.push([number, jd, p.lon, p.lat, p.range].map((v) => String(v)).join(','));
  }
}
process.stdout.write(rows.join('\n') + '\n');
