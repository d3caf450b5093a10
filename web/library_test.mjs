// The WebAssembly module's library interface in Node against the native program: the same
// tables, events and chart. Usage:
//   PLANETVIS_MODULE=build-web/site/planetvis.js PLANETVIS=build-test/planetvis \
//     node --test web/library_test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {test} from 'node:test';

const require = createRequire(import.meta.url);
const createPlanetvis = require(resolve(process.env.PLANETVIS_MODULE));
const program = resolve(process.env.PLANETVIS);
const planetvis = await createPlanetvis();

// The program's standard output for `args`.
function run(args) {
  return execFileSync(program, args,
                      {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], env: {...process.env, DISPLAY: ''}});
}

// A named zone's file given to the module where it reads the tz database.
function giveZone(name) {
  const path = `/usr/share/zoneinfo/${name}`;
  planetvis.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
  planetvis.FS.writeFile(path, readFileSync(path));
}

const bucharest = ['--latitude', '44.4139', '--longitude', '26.0963'];

test('tables are the program\'s byte for byte', () => {
  giveZone('America/New_York');
  const cases = [
    [{year: 1993, planet: 'venus', latitudeDeg: 44.4139, longitudeDeg: 26.0963, zoneHours: 2},
     'hours', ['--year', '1993', '--planet', 'venus', ...bucharest, '--zone', '2']],
    [{year: 1993, planet: 3, latitudeDeg: 44.4139, longitudeDeg: 26.0963, zoneHours: 2,
      method: 'classic'},
     'clock', ['--year', '1993', '--planet', 'mars', ...bucharest, '--zone', '2', '--method',
               'classic']],
    [{year: 2024, planet: 'saturn', latitudeDeg: 40.71, longitudeDeg: -74.01,
      timeZone: 'America/New_York',
      observer: {minAltitudeDeg: 10, twilight: 'nautical', moon: true, transit: true}},
     'iso', ['--year', '2024', '--planet', 'saturn', '--latitude', '40.71', '--longitude',
             '-74.01', '--timezone', 'America/New_York', '--min-altitude', '10', '--twilight',
             'nautical', '--moon', '--transit']],
  ];
  for (const [query, format, args] of cases) {
    const table = planetvis.computeYear(query);
    assert.equal(planetvis.tableCsv(table, format),
                 run([...args, '--table-format', format, '--table', '-']), JSON.stringify(query));
  }
});

test('a day\'s events are plain objects with their instants', () => {
  const table = planetvis.computeYear(
      {year: 2024, planet: 'venus', latitudeDeg: 40.71, longitudeDeg: -74.01,
       timeZone: 'America/New_York', observer: {moon: true}});
  assert.equal(table.days.length, 366);
  assert.equal(table.query.method, 'precise');
  const rise = table.days[0].sunrise.time;
  assert.equal(rise.offsetHours, -5);
  assert.ok(Math.abs(rise.utJD - (2460310.5 + (rise.clockHours + 5) / 24)) < 1e-9);
  assert.equal(table.days[182].sunrise.time.offsetHours, -4);
  assert.notEqual(table.days[69].endOffsetHours, null);
  assert.equal(table.days[0].planetTransit.time, null);
  assert.deepEqual(table.moonPhases.slice(0, 2).map((p) => p.kind), ['last-quarter', 'new-moon']);
  // The table taken back as it came: its CSV from a copy through JSON.
  assert.equal(planetvis.tableCsv(JSON.parse(JSON.stringify(table))), planetvis.tableCsv(table));
});

test('the chart is the program\'s SVG and the events its CSV', () => {
  const folder = mkdtempSync(join(tmpdir(), 'planetvis-'));
  try {
    const table = planetvis.computeYear(
        {year: 2024, planet: 'jupiter', latitudeDeg: 44.4139, longitudeDeg: 26.0963, zoneHours: 2});
    run(['--year', '2024', '--planet', 'jupiter', ...bucharest, '--zone', '2', '--lang', 'en',
         '--chart', join(folder, 'program.svg')]);
    assert.equal(planetvis.chartSvg(table, {lang: 'en'}),
                 readFileSync(join(folder, 'program.svg'), 'utf8'));
  } finally {
    rmSync(folder, {recursive: true});
  }
  giveZone('Europe/Bucharest');
  const events = planetvis.phenomena({year: 2025, latitudeDeg: 44.4139, longitudeDeg: 26.0963,
                                      timeZone: 'Europe/Bucharest', moon: true});
  assert.equal(planetvis.phenomenaCsv(events),
               run(['--year', '2025', '--planet', 'all', ...bucharest, '--timezone',
                    'Europe/Bucharest', '--moon', '--events', '-']));
  assert.ok(events.some((e) => e.planet === 'mars' && e.kind === 'opposition'));
});

test('what cannot be computed throws an Error with its message', () => {
  for (const [query, message] of [
    [{year: 2024, planet: 'pluto', latitudeDeg: 0, longitudeDeg: 0}, /planet pluto/],
    [{year: 2024, planet: 1, latitudeDeg: 95, longitudeDeg: 0}, /latitude/],
    [{year: 2024, planet: 1, latitudeDeg: 0, longitudeDeg: 0, method: 'classic',
      observer: {moon: true}}, /--moon/],
    [{year: 2024, planet: 1, latitudeDeg: 0, longitudeDeg: 0, timeZone: 'Nowhere/Atlantis'},
     /Nowhere/],
  ]) {
    assert.throws(() => planetvis.computeYear(query), (e) => e instanceof Error && message.test(e.message));
  }
});
