// The planetvis WebAssembly module (planetvis.js with planetvis.wasm beside it), in a
// browser (a script tag: the global createPlanetvis) and in Node (require or import of
// its default export). Plain objects in and out; what cannot be computed throws an Error
// with a one-line message. A named zone's file must first be written where the module
// reads the tz database, as the system has it:
//   module.FS.mkdirTree('/usr/share/zoneinfo/America');
//   module.FS.writeFile('/usr/share/zoneinfo/America/New_York', bytes);

export type PlanetName =
  | 'mercury' | 'venus' | 'mars' | 'jupiter' | 'saturn' | 'uranus' | 'neptune';

/** A place and its clock: a fixed zone, or a named one (IANA). */
export interface Place {
  latitudeDeg: number;   // north positive, -90 to 90
  longitudeDeg: number;  // east positive, -180 to 180
  zoneHours?: number;    // zone time minus UT, -12 to 14; unused with timeZone
  timeZone?: string;     // "Europe/Bucharest"; empty or absent: the fixed zone
}

/** What the observer asks beyond the six events; the precise method's only. */
export interface Observer {
  minAltitudeDeg?: number | null;  // the planet observable from this altitude up, 0 to 60
  twilight?: 'civil' | 'nautical' | 'astronomical';
  moon?: boolean;     // moonrise, moonset, the illuminated fraction, the phases
  transit?: boolean;  // the planet's upper meridian transit
}

export interface YearQuery extends Place {
  year: number;                          // astronomical numbering
  planet?: PlanetName | number | null;   // 1 to 7; none: the Sun and the twilight alone
  method?: 'precise' | 'classic';        // absent: precise for 1000 to 3000, else classic
  observer?: Observer;
}

/** An event's instant and its time on the zone's clock. */
export interface Time {
  utJD: number;         // UT Julian date
  clockHours: number;   // zone clock time of the day, 0 to 24
  offsetHours: number;  // the zone's offset then in force, hours ahead of UT
}

export interface DayEvent {
  time: Time | null;          // null: no event that day
  allDay: 'above' | 'below';  // without an event: where the body stayed all day
}

export interface Day {
  year: number;
  month: number;  // 1 to 12, the program's calendar (Julian before 15 October 1582)
  day: number;
  offsetHours: number;            // at 00:00
  endOffsetHours: number | null;  // a day the clocks change: the offset at its end
  sunrise: DayEvent;
  sunset: DayEvent;
  twilightBegin: DayEvent;
  twilightEnd: DayEvent;
  planetRise: DayEvent;
  planetSet: DayEvent;
  planetAbove: DayEvent;
  planetBelow: DayEvent;
  planetTransit: DayEvent;
  moonrise: DayEvent;
  moonset: DayEvent;
  transitAltitudeDeg: number | null;
  moonIlluminated: number | null;  // 0 to 1 at 00:00
  elongationDeg: number | null;    // the planet from the Sun at 00:00, east positive
  magnitude: number | null;
}

export interface MoonPhase {
  kind: 'new-moon' | 'first-quarter' | 'full-moon' | 'last-quarter';
  dayIndex: number;  // the day's row, 0 on 1 January
  time: Time;
}

/** A year's table: one day a row, 1 January first. */
export interface YearTable {
  query: Required<Omit<YearQuery, 'observer'>> & { observer: Required<Observer> };
  days: Day[];
  moonPhases: MoonPhase[];
}

export interface PhenomenaQuery extends Place {
  year: number;                        // 1000 to 3000
  planets?: (PlanetName | number)[];   // absent or empty: all seven
  moon?: boolean;                      // the Moon's phases among them
}

export interface Phenomenon {
  utJD: number;
  offsetHours: number;
  planet: PlanetName | 'moon';
  kind: string;  // "opposition", "greatest-elongation-east", "planet-conjunction", "full-moon", ...
  elongationDeg: number;
  magnitude: number | null;  // null for a phase of the Moon
  otherPlanet: PlanetName | null;
  separationDeg: number;     // how far north of otherPlanet, degrees
}

export interface ChartOptions {
  page?: 'a4' | 'a5' | 'letter' | 'a3' | 'legal';
  landscape?: boolean;
  lang?: 'ro' | 'en';
  theme?: 'print' | 'screen';
  placeName?: string;
}

export interface PlanetvisModule {
  version(): string;
  /** The year's table of the query. */
  computeYear(query: YearQuery): YearTable;
  /** The table as the program's CSV (--table). */
  tableCsv(table: YearTable, format?: 'hours' | 'clock' | 'iso'): string;
  /** The chart for print as SVG (--chart), by the precise method with its phenomena marked. */
  chartSvg(table: YearTable, options?: ChartOptions): string;
  /** The year's phenomena from 0 h of the zone on 1 January, in the order of time. */
  phenomena(query: PhenomenaQuery): Phenomenon[];
  /** The phenomena as the program's events CSV (--events). */
  phenomenaCsv(phenomena: Phenomenon[]): string;
  FS: {
    mkdirTree(path: string): void;
    writeFile(path: string, data: Uint8Array): void;
  };
}

export default function createPlanetvis(options?: object): Promise<PlanetvisModule>;
