// The page: reads the fields, asks the WebAssembly module for the year's table and
// shows it as the print chart or the exact 640 x 480 screen. The fields live in the
// address and in local storage, so that a link brings the same chart back.
'use strict';

(() => {
  const TEXTS = {
    ro: {
      heading: 'Vizibilitatea anuală a unei planete',
      lead: 'Răsăritul și apusul Soarelui, crepusculul astronomic și răsăritul și apusul planetei, ' +
        'în fiecare zi a anului, la ora fusului ales.',
      year: 'Anul', planet: 'Planeta',
      latitude: 'Latitudinea', longitude: 'Longitudinea',
      method: 'Metoda de calcul',
      methodPrecise: 'precisă (efemeridă modernă, anii 1000–3000)',
      methodClassic: 'clasică (metoda programului, pașii lui de 3,8 minute)',
      screenClassic: 'Ecranul 640 × 480 e desenat totdeauna cu metoda clasică, ca în dialog.',
      latitudeHint: 'grade, N sau S: 44.4139N, 44:24:50N',
      longitudeHint: 'grade, E sau W: 26.1E, 26:05:47E',
      locate: 'Folosește locația mea',
      observer: 'Ce poate vedea observatorul (metoda precisă)',
      minAltitude: 'Înălțimea minimă', minAltitudeHint: 'grade, 0–60; gol: de la răsărit la apus',
      twilight: 'Crepusculul', twilightAstronomical: 'astronomic (18°)',
      twilightNautical: 'nautic (12°)', twilightCivil: 'civil (6°)',
      moon: 'Luna: răsăritul, apusul, faza', transit: 'Trecerea planetei la meridian',
      observerNote: 'Numai metoda precisă le calculează; ele intră în CSV.',
      city: 'Orașul',
      cityHint: 'un oraș de cel puțin 5000 de locuitori completează locul și fusul',
      cityList: 'Orașe',
      cityLoading: 'Se încarcă lista orașelor…',
      cityFailed: 'Lista orașelor nu a putut fi încărcată.',
      cityFilled: (label) => `Locul și fusul: ${label}.`,
      zone: 'Fusul orar',
      zoneHint: 'ore față de UT (+2, -5, +5:30) sau un fus cu nume (Europe/Bucharest)',
      colours: 'Ecranul 640 × 480: hașura și culorile',
      hatching: 'Hașurează porțiunile în care planeta e vizibilă',
      hatchColour: 'Hașura', frameColour: 'Marginea', sunColour: 'Soarele',
      twilightColour: 'Crepusculul', planetColour: 'Planeta',
      coloursHint: 'Culori de la 0 la 15, ca la program; cu hașură, Soarele și planeta au ' +
        'culoarea marginii; diagrama de tipar are culorile ei.',
      view: 'Vederea', viewPrint: 'Diagrama', viewScreen: 'Ecranul 640×480',
      viewOverview: 'Toate planetele', viewScreenShort: '640×480', viewOverviewShort: 'Planetele',
      downloadSvg: 'SVG', downloadPng: 'PNG ecran', downloadCsv: 'CSV',
      downloadIcs: 'iCalendar', downloadChartPng: 'PNG diagramă', dpi: 'Rezoluția',
      print: 'Tipărește', paper: 'Hârtia', downloads: 'Descărcări',
      edit: 'Datele', restored: 'Restabilit de la ultima vizită.', reset: 'Începe din nou',
      description: 'Pe scurt', noscript: 'Pagina are nevoie de JavaScript.',
      locale: 'ro', phenomena: 'Fenomenele anului', magnitude: 'magnitudinea',
      language: 'English',
      months: ['ian.', 'feb.', 'mar.', 'apr.', 'mai', 'iun.', 'iul.', 'aug.', 'sept.', 'oct.',
        'nov.', 'dec.'],
      errors: {
        year: 'Anul: un număr întreg între -32768 și 32767.',
        latitude: 'Latitudinea: grade între -90 și 90, cu N sau S (44.4139N, 44:24:50N, -33.9).',
        longitude: 'Longitudinea: grade între -180 și 180, cu E sau W (26.1E, 26:05:47E, -74).',
        zone: 'Fusul orar: ore între -12 și +14 (+2, -5, +5:30) sau un fus cu nume ' +
          '(Europe/Bucharest).',
        colour: 'Culoarea: un număr întreg între 0 și 15.',
        planet: 'Planeta: alegeți una din listă.',
        minAltitude: 'Înălțimea minimă: grade între 0 și 60, sau nimic.',
        twilight: 'Crepusculul: alegeți unul din listă.',
        preciseYear: 'Metoda precisă: anii 1000–3000; pentru alți ani, metoda clasică.',
        zoneData: 'Datele fusului nu au putut fi aduse; încercați din nou cu rețeaua.',
      },
      keptChart: 'Diagrama arată ultimele valori corecte.',
      fixFields: 'Diagrama apare când toate câmpurile marcate sunt corecte.',
      loading: 'Se încarcă…',
      zoneLoading: (zone) => `Se aduc datele fusului ${zone}…`,
      loadFailed: 'Calculul nu a putut porni: pagina se deschide de la un server web ' +
        '(de exemplu dev/serve-web), într-un browser cu WebAssembly.',
      locating: 'Se caută locația…',
      located: (zone) => `Locul a fost completat; fusul orar: ${zone}.`,
      locateFailed: 'Locația nu e disponibilă.',
      title: (planet, year) => `${planet} ${year}: vizibilitatea anuală`,
      overviewTitle: (year) => `Planetele în ${year}: vizibilitatea anuală`,
      place: (lat, lon, zone) => `Locul: ${lat}, ${lon}; ora fusului ${zone}.`,
      curves: ['Răsăritul Soarelui (rS)', 'Apusul Soarelui (aS)',
        'Începutul crepusculului de dimineață (ic)', 'Sfârșitul crepusculului de seară (sc)',
        'Răsăritul planetei (rp)', 'Apusul planetei (ap)'],
      curveRange: (name, low, high) => `${name}: între ${low} și ${high}.`,
      curveNever: (name) => `${name}: nu are loc în acest an.`,
      curveSome: (name, days) => `, în ${days} zile`,
      evening: 'Vizibilă seara, după apusul Soarelui',
      morning: 'Vizibilă dimineața, înainte de răsăritul Soarelui',
      allNight: 'Vizibilă toată noaptea',
      stretch: (from, to) => `de la ${from} la ${to}`,
      onDay: (day) => `pe ${day}`,
      most: (duration) => `(cel mult ${duration})`,
      polarNight: 'Vizibilă în noaptea polară',
      never: (planet) => `${planet} nu e vizibilă în acest an pe cerul nopții, la acest loc.`,
      sheetPlanet: (planet, text) => `${planet}: ${text}`,
      sheetNever: 'nu e vizibilă în acest an pe cerul nopții.',
      sheetSun: 'Soarele, același pentru toate planetele:',
      duration: (h, m) => (h ? `${h} h ${m} min` : `${m} min`),
      and: ' și ',
      timing: (ready, redraw) => `Pagina gata în ${ready} ms; ultima redesenare ${redraw} ms.`,
      screenLabel: (title) => `Ecranul 640 × 480: ${title}`,
    },
    en: {
      heading: 'A planet\'s visibility through the year',
      lead: 'Sunrise and sunset, astronomical twilight and the planet\'s rising and setting on ' +
        'every day of the year, in the time of the chosen zone.',
      year: 'Year', planet: 'Planet',
      method: 'Method',
      methodPrecise: 'precise (a modern ephemeris, years 1000 to 3000)',
      methodClassic: 'classic (the program\'s own method, its 3.8-minute steps)',
      screenClassic: 'The 640 × 480 screen is always drawn by the classic method, as in the dialogue.',
      latitude: 'Latitude', longitude: 'Longitude',
      latitudeHint: 'degrees, N or S: 44.4139N, 44:24:50N',
      longitudeHint: 'degrees, E or W: 26.1E, 26:05:47E',
      locate: 'Use my location',
      observer: 'What the observer can see (precise method)',
      minAltitude: 'Minimum altitude', minAltitudeHint: 'degrees, 0 to 60; empty: from rising to setting',
      twilight: 'Twilight', twilightAstronomical: 'astronomical (18°)',
      twilightNautical: 'nautical (12°)', twilightCivil: 'civil (6°)',
      moon: 'The Moon: rising, setting, phase', transit: 'The planet\'s meridian transit',
      observerNote: 'Only the precise method computes them; they go into the CSV.',
      city: 'City',
      cityHint: 'a city of at least 5,000 people fills in the place and the zone',
      cityList: 'Cities',
      cityLoading: 'Loading the list of cities…',
      cityFailed: 'The list of cities could not be loaded.',
      cityFilled: (label) => `Place and zone: ${label}.`,
      zone: 'Time zone',
      zoneHint: 'hours from UT (+2, -5, +5:30) or a named zone (Europe/Bucharest)',
      colours: '640 × 480 screen: hatching and colours',
      hatching: 'Hatch the stretches in which the planet is visible',
      hatchColour: 'Hatching', frameColour: 'Frame', sunColour: 'Sun',
      twilightColour: 'Twilight', planetColour: 'Planet',
      coloursHint: 'Colours 0 to 15, as in the program; with hatching the Sun and the planet ' +
        'take the frame\'s colour; the print chart has colours of its own.',
      view: 'View', viewPrint: 'Chart', viewScreen: '640×480 screen',
      viewOverview: 'All planets', viewScreenShort: '640×480', viewOverviewShort: 'Planets',
      downloadSvg: 'SVG', downloadPng: 'Screen PNG', downloadCsv: 'CSV',
      downloadIcs: 'iCalendar', downloadChartPng: 'Chart PNG', dpi: 'Resolution',
      print: 'Print', paper: 'Paper', downloads: 'Downloads',
      edit: 'Fields', restored: 'Restored from your last visit.', reset: 'Start afresh',
      description: 'In words', noscript: 'This page needs JavaScript.',
      locale: 'en', phenomena: 'The year\'s phenomena', magnitude: 'magnitude',
      language: 'Română',
      months: ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov',
        'Dec'],
      errors: {
        year: 'Year: a whole number from -32768 to 32767.',
        latitude: 'Latitude: degrees from -90 to 90, with N or S (44.4139N, 44:24:50N, -33.9).',
        longitude: 'Longitude: degrees from -180 to 180, with E or W (26.1E, 26:05:47E, -74).',
        zone: 'Time zone: hours from -12 to +14 (+2, -5, +5:30) or a named zone ' +
          '(Europe/Bucharest).',
        colour: 'Colour: a whole number from 0 to 15.',
        planet: 'Planet: choose one from the list.',
        minAltitude: 'Minimum altitude: degrees from 0 to 60, or nothing.',
        twilight: 'Twilight: choose one from the list.',
        preciseYear: 'The precise method: years 1000 to 3000; the classic method for others.',
        zoneData: 'The zone\'s data could not be fetched; try again with the network.',
      },
      keptChart: 'The chart shows the last correct values.',
      fixFields: 'The chart appears once every marked field is correct.',
      loading: 'Loading…',
      zoneLoading: (zone) => `Fetching the data of the zone ${zone}…`,
      loadFailed: 'The computation could not start: open the page from a web server ' +
        '(dev/serve-web, for one) in a browser with WebAssembly.',
      locating: 'Finding your location…',
      located: (zone) => `The place has been filled in; time zone: ${zone}.`,
      locateFailed: 'Your location is not available.',
      title: (planet, year) => `${planet} ${year}: visibility through the year`,
      overviewTitle: (year) => `The planets in ${year}: visibility through the year`,
      place: (lat, lon, zone) => `Place: ${lat}, ${lon}; zone time ${zone}.`,
      curves: ['Sunrise (SR)', 'Sunset (SS)', 'Beginning of morning twilight (TB)',
        'End of evening twilight (TE)', 'Planet rise (PR)', 'Planet set (PS)'],
      curveRange: (name, low, high) => `${name}: between ${low} and ${high}.`,
      curveNever: (name) => `${name}: does not happen this year.`,
      curveSome: (name, days) => `, on ${days} days`,
      evening: 'Visible in the evening, after sunset',
      morning: 'Visible in the morning, before sunrise',
      allNight: 'Visible all night',
      stretch: (from, to) => `from ${from} to ${to}`,
      onDay: (day) => `on ${day}`,
      most: (duration) => `(at most ${duration})`,
      polarNight: 'Visible in the polar night',
      never: (planet) => `${planet} is not visible in the night sky this year at this place.`,
      sheetPlanet: (planet, text) => `${planet}: ${text}`,
      sheetNever: 'not visible in the night sky this year.',
      sheetSun: 'The Sun, the same for every planet:',
      duration: (h, m) => (h ? `${h} h ${m} min` : `${m} min`),
      and: ' and ',
      timing: (ready, redraw) => `Page ready in ${ready} ms; last redraw ${redraw} ms.`,
      screenLabel: (title) => `640 × 480 screen: ${title}`,
    },
  };

  const DEFAULTS = {
    year: '1993', planet: '2', latitude: '44.413888N', longitude: '26.0963115E', zone: '+2',
    hatching: '1', hatchColour: '14', frameColour: '15', sunColour: '15', twilightColour: '11',
    planetColour: '15', minAltitude: '', twilight: 'astronomical', moon: '0', transit: '0',
    method: 'precise', view: 'print', lang: 'ro',
  };
  const FIELD_NAMES = ['year', 'planet', 'latitude', 'longitude', 'zone', 'hatching',
    'hatchColour', 'frameColour', 'sunColour', 'twilightColour', 'planetColour',
    'minAltitude', 'twilight', 'moon', 'transit'];
  const TWILIGHTS = ['astronomical', 'nautical', 'civil'];
  // The planet's print chart, the 640 x 480 screen, the overview sheet of all the planets.
  const VIEWS = ['print', 'screen', 'overview'];
  const COLOUR_NAMES = ['hatchColour', 'frameColour', 'sunColour', 'twilightColour',
    'planetColour'];
  const STORAGE_KEY = 'planetvis';
  // The screen's margins, as the dialogue suggests them for 640 x 480.
  const MARGIN_X = 137;
  const MARGIN_Y = 60;

  const $ = (id) => document.getElementById(id);

  // ---- Reading the fields ----------------------------------------------------------

  // A field read by the program's own parser for the command line's option (`name`:
  // parseYear, parseLatitude, parseLongitude, parseZoneHours, parseColour): {value}, or
  // {error} with the command line's words for text it would refuse. Blanks around the
  // text are dropped.
  function readField(name, text) {
    return page.module[name](String(text).trim());
  }

  // The planets' names in the page's language, from the program's own ("Marte", "Mars").
  function planetNames() {
    const names = page.module.planetNames(page.state.lang === 'en');
    return names.map((name) => name[0] + name.slice(1).toLowerCase());
  }

  // What the module threw inside a computation or a drawing, with its one-line message.
  class ModuleFailure extends Error {}

  // The value of a module's call that can fail ({value} or {error}); a failure thrown on
  // as a ModuleFailure, which the page shows in its status line.
  function moduleValue(result) {
    if (result.error !== undefined) throw new ModuleFailure(result.error);
    return result.value;
  }

  // The value alone, or null for text the command line would refuse.
  function readValue(name, text) {
    const result = readField(name, text);
    return result.error === undefined ? result.value : null;
  }

  // ---- Named zones ----------------------------------------------------------------

  // The zones the site has the data of (zoneinfo/zones.json), those whose file the module
  // has been given, those whose file could not be fetched, and the fetches under way. A
  // zone's file is fetched when the zone is first asked for.
  const zoneData = {names: new Set(), given: new Set(), failed: new Set(), loading: new Map()};

  function loadZoneNames() {
    return fetch(versioned('zoneinfo/zones.json')).then((response) => (response.ok ? response.json() : []))
      .then((names) => {
        if (Array.isArray(names)) {
          zoneData.names = new Set(names.filter((name) => typeof name === 'string'));
        }
      }).catch(() => {});
  }

  // The zone's file, fetched and written where the module reads zone files, as the program
  // reads the system's /usr/share/zoneinfo.
  function loadZone(name) {
    if (!zoneData.loading.has(name)) {
      const loading = fetch(`zoneinfo/${name}`).then((response) => {
        if (!response.ok) throw new Error(String(response.status));
        return response.arrayBuffer();
      }).then((bytes) => {
        const path = `/usr/share/zoneinfo/${name}`;
        page.module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        page.module.FS.writeFile(path, new Uint8Array(bytes));
        zoneData.given.add(name);
      }).catch(() => {
        zoneData.failed.add(name);
      }).finally(() => zoneData.loading.delete(name));
      zoneData.loading.set(name, loading);
    }
    return zoneData.loading.get(name);
  }

  // A fixed zone ("+2", "-5", "+5:30", "5.75") as {hours}, a named one as {name}, or null;
  // a named zone whose file is still to be fetched as {pending}, one whose file could not
  // be as {unavailable}.
  function parseZone(text) {
    const t = text.trim();
    if (/^[+-]?[\d.:]+$/.test(t)) {
      const hours = readValue('parseZoneHours', t);
      return hours === null ? null : {hours};
    }
    if (!/^[A-Za-z][A-Za-z0-9_+\-/]*$/.test(t) || !zoneData.names.has(t)) return null;
    if (zoneData.failed.has(t)) return {unavailable: t};
    if (!zoneData.given.has(t)) return {pending: t};
    // The program's zone data decides, as the system's tz database does for --timezone.
    return page.module.knowsZone(t) ? {name: t} : null;
  }

  // The program's words for a zone field it cannot read: those of the fixed zone, which
  // the page's explanation completes with the named zones.
  function zoneMessage(text) {
    return readField('parseZoneHours', text).error || '';
  }

  function readFields() {
    const values = {};
    for (const name of FIELD_NAMES) {
      const element = $(name);
      values[name] = element.type === 'checkbox' ? (element.checked ? '1' : '0') : element.value;
    }
    return values;
  }

  function writeFields(values) {
    $(`method-${values.method}`).checked = true;
    $(`view-${values.view}`).checked = true;
    for (const name of FIELD_NAMES) {
      const element = $(name);
      if (element.type === 'checkbox') {
        element.checked = values[name] === '1';
      } else if (element.tagName === 'SELECT') {
        // A value the list lacks stays shown, as text, beside its message.
        for (const option of element.querySelectorAll('option.invalid')) option.remove();
        element.value = values[name];
        if (element.value !== values[name]) {
          const option = new Option(values[name], values[name]);
          option.className = 'invalid';
          element.append(option);
          element.value = values[name];
        }
      } else {
        element.value = values[name];
      }
    }
  }

  // Back to the page's defaults, the last session forgotten.
  function reset() {
    try {
      localStorage.removeItem(STORAGE_KEY);
    } catch (error) {
      // Storage refused: nothing was kept.
    }
    page.state = {...DEFAULTS, lang: page.state.lang};
    writeFields(page.state);
    $('restored').hidden = true;
    update();
  }

  // The fields' values checked: {request, style, zone, precise, errors}; each error is
  // {key} of the page's explanation and the program's own message.
  function interpret(values, method) {
    const errors = {};
    const read = (field, parser, key) => {
      const result = readField(parser, values[field]);
      if (result.error === undefined) return result.value;
      errors[field] = {key, message: result.error};
      return null;
    };
    const year = read('year', 'parseYear', 'year');
    const precise = method === 'precise';
    if (year !== null && precise && page.module.preciseYearError(year)) {
      errors.year = {key: 'preciseYear', message: page.module.preciseYearError(year)};
    }
    const latitude = read('latitude', 'parseLatitude', 'latitude');
    const longitude = read('longitude', 'parseLongitude', 'longitude');
    const zone = parseZone(values.zone);
    if (zone === null) errors.zone = {key: 'zone', message: zoneMessage(values.zone)};
    if (zone && zone.unavailable) {
      errors.zone = {key: 'zoneData', message: `the data of the zone ${zone.unavailable} is ` +
        'not here: it could not be fetched'};
    }
    // With hatching the Sun and the planet take the frame's colour (their fields are off).
    const colours = {};
    const followsFrame = (name) => values.hatching === '1' &&
      (name === 'sunColour' || name === 'planetColour');
    for (const name of COLOUR_NAMES) {
      if (!followsFrame(name)) colours[name] = read(name, 'parseColour', 'colour');
    }
    for (const name of COLOUR_NAMES) {
      if (followsFrame(name)) colours[name] = colours.frameColour;
    }
    // What the observer asks, which only the precise method computes.
    const minAltitude = String(values.minAltitude).trim() === '' ? null :
      read('minAltitude', 'parseMinAltitude', 'minAltitude');
    if (!TWILIGHTS.includes(values.twilight)) {
      errors.twilight = {
        key: 'twilight', message: `"${values.twilight}" is not civil, nautical or astronomical`,
      };
    }
    const observing = {
      minAltitudeDeg: minAltitude, twilight: values.twilight, moon: values.moon === '1',
      transit: values.transit === '1',
    };
    // The planet comes from a list; an address may carry anything else.
    const named = page.module.parsePlanet(String(values.planet).trim());
    const planet = named || 2;
    if (!named) {
      errors.planet = {key: 'planet', message: `"${values.planet}" is not a planet (1 to 7)`};
    }
    return {
      errors,
      zone,
      precise,
      observing,
      request: {
        year, planet, latitudeDeg: latitude, longitudeDeg: longitude,
        zoneHours: zone && zone.hours !== undefined ? zone.hours : 0,
        timeZoneName: zone && zone.name ? zone.name : '',
      },
      style: {
        marginX: MARGIN_X, marginY: MARGIN_Y, hatching: values.hatching === '1', ...colours,
      },
    };
  }

  // ---- Where the fields are kept ---------------------------------------------------

  // A kept value as the fields take it: text, and not endlessly long.
  const MAX_FIELD_LENGTH = 200;
  const keptText = (value) => String(value).slice(0, MAX_FIELD_LENGTH);
  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

  // The last session's fields, as far as they are text; {} when there are none.
  function storedState() {
    const state = {};
    try {
      const stored = JSON.parse(localStorage.getItem(STORAGE_KEY) || '{}');
      if (stored === null || typeof stored !== 'object') return state;
      for (const key of Object.keys(DEFAULTS)) {
        if (hasOwn(stored, key) && typeof stored[key] === 'string') state[key] = keptText(stored[key]);
      }
    } catch (error) {
      // Storage refused or spoilt: nothing to restore.
    }
    return state;
  }

  // The fields to start from: the address's when it names any field, else the last
  // session's (then `restored`, which the page says), else the defaults. Languages,
  // views and methods only among the page's own.
  function loadState() {
    const state = {...DEFAULTS};
    const params = new URLSearchParams(location.search);
    let restored = false;
    if (!FIELD_NAMES.some((key) => params.has(key))) {
      const stored = storedState();
      // The view and the language are preferences; the fields are the session.
      restored = [...FIELD_NAMES, 'method'].some((key) => hasOwn(stored, key) &&
        stored[key] !== DEFAULTS[key]);
      Object.assign(state, stored);
    }
    for (const key of Object.keys(DEFAULTS)) {
      if (params.has(key)) state[key] = keptText(params.get(key));
    }
    if (!hasOwn(TEXTS, state.lang)) state.lang = DEFAULTS.lang;
    if (!VIEWS.includes(state.view)) state.view = DEFAULTS.view;
    if (state.method !== 'precise' && state.method !== 'classic') state.method = DEFAULTS.method;
    for (const flag of ['hatching', 'moon', 'transit']) {
      if (state[flag] !== '0' && state[flag] !== '1') state[flag] = DEFAULTS[flag];
    }
    return {state, restored};
  }

  function saveState(state) {
    const params = new URLSearchParams();
    for (const key of Object.keys(DEFAULTS)) params.set(key, state[key]);
    history.replaceState(null, '', `${location.pathname}?${params}`);
    try {
      localStorage.setItem(STORAGE_KEY, JSON.stringify(state));
    } catch (error) {
      // Private windows may refuse storage; the address still holds everything.
    }
  }

  // ---- Words -----------------------------------------------------------------------

  function clock(hours) {
    let minutes = Math.round(hours * 60);
    minutes = ((minutes % 1440) + 1440) % 1440;
    return `${String(Math.floor(minutes / 60)).padStart(2, '0')}:${String(minutes % 60).padStart(2, '0')}`;
  }

  // A date {month, day} in words: "19 ian.".
  function dateText(texts, date) {
    return `${date.day} ${texts.months[date.month - 1]}`;
  }

  function degreesText(value, positive, negative) {
    return `${Math.abs(value).toFixed(4).replace(/\.?0+$/, '')}°${value < 0 ? negative : positive}`;
  }

  function zoneText(zone) {
    if (zone.name) return zone.name;
    const sign = zone.hours < 0 ? '-' : '+';
    const minutes = Math.round(Math.abs(zone.hours) * 60);
    const rest = minutes % 60 ? `:${String(minutes % 60).padStart(2, '0')}` : '';
    return `UT${sign}${Math.floor(minutes / 60)}${rest}`;
  }

  // The shortest stretch of the clock's 24 hours that holds all `values`, as its first
  // and last hour: evening times may run past midnight, morning ones back before it.
  function clockArc(values) {
    const sorted = [...values].sort((a, b) => a - b);
    let gapAfter = sorted.length - 1;
    let widest = sorted[0] + 24 - sorted[sorted.length - 1];
    for (let i = 0; i + 1 < sorted.length; i++) {
      if (sorted[i + 1] - sorted[i] > widest) {
        widest = sorted[i + 1] - sorted[i];
        gapAfter = i;
      }
    }
    return [sorted[(gapAfter + 1) % sorted.length], sorted[gapAfter]];
  }

  function durationText(texts, hours) {
    const minutes = Math.round(hours * 60);
    return texts.duration(Math.floor(minutes / 60), minutes % 60);
  }

  // The year's phenomena of the planet, or with `all` of every planet, as the program's
  // events file lists them (by the precise ephemeris, in its years): each {month, day,
  // hour, minute} in the request's zone, planet (its number), kind (its words, {ro, en}),
  // elongationDeg (at a greatest elongation, else null) and magnitude. Kept for the last
  // request.
  const UNIX_EPOCH_JD = 2440587.5;
  const phenomenaKept = {key: '', events: []};
  function phenomenaOf(parsed, all) {
    const request = all ? {...parsed.request, planet: 0} : parsed.request;
    const key = JSON.stringify(request);
    if (key !== phenomenaKept.key) {
      phenomenaKept.events = moduleValue(page.module.listPhenomena(request));
      phenomenaKept.key = key;
    }
    return phenomenaKept.events;
  }

  // One phenomenon in words: "19 ian., 18:00: elongație estică maximă (seara), 47,1°;
  // magnitudinea -4,5"; with `planet`, the planet's name before the kind ("Venus, ...").
  function phenomenonText(texts, event, planet) {
    const number = (value, digits) => value.toLocaleString(texts.locale,
      {minimumFractionDigits: digits, maximumFractionDigits: digits});
    const two = (value) => String(value).padStart(2, '0');
    const elongation = event.elongationDeg === null ? '' : `, ${number(event.elongationDeg, 1)}°`;
    const whose = planet ? `${planet}, ` : '';
    return `${dateText(texts, event)}, ${two(event.hour)}:${two(event.minute)}: ${whose}` +
      `${event.kind[texts.locale]}${elongation}; ${texts.magnitude} ${number(event.magnitude, 1)}`;
  }

  // The place in words: "Locul: 44.4139N, 26.0963E; ora fusului +2.".
  function placeText(texts, parsed) {
    return texts.place(degreesText(parsed.request.latitudeDeg, 'N', 'S'),
      degreesText(parsed.request.longitudeDeg, 'E', 'W'), zoneText(parsed.zone));
  }

  // The range of each of the `curves` (indices of the table's six columns) over the year.
  function curveTexts(texts, hours, curves) {
    const days = hours.length / 6;
    const lines = [];
    for (const c of curves) {
      const values = [];
      for (let d = 0; d < days; d++) {
        if (!Number.isNaN(hours[6 * d + c])) values.push(hours[6 * d + c]);
      }
      const name = texts.curves[c];
      if (!values.length) {
        lines.push(texts.curveNever(name));
        continue;
      }
      const [low, high] = clockArc(values);
      let text = texts.curveRange(name, clock(low), clock(high));
      if (values.length < days) text = text.replace(/\.$/, texts.curveSome(name, values.length) + '.');
      lines.push(text);
    }
    return lines;
  }

  // The stretches of the year in which the planet of `year` can be seen (the module's
  // rule: evenings and mornings, whole nights, the polar night); none if it cannot be.
  function visibleTexts(texts, year) {
    const stretches = year.visibility();
    const span = (r) => (r.from.month === r.to.month && r.from.day === r.to.day ?
      texts.onDay(dateText(texts, r.from)) :
      texts.stretch(dateText(texts, r.from), dateText(texts, r.to)));
    const range = (runs) => runs
      .map((r) => `${span(r)} ${texts.most(durationText(texts, r.mostHours))}`).join(texts.and);
    const of = (kind) => stretches.filter((r) => r.kind === kind);
    const visible = [];
    for (const kind of ['evening', 'morning']) {
      if (of(kind).length) visible.push(`${texts[kind]}: ${range(of(kind))}.`);
    }
    for (const kind of ['allNight', 'polarNight']) {
      if (of(kind).length) visible.push(`${texts[kind]}: ${of(kind).map(span).join(texts.and)}.`);
    }
    return visible;
  }

  // The chart in words: the place, the range of every curve and the stretches in which
  // the planet can be seen.
  function describe(texts, year, parsed) {
    const visible = visibleTexts(texts, year);
    return {
      lines: [placeText(texts, parsed)],
      curveLines: curveTexts(texts, year.eventHours(), [0, 1, 2, 3, 4, 5]),
      visible: visible.length ? visible : [texts.never(planetNames()[parsed.request.planet - 1])],
    };
  }

  // The overview sheet in words: the place, for each planet the stretches in which it
  // can be seen, and the Sun's curves, which are every planet's.
  function describeSheet(texts, years, parsed) {
    const names = planetNames();
    return {
      lines: [placeText(texts, parsed)],
      visible: years.map((year, i) => {
        const visible = visibleTexts(texts, year);
        return texts.sheetPlanet(names[i], visible.length ? visible.join(' ') : texts.sheetNever);
      }),
      curvesHeading: texts.sheetSun,
      planetsNamed: true,
      curveLines: curveTexts(texts, years[0].eventHours(), [0, 1, 2, 3]),
    };
  }

  // ---- Drawing ---------------------------------------------------------------------

  const page = {
    module: null,
    years: new Map(),  // the WebYears of the last good requests, by request and method
    parsed: null,      // the last good fields, interpreted
    shown: {view: '', lang: ''},  // how the chart on the page is shown
    state: null,
    palette: null,
    timings: {ready: null, redraw: null},
  };

  function texts() {
    return TEXTS[page.state.lang];
  }

  function applyTexts() {
    const t = texts();
    document.documentElement.lang = page.state.lang;
    for (const element of document.querySelectorAll('[data-text]')) {
      const text = t[element.dataset.text];
      if (typeof text === 'string') element.textContent = text;
    }
    $('city-list').setAttribute('aria-label', t.cityList);
    const language = $('language');
    language.textContent = t.language;
    language.lang = page.state.lang === 'ro' ? 'en' : 'ro';
    const planet = $('planet');
    const chosen = planet.value || page.state.planet;
    planet.replaceChildren(...planetNames().map((name, i) => new Option(name, String(i + 1))));
    planet.value = chosen;
  }

  // The program's message with the refused text cut short when it is long.
  function shortMessage(message) {
    const quoted = /^"([^]*)"( is not [^]*)$/.exec(message);
    if (!quoted || quoted[1].length <= 40) return message;
    return `"${quoted[1].slice(0, 40)}…"${quoted[2]}`;
  }

  // Each field's explanation in the page's language and, under it, the program's own
  // words for what it refused.
  function showErrors(errors) {
    const t = texts();
    for (const name of FIELD_NAMES) {
      const box = $(`${name}-error`);
      if (!box) continue;
      const error = errors[name];
      if (error && COLOUR_NAMES.includes(name)) $('colours').open = true;
      if (error && (name === 'minAltitude' || name === 'twilight')) $('observer').open = true;
      box.replaceChildren();
      if (error) {
        const words = document.createElement('span');
        words.textContent = t.errors[error.key];
        const program = document.createElement('span');
        program.className = 'program-message';
        program.textContent = shortMessage(error.message);
        box.append(words, program);
      }
      $(name).setAttribute('aria-invalid', error ? 'true' : 'false');
    }
  }

  function showSwatches(values) {
    // With hatching the Sun and the planet are drawn in the frame's colour, as the
    // command line and the dialogue draw them.
    const hatching = values.hatching === '1';
    for (const name of ['sunColour', 'planetColour']) {
      $(name).disabled = hatching;
      $(name).closest('.field').classList.toggle('follows-frame', hatching);
    }
    for (const name of COLOUR_NAMES) {
      const followsFrame = hatching && (name === 'sunColour' || name === 'planetColour');
      const colour = readValue('parseColour', followsFrame ? values.frameColour : values[name]);
      const swatch = document.querySelector(`[data-colour="${name}"] .swatch`);
      swatch.style.background = colour === null ? 'transparent' :
        `#${page.palette[colour].toString(16).padStart(6, '0')}`;
      swatch.classList.toggle('empty', colour === null);
    }
  }

  // The A4 page's smallest text (6.5 pt on 595 pt) stays at 9 CSS px or more only in a
  // column this wide; a narrower one shows the narrow page of a phone's screen.
  const NARROW_BELOW_PX = (9 / 6.5) * 595.28;

  function narrowColumn() {
    return ($('chart').clientWidth || 640) < NARROW_BELOW_PX;
  }

  function drawScreen(canvas, year, style) {
    const pixels = moduleValue(year.screen(style));
    const context = canvas.getContext('2d');
    const image = context.createImageData(640, 480);
    const rgba = new Uint32Array(image.data.buffer);
    const colours = page.palette.map((c) =>
      0xff000000 | ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff));
    for (let i = 0; i < pixels.length; i++) rgba[i] = colours[pixels[i]];
    context.putImageData(image, 0, 0);
  }

  // The year's table of the last good fields, by the precise method or the classic one:
  // computed once, the last few kept.
  function yearOf(precise) {
    const {parsed} = page;
    const key = JSON.stringify([parsed.request, precise, precise ? parsed.observing : null]);
    let year = page.years.get(key);
    if (!year) {
      year = moduleValue(page.module.makeYear(parsed.request, precise, parsed.observing));
      page.years.set(key, year);
      while (page.years.size > 4) {
        const [oldest, old] = page.years.entries().next().value;
        old.delete();
        page.years.delete(oldest);
      }
    }
    return year;
  }

  // The program's SVG document in `box`, parsed as SVG (never as HTML).
  function showSvg(box, text) {
    const document_ = new DOMParser().parseFromString(text, 'image/svg+xml');
    const svg = document_.documentElement;
    if (svg.namespaceURI !== 'http://www.w3.org/2000/svg') {
      box.replaceChildren();
      return;
    }
    box.replaceChildren(document.importNode(svg, true));
  }

  // The overview sheet of all the planets for the last good fields on `paper` ("a4",
  // "letter" or "narrow"), in the page's language: the program's SVG, the last one kept.
  const overviewKept = {key: '', svg: '', years: []};
  function overviewSvg(paper) {
    return overviewOf(paper).svg;
  }

  // The same sheet with the years of its planets, Mercury first: {svg, years}.
  function overviewOf(paper) {
    const {parsed} = page;
    const english = page.state.lang === 'en';
    const key = JSON.stringify([{...parsed.request, planet: 0}, parsed.precise,
      parsed.precise ? parsed.observing : null, english, paper]);
    if (key !== overviewKept.key) {
      const made = page.module.overview(parsed.request, parsed.precise, parsed.observing,
        english, paper);
      if (made.error !== undefined) throw new ModuleFailure(made.error);
      for (const year of overviewKept.years) year.delete();
      overviewKept.key = key;
      overviewKept.svg = made.svg;
      overviewKept.years = made.years;
    }
    return overviewKept;
  }

  // A chart of the program's (the planet's or the overview) in the print view's box.
  function showChart(svgText, narrow, title) {
    showSvg($('print-view'), svgText);
    $('print-view').classList.toggle('narrow', narrow);
    const svg = $('print-view').querySelector('svg');
    if (svg) {
      svg.setAttribute('role', 'img');
      svg.setAttribute('aria-label', title);
    }
  }

  function render() {
    const t = texts();
    const {parsed} = page;
    const {view} = page.state;
    // The screen is the classic method's, as in the dialogue; the overview has a year
    // of each planet.
    const year = view === 'overview' ? null : yearOf(parsed.precise && view !== 'screen');
    $('view-note').textContent = parsed.precise && view === 'screen' ? t.screenClassic : '';
    const narrow = narrowColumn();
    page.shown = {view, lang: page.state.lang, narrow};
    const title = view === 'overview' ? t.overviewTitle(parsed.request.year) :
      t.title(planetNames()[parsed.request.planet - 1], parsed.request.year);
    $('chart-title').textContent = title;
    $(`view-${view}`).checked = true;
    $(`method-${page.state.method}`).checked = true;
    $('print-view').hidden = view === 'screen';
    $('screen-view').hidden = view !== 'screen';
    const paper = narrow ? 'narrow' : 'a4';
    if (view === 'print') {
      showChart(moduleValue(year.svg(page.state.lang === 'en', paper)), narrow, title);
    } else if (view === 'overview') {
      const sheet = overviewOf(paper);
      showChart(sheet.svg, narrow, title);
      showDescription(t, title, describeSheet(t, sheet.years, parsed), phenomenaOf(parsed, true));
      return;
    } else {
      const canvas = $('screen');
      drawScreen(canvas, year, parsed.style);
      canvas.setAttribute('aria-label', t.screenLabel(year.screenTitle()));
    }
    showDescription(t, title, describe(t, year, parsed), phenomenaOf(parsed, false));
  }

  // The chart's words under it (see describe) and the year's phenomena (see phenomenaOf).
  function showDescription(t, title, words, events) {
    const description = $('description');
    description.replaceChildren();
    const paragraph = (text) => {
      const p = document.createElement('p');
      p.textContent = text;
      return p;
    };
    description.append(paragraph(title), ...words.lines.map(paragraph),
      ...words.visible.map(paragraph));
    if (words.curvesHeading) description.append(paragraph(words.curvesHeading));
    const list = document.createElement('ul');
    list.className = 'curves';
    for (const text of words.curveLines) {
      const item = document.createElement('li');
      item.textContent = text;
      list.append(item);
    }
    description.append(list);
    $('download-ics').hidden = !events.length;
    if (events.length) {
      const heading = document.createElement('h4');
      heading.textContent = t.phenomena;
      const items = document.createElement('ul');
      items.className = 'phenomena';
      for (const event of events) {
        const item = document.createElement('li');
        item.textContent = phenomenonText(t, event,
          words.planetsNamed ? planetNames()[event.planet - 1] : null);
        items.append(item);
      }
      description.append(heading, items);
    }
  }

  // Reads the fields and redraws, or marks what is wrong. A named zone whose file is still
  // to be fetched is fetched first: then the promise of the update that follows.
  function update() {
    const values = readFields();
    showSwatches(values);
    const parsed = interpret(values, page.state.method);
    showErrors(parsed.errors);
    const t = texts();
    const bad = Object.keys(parsed.errors).length > 0;
    page.state = {...page.state, ...values};
    // Until a first chart is drawn there is nothing to show, describe or download.
    const nothing = !page.parsed && bad;
    for (const button of document.querySelectorAll('.downloads button')) button.disabled = nothing;
    $('chart').hidden = nothing;
    document.querySelector('.description').hidden = nothing;
    if (bad) {
      $('status').textContent = page.parsed ? t.keptChart : t.fixFields;
      document.body.dataset.state = 'kept';
      document.body.dataset.pending = 'false';
      // The last good chart, still shown in the view and language asked for.
      if (page.parsed && (page.shown.view !== page.state.view ||
          page.shown.lang !== page.state.lang)) {
        shown(render);
      }
      return undefined;
    }
    if (parsed.zone.pending) {
      $('status').textContent = t.zoneLoading(parsed.zone.pending);
      document.body.dataset.pending = 'true';
      return loadZone(parsed.zone.pending).then(update);
    }
    document.body.dataset.pending = 'false';
    $('status').textContent = '';
    saveState(page.state);
    const started = performance.now();
    page.parsed = parsed;
    if (!shown(render)) return undefined;
    page.timings.redraw = performance.now() - started;
    document.body.dataset.state = 'drawn';
    document.body.dataset.redraws = String(Number(document.body.dataset.redraws || 0) + 1);
    showTimings();
    return undefined;
  }

  // What the module could not compute or draw, said in the status line as the program
  // says it; nothing of the failed chart is left on the page, and nothing to download.
  function showFailure(message) {
    page.parsed = null;
    $('chart').hidden = true;
    document.querySelector('.description').hidden = true;
    for (const button of document.querySelectorAll('.downloads button')) button.disabled = true;
    $('status').textContent = `planetvis: ${shortMessage(message)}`;
    document.body.dataset.state = 'failed';
  }

  // Runs `action` (a drawing or a download); false, with the failure shown, where the
  // module could not do its part.
  function shown(action) {
    try {
      action();
      return true;
    } catch (error) {
      if (!(error instanceof ModuleFailure)) throw error;
      showFailure(error.message);
      return false;
    }
  }

  function showTimings() {
    const {ready, redraw} = page.timings;
    if (ready === null) return;
    document.body.dataset.readyMs = ready.toFixed(1);
    if (redraw === null) return;
    document.body.dataset.redrawMs = redraw.toFixed(1);
    $('timing').textContent = texts().timing(Math.round(ready), redraw.toFixed(1));
  }

  // ---- Downloads -------------------------------------------------------------------

  // The downloads' names: "planetvis-venus-1993", and for the overview sheet's files
  // "planetvis-overview-1993".
  function fileStem(chart) {
    const {request} = page.parsed;
    const name = chart && page.state.view === 'overview' ? 'overview' :
      page.module.planetFileName(request.planet);
    return `planetvis-${name}-${request.year}`;
  }

  function download(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The print chart on the chosen paper, A4 or letter, as the program's --chart writes it:
  // the planet's, or in the overview's view the overview sheet (--sheet overview).
  function paperSvg() {
    const paper = $('paper').value === 'letter' ? 'letter' : 'a4';
    if (page.state.view === 'overview') return overviewSvg(paper);
    return moduleValue(yearOf(page.parsed.precise).svg(page.state.lang === 'en', paper));
  }

  function downloadSvg() {
    if (!page.parsed) return;
    download(`${fileStem(true)}.svg`, new Blob([paperSvg()], {type: 'image/svg+xml'}));
  }

  // The CRC-32 of PNG's chunks (ISO 3309; the reflected polynomial 0xedb88320).
  const CRC_TABLE = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // The browser's PNG `blob` giving the resolution it was drawn at, as the program's PNG
  // charts do: a pHYs chunk of `dpi` in pixels a metre after the header, in place of any
  // the browser wrote.
  async function withResolution(blob, dpi) {
    const png = new Uint8Array(await blob.arrayBuffer());
    const view = new DataView(png.buffer);
    const phys = new Uint8Array(21);
    const physView = new DataView(phys.buffer);
    const perMetre = Math.round(dpi / 0.0254);
    physView.setUint32(0, 9);
    phys.set([0x70, 0x48, 0x59, 0x73], 4);  // "pHYs"
    physView.setUint32(8, perMetre);
    physView.setUint32(12, perMetre);
    phys[16] = 1;  // the unit: the metre
    physView.setUint32(17, crc32(phys.subarray(4, 17)));
    const parts = [png.subarray(0, 33), phys];  // the signature and the header first
    for (let at = 33; at < png.length;) {
      const end = at + 12 + view.getUint32(at);
      if (String.fromCharCode(...png.subarray(at + 4, at + 8)) !== 'pHYs') {
        parts.push(png.subarray(at, end));
      }
      at = end;
    }
    return new Blob(parts, {type: 'image/png'});
  }

  // The print chart as PNG at the chosen resolution, drawn by the browser from its SVG.
  function downloadChartPng() {
    if (!page.parsed) return;
    const svg = paperSvg();
    const size = /viewBox="0 0 ([\d.]+) ([\d.]+)"/.exec(svg);
    const dpi = Number($('dpi').value) || 300;
    const image = new Image();
    const url = URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'}));
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = Math.round((Number(size[1]) / 72) * dpi);
      canvas.height = Math.round((Number(size[2]) / 72) * dpi);
      const context = canvas.getContext('2d');
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      URL.revokeObjectURL(url);
      canvas.toBlob(async (blob) => download(`${fileStem(true)}-chart-${dpi}dpi.png`,
        await withResolution(blob, dpi)), 'image/png');
    };
    image.onerror = () => URL.revokeObjectURL(url);
    image.src = url;
  }

  // The print view: the chart's page alone on the chosen paper (style.css hides the rest).
  function preparePrint() {
    if (!page.parsed) return;
    const paper = $('paper').value === 'letter' ? 'letter' : 'A4';
    showSvg($('print-page'), paperSvg());
    let style = $('paper-size');
    if (!style) {
      style = document.createElement('style');
      style.id = 'paper-size';
      document.head.append(style);
    }
    style.textContent = `@page { size: ${paper} portrait; margin: 0; }`;
  }

  function downloadPng() {
    if (!page.parsed) return;
    const canvas = document.createElement('canvas');
    canvas.width = 640;
    canvas.height = 480;
    drawScreen(canvas, yearOf(false), page.parsed.style);
    canvas.toBlob((blob) => download(`${fileStem()}.png`, blob), 'image/png');
  }

  // The phenomena as the program's iCalendar file, stamped now.
  function downloadICalendar() {
    if (!page.parsed) return;
    const stamp = Date.now() / 86400000 + UNIX_EPOCH_JD;
    const made = page.module.iCalendar(page.parsed.request, page.state.lang === 'en', stamp);
    if (made.error !== undefined) throw new ModuleFailure(made.error);
    if (made.text) download(`${fileStem()}.ics`, new Blob([made.text], {type: 'text/calendar'}));
  }

  function downloadCsv() {
    if (!page.parsed) return;
    download(`${fileStem()}.csv`, new Blob([moduleValue(yearOf(page.parsed.precise).csv())],
      {type: 'text/csv'}));
  }

  // ---- Place -----------------------------------------------------------------------

  function locate() {
    const t = texts();
    const status = $('locate-status');
    if (!navigator.geolocation) {
      status.textContent = t.locateFailed;
      return;
    }
    status.textContent = t.locating;
    navigator.geolocation.getCurrentPosition((position) => {
      const {latitude, longitude} = position.coords;
      $('latitude').value = `${Math.abs(latitude).toFixed(4)}${latitude < 0 ? 'S' : 'N'}`;
      $('longitude').value = `${Math.abs(longitude).toFixed(4)}${longitude < 0 ? 'W' : 'E'}`;
      const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;
      if (zone) $('zone').value = zone;
      status.textContent = texts().located($('zone').value);
      update();
    }, () => {
      status.textContent = texts().locateFailed;
    }, {timeout: 15000, maximumAge: 600000});
  }

  // ---- The site's files -------------------------------------------------------------

  // Each file of the build asked for by its content's version (web/stamp_site.py puts
  // them in index.html), so that a new page.js never runs with an old module; the site's
  // version is reported on the page's body.
  const SITE = JSON.parse(document.documentElement.dataset.site || '{"files": {}}');
  document.body.dataset.site = SITE.version || 'unstamped';
  function versioned(name) {
    return SITE.files[name] ? `${name}?v=${SITE.files[name]}` : name;
  }
  // Where a module finds its .wasm: beside its script, by its version.
  function locateModuleFile(path, prefix) {
    return prefix + versioned(path);
  }

  // ---- Cities ----------------------------------------------------------------------

  // The gazetteer's module, loaded when a city is first searched for.
  let citiesModule = null;
  function loadCities() {
    if (!citiesModule) {
      citiesModule = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = versioned('cities.js');
        script.onload = () => createCities({locateFile: locateModuleFile}).then(resolve, reject);
        script.onerror = reject;
        document.head.append(script);
      });
      citiesModule.catch(() => {
        citiesModule = null;
      });
    }
    return citiesModule;
  }

  const degreesField = (value, positive, negative) =>
    `${Math.abs(value).toFixed(5).replace(/\.?0+$/, '')}${value < 0 ? negative : positive}`;

  // The city's place and zone into the fields, and the chart redrawn.
  function fillCity(city) {
    $('latitude').value = degreesField(city.latitudeDeg, 'N', 'S');
    $('longitude').value = degreesField(city.longitudeDeg, 'E', 'W');
    $('zone').value = city.timeZone;
    $('city-status').textContent = texts().cityFilled(city.label);
    update();
  }

  function showSuggestions(cities) {
    const list = $('city-list');
    list.replaceChildren(...cities.map((city) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = city.label;
      button.addEventListener('click', () => {
        $('city').value = city.label;
        list.replaceChildren();
        fillCity(city);
      });
      item.append(button);
      return item;
    }));
  }

  // As a name is typed: the cities it begins, and the place filled in as soon as it
  // names one city as the command line's --city would find it.
  let citySearch = 0;
  async function searchCity() {
    const text = $('city').value.trim();
    const search = ++citySearch;
    if (text.length < 2) {
      showSuggestions([]);
      return;
    }
    let cities;
    if (!citiesModule) $('city-status').textContent = texts().cityLoading;
    try {
      cities = await loadCities();
    } catch (error) {
      $('city-status').textContent = texts().cityFailed;
      return;
    }
    if (search !== citySearch) return;
    const found = cities.find(text);
    const suggestions = cities.suggestions(text, 8, page.state.lang);
    showSuggestions(suggestions);
    if (found.city) {
      fillCity(found.city);
    } else {
      $('city-status').textContent = suggestions.length ? '' : found.error;
    }
  }

  // ---- Start -----------------------------------------------------------------------

  // The named zones to choose from: those the site has the data of.
  function fillZoneList() {
    $('zones').replaceChildren(...[...zoneData.names].map((name) => new Option('', name)));
  }

  function start(module) {
    page.module = module;
    page.palette = Array.from(module.palette());
    const loaded = loadState();
    page.state = loaded.state;
    // An address may name the planet as the command line does ("?planet=marte"); the
    // list holds its number.
    const named = module.parsePlanet(String(page.state.planet).trim());
    if (named) page.state.planet = String(named);
    $('restored').hidden = !loaded.restored;
    applyTexts();
    writeFields(page.state);
    fillZoneList();
    // The screen's options stay folded on a phone, where the chart should come soon after
    // the place.
    $('colours').open = window.matchMedia('(min-width: 52rem)').matches;
    $('observer').open = ['minAltitude', 'twilight', 'moon', 'transit']
      .some((key) => page.state[key] !== DEFAULTS[key]);
    for (const name of FIELD_NAMES) $(name).addEventListener('input', update);
    // A zone's file that could not be fetched is asked for again when the zone is typed.
    $('zone').addEventListener('input', () => zoneData.failed.clear(), {capture: true});
    for (const key of ['view', 'method']) {
      for (const radio of document.querySelectorAll(`input[name="${key}"]`)) {
        radio.addEventListener('change', () => {
          page.state[key] = radio.value;
          update();
        });
      }
    }
    $('language').addEventListener('click', () => {
      page.state.lang = page.state.lang === 'ro' ? 'en' : 'ro';
      applyTexts();
      update();
    });
    $('locate').addEventListener('click', locate);
    $('city').addEventListener('input', searchCity);
    $('city').addEventListener('keydown', (event) => {
      if (event.key === 'Enter') event.preventDefault();
    });
    $('reset').addEventListener('click', reset);
    $('edit').addEventListener('click', () => {
      $('form').scrollIntoView({block: 'start'});
      $('year').focus({preventScroll: true});
    });
    $('planet').addEventListener('change', () => {
      for (const option of $('planet').querySelectorAll('option.invalid')) {
        if (!option.selected) option.remove();
      }
    });
    $('download-svg').addEventListener('click', () => shown(downloadSvg));
    $('download-chart-png').addEventListener('click', () => shown(downloadChartPng));
    $('print').addEventListener('click', () => {
      if (!shown(preparePrint)) return;
      window.print();
    });
    window.addEventListener('beforeprint', () => shown(preparePrint));
    $('download-png').addEventListener('click', () => shown(downloadPng));
    $('download-csv').addEventListener('click', () => shown(downloadCsv));
    $('download-ics').addEventListener('click', () => shown(downloadICalendar));
    $('form').addEventListener('submit', (event) => event.preventDefault());
    // The narrow page follows the column's width.
    let resizing = 0;
    window.addEventListener('resize', () => {
      cancelAnimationFrame(resizing);
      resizing = requestAnimationFrame(() => {
        if (page.parsed && page.state.view !== 'screen' && narrowColumn() !== page.shown.narrow) {
          render();
        }
      });
    });
    // Ready once the first chart is drawn (after its zone's file, for a named zone).
    Promise.resolve(update()).then(() => {
      page.timings.ready = performance.now();
      showTimings();
      document.body.dataset.ready = 'true';
    });
  }

  // Kept for a visit without the network; the page works the same without it.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register(versioned('sw.js')).catch(() => {});
  }

  $('status').textContent = TEXTS[loadState().state.lang].loading;
  const failed = () => {
    $('status').textContent = TEXTS[loadState().state.lang].loadFailed;
  };
  if (typeof createPlanetvis === 'function') {
    Promise.all([createPlanetvis({locateFile: locateModuleFile}), loadZoneNames()])
      .then(([module]) => start(module), failed);
  } else {
    failed();
  }
})();
