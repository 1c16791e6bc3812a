// SPDX-License-Identifier: MIT
// persiandate: the Persian (Solar Hijri) calendar, Iran's lunar Hijri calendar and its official
// holidays, from the PersianDate C++ library compiled to WebAssembly. This file decodes
// arguments, maps the engine's answers onto JavaScript values and errors, and reads time zones
// through Intl; every calendar fact comes from the engine.
let E = null; // the module's exports once init() has run
let memory = null;
let u16 = null; // views of the module's memory, renewed when it grows
let i32 = null;
let u8 = null;
let fieldsAt = 0; // the exchange areas, as indexes into the views
let chunk = null;
let ready = null;

// The module's bytes, from the package's own file beside this one: read from disk under Node,
// loaded from the same place as this module in a browser.
async function engineBytes() {
  const url = new URL('./engine.wasm', import.meta.url);
  if (url.protocol === 'file:' && typeof process === 'object' && process.versions?.node) {
    const { readFile } = await import('node:fs/promises');
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`persiandate: cannot load ${url}: ${response.status} ${response.statusText}`);
  return response.arrayBuffer();
}

/** Loads the engine; call and await once before anything else (later calls share the first). */
export function init() {
  ready ??= (async () => {
    const { instance } = await WebAssembly.instantiate(await engineBytes(), {});
    instance.exports._initialize();
    E = instance.exports;
    memory = E.memory;
    views();
    chunk = {
      size: E.pd_chunk_size(),
      days: E.pd_chunk_days() >> 2,
      years: E.pd_chunk_years() >> 2,
      months: E.pd_chunk_months(),
      dayOfMonth: E.pd_chunk_day_of_month(),
      flags: E.pd_chunk_flags(),
    };
  })();
  ready.catch(() => { ready = null; }); // a failed load may be tried again
  return ready;
}

// The views, made again after the memory grew (which leaves the old ones detached, of length 0).
function views() {
  if (u8 !== null && u8.length !== 0) return;
  u8 = new Uint8Array(memory.buffer);
  u16 = new Uint16Array(memory.buffer);
  i32 = new Int32Array(memory.buffer);
  fieldsAt = E.pd_fields() >> 2;
}

function engine() {
  if (E === null) throw new Error('persiandate: await init() before calling the library');
  views();
  return E;
}

// ---- Arguments and errors

function quote(value) {
  if (typeof value === 'string') return JSON.stringify(value);
  if (typeof value === 'bigint') return `${value}n`;
  if (value instanceof Date) return `Date(${Number.isNaN(value.getTime()) ? 'Invalid Date' : value.toISOString()})`;
  if (value !== null && typeof value === 'object') {
    try {
      return JSON.stringify(value) ?? String(value);
    } catch {
      return Object.prototype.toString.call(value);
    }
  }
  return String(value);
}

const utf8 = new TextDecoder();
const toUtf8 = new TextEncoder();

function describe(why) {
  const n = engine().pd_describe(why);
  const at = E.pd_bytes(n);
  views();
  return utf8.decode(u8.subarray(at, at + n));
}

// A UTF-8 text into the module's byte area.
function putBytes(bytes) {
  const at = engine().pd_bytes(bytes.length);
  views();
  u8.set(bytes, at);
}

const OUT_OF_RANGE = 2;
const TWO_DIGIT_YEAR = 3;

function noDate(input, why) {
  return new RangeError(`${quote(input)}: ${describe(why)}`);
}

function integer(value, name) {
  if (typeof value !== 'number') throw new TypeError(`${name} must be a number, not ${quote(value)}`);
  if (!Number.isInteger(value)) throw new RangeError(`${name} must be a whole number, not ${quote(value)}`);
  return value;
}

function int32(value, name) {
  if ((value | 0) === value) return value;
  integer(value, name);
  if (value < -2147483648 || value > 2147483647) throw new RangeError(`${name} ${quote(value)}: ${describe(OUT_OF_RANGE)}`);
  return value;
}

function optionsObject(options) {
  if (options === undefined) return EMPTY;
  if (options === null || typeof options !== 'object') throw new TypeError(`options must be an object, not ${quote(options)}`);
  return options;
}
const EMPTY = Object.freeze({});

function choice(options, name, choices, fallback) {
  const value = options[name];
  if (value === undefined) return fallback;
  const code = choices[value];
  if (typeof value !== 'string' || code === undefined || !Object.hasOwn(choices, value)) {
    const words = Object.keys(choices).map((w) => `'${w}'`).join(', ');
    throw new RangeError(`${name} must be one of ${words}, not ${quote(value)}`);
  }
  return code;
}

const RULES = { observed: 0, arithmetic: 1 };
const RULE_NAMES = ['observed', 'arithmetic'];
const NAME_SETS = { persian: 0, dari: 1, pashto: 2, kurdish: 3, latin: 4 };
const DIGITS = { ascii: 0, persian: 1, arabic: 2, 'arabic-indic': 2 };
const LETTERS = { 'as-defined': 0, persian: 1 };
const SOURCES = ['observed', 'published', 'predicted'];
const PERIODS = { week: 0, month: 1, quarter: 2, year: 3 };

function ruleOf(options) {
  return choice(optionsObject(options), 'rule', RULES, 0);
}

// ---- Texts in and out of the module

let patternInSlot = null; // the pattern slot's text, kept while the same pattern comes again

function putText(slot, text) {
  if (slot === 1) {
    if (text === patternInSlot) return;
    patternInSlot = null;
  }
  const at = engine().pd_text(slot, text.length) >> 1;
  views();
  for (let i = 0; i < text.length; ++i) u16[at + i] = text.charCodeAt(i);
  if (slot === 1) patternInSlot = text;
}

const fromCharCode = String.fromCharCode;

function takeResult(length) {
  views();
  const at = E.pd_result() >> 1;
  if (length <= 64) {
    // Eight units a call, the fastest way for the short texts of dates.
    let out = '';
    let i = at;
    const end = at + length;
    for (; i + 8 <= end; i += 8) out += fromCharCode(u16[i], u16[i + 1], u16[i + 2], u16[i + 3], u16[i + 4], u16[i + 5], u16[i + 6], u16[i + 7]);
    for (; i < end; ++i) out += fromCharCode(u16[i]);
    return out;
  }
  if (length <= 4096) return fromCharCode.apply(null, u16.subarray(at, at + length));
  let out = '';
  for (let i = 0; i < length; i += 4096) out += String.fromCharCode.apply(null, u16.subarray(at + i, at + Math.min(length, i + 4096)));
  return out;
}

function textArg(value, name) {
  if (typeof value !== 'string') throw new TypeError(`${name} must be a string, not ${quote(value)}`);
  return value;
}

// ---- Time zones: a Date's calendar day and time of day, through Intl.DateTimeFormat

const zoneFormats = new Map();

function zoneFormat(timeZone) {
  let format = zoneFormats.get(timeZone);
  if (format === undefined) {
    format = new Intl.DateTimeFormat('en-US-u-ca-gregory-nu-latn', {
      timeZone, hourCycle: 'h23', era: 'short', year: 'numeric', month: 'numeric', day: 'numeric',
      hour: 'numeric', minute: 'numeric', second: 'numeric',
    });
    zoneFormats.set(timeZone, format);
  }
  return format;
}

// The Gregorian fields and time of day of an instant in a zone (the runtime's when undefined).
function wallClock(ms, timeZone) {
  if (timeZone === undefined) {
    const d = new Date(ms);
    return [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds()];
  }
  if (typeof timeZone !== 'string') throw new TypeError(`timeZone must be a string, not ${quote(timeZone)}`);
  const f = [0, 0, 0, 0, 0, 0];
  let bc = false;
  for (const part of zoneFormat(timeZone).formatToParts(ms)) {
    const at = WALL_PARTS[part.type];
    if (at !== undefined) f[at] = Number(part.value);
    else if (part.type === 'era') bc = part.value === 'BC' || part.value === 'B';
  }
  if (bc) f[0] = 1 - f[0];
  return f;
}
const WALL_PARTS = { year: 0, month: 1, day: 2, hour: 3, minute: 4, second: 5 };

function dateArg(date, name) {
  if (!(date instanceof Date)) throw new TypeError(`${name} must be a Date, not ${quote(date)}`);
  const ms = date.getTime();
  if (Number.isNaN(ms)) throw new RangeError(`${name} is an Invalid Date`);
  return ms;
}

function dayOfDate(date, timeZone) {
  const f = wallClock(dateArg(date, 'date'), timeZone);
  return engine().pd_day_of_gregorian(f[0], f[1], f[2]);
}

// A day given as a PersianDate, a HijriDate, a Date (its day in options.timeZone) or a number
// of days from 1970-01-01.
function dayArg(value, options, name = 'day') {
  if (value instanceof PersianDate || value instanceof HijriDate) return value.epochDay;
  if (value instanceof Date) return dayOfDate(value, optionsObject(options).timeZone);
  if (typeof value === 'number') return integer(value, name);
  throw new TypeError(`${name} must be a PersianDate, a Date or a number of days, not ${quote(value)}`);
}

// ---- PersianDate

const MAKE = Symbol('make'); // a PersianDate of a day
const DATE = Symbol('date'); // one whose date the engine has just put in fields

/** A day of the Persian calendar under a rule (observed by default): immutable. */
export class PersianDate {
  // The date alone; the weekday, the day of the year and the week come from the engine when
  // asked for, which most dates never are.
  #epochDay; #rule; #year; #month; #day;

  /** new PersianDate(1404, 1, 1) or new PersianDate(1404, 1, 1, { rule: 'arithmetic' }). */
  constructor(year, month, day, options) {
    if (year !== DATE) {
      if (year === MAKE) {
        this.#epochDay = month;
        this.#rule = day;
      } else {
        const rule = ruleOf(options);
        int32(year, 'year');
        int32(month, 'month');
        int32(day, 'day');
        const at = engine().pd_day_of(year, month, day, rule);
        if (Number.isNaN(at)) throw noDate(`${written(year, month, day)}`, i32[fieldsAt]);
        this.#epochDay = at;
        this.#rule = rule;
      }
      const why = engine().pd_date(this.#epochDay, this.#rule);
      if (why !== 0) throw noDate(this.#epochDay, why);
    } else {
      // Made by the caller's engine call, which left the date in fields.
      this.#epochDay = month;
      this.#rule = day;
    }
    const f = fieldsAt;
    this.#year = i32[f];
    this.#month = i32[f + 1];
    this.#day = i32[f + 2];
  }

  // Fact i of the engine's facts of the day (3 weekday, 4 day of the year, 5 week).
  #fact(i) {
    engine().pd_facts(this.#epochDay, this.#rule);
    return i32[fieldsAt + i];
  }

  /** The date of {year, month, day} (or another PersianDate's day) under options.rule. */
  static from(fields, options) {
    if (fields instanceof PersianDate) return PersianDate.fromEpochDay(fields.epochDay, options);
    if (fields === null || typeof fields !== 'object') throw new TypeError(`expected {year, month, day}, not ${quote(fields)}`);
    return new PersianDate(fields.year, fields.month, fields.day, options);
  }

  /** The date of a day counted from 1970-01-01 (day 0). */
  static fromEpochDay(epochDay, options) {
    const rule = ruleOf(options);
    integer(epochDay, 'epochDay');
    engine();
    return new PersianDate(MAKE, epochDay, rule);
  }

  /** The date of a Date's calendar day in options.timeZone (the runtime's zone by default). */
  static fromDate(date, options) {
    const o = optionsObject(options);
    const rule = ruleOf(o);
    return new PersianDate(MAKE, dayOfDate(date, o.timeZone), rule);
  }

  /** The date of a proleptic Gregorian date (month 1 to 12). */
  static fromGregorian(year, month, day, options) {
    const rule = options === undefined ? 0 : ruleOf(options);
    const at = engine().pd_date_of_gregorian(int32(year, 'year'), int32(month, 'month'), int32(day, 'day'), rule);
    if (Number.isNaN(at)) throw new RangeError(`${quote(`${year}-${month}-${day}`)}: ${describe(i32[fieldsAt + 6])}`);
    return new PersianDate(DATE, at, rule);
  }

  /** Today in options.timeZone (the runtime's zone by default). */
  static today(options) {
    return PersianDate.fromDate(new Date(), options);
  }

  /** Whether year/month/day is a date under options.rule. */
  static isValid(year, month, day, options) {
    const rule = ruleOf(options);
    if (![year, month, day].every((v) => Number.isInteger(v) && Math.abs(v) <= 2147483647)) return false;
    return !Number.isNaN(engine().pd_day_of(year, month, day, rule));
  }

  /** Negative, zero or positive as a is before, on or after b's day. */
  static compare(a, b) {
    return Math.sign(dayArg(a, undefined, 'a') - dayArg(b, undefined, 'b'));
  }

  /** The days from a to b (negative when b is earlier). */
  static daysBetween(a, b) {
    return dayArg(b, undefined, 'b') - dayArg(a, undefined, 'a');
  }

  get year() { return this.#year; }
  get month() { return this.#month; }
  get day() { return this.#day; }
  /** Saturday 1 ... Friday 7. */
  get weekday() { return this.#fact(3); }
  get dayOfYear() { return this.#fact(4); }
  /** 1 to 54: weeks begin on Saturday, week 1 holds 1 Farvardin. */
  get week() { return this.#fact(5); }
  get epochDay() { return this.#epochDay; }
  get rule() { return RULE_NAMES[this.#rule]; }
  /** Always true: a PersianDate names a day (a date that is none is refused when made). */
  get ok() { return true; }
  get daysInMonth() { return engine().pd_month_days(this.#year, this.#month, this.#rule); }
  get inLeapYear() { return engine().pd_is_leap_year(this.#year, this.#rule) === 1; }

  equals(other) {
    return other instanceof PersianDate && other.#epochDay === this.#epochDay && other.#rule === this.#rule;
  }

  /** The same day under another rule. */
  withRule(rule) {
    return PersianDate.fromEpochDay(this.#epochDay, { rule });
  }

  /** The first day of the 'week' (from Saturday), 'month', 'quarter' or 'year' that holds this one. */
  startOf(period) {
    const code = choice({ period }, 'period', PERIODS, -1);
    if (code < 0) throw new TypeError("startOf needs a period: 'week', 'month', 'quarter' or 'year'");
    return new PersianDate(MAKE, engine().pd_first_day_of(this.#epochDay, code, this.#rule), this.#rule);
  }

  addDays(n) {
    integer(n, 'days');
    return this.#moved(this.#epochDay + n, `${this} + ${n} days`);
  }

  /** Months later (earlier when negative), the day clamped to the month reached (1404/6/31 + 1 is 1404/7/30). */
  addMonths(n) {
    integer(n, 'months');
    return this.#moved(engine().pd_shift(this.#epochDay, n, 0, this.#rule), `${this} + ${n} months`);
  }

  /** Years later, the day clamped likewise (1403/12/30 + 1 year is 1404/12/29). */
  addYears(n) {
    integer(n, 'years');
    return this.#moved(engine().pd_shift(this.#epochDay, 0, n, this.#rule), `${this} + ${n} years`);
  }

  #moved(at, what) {
    if (!Number.isSafeInteger(at) || engine().pd_date(at, this.#rule) !== 0) throw noDate(what, OUT_OF_RANGE);
    return new PersianDate(DATE, at, this.#rule);
  }

  toObject() {
    return { year: this.#year, month: this.#month, day: this.#day };
  }

  /** The proleptic Gregorian date of the day. */
  toGregorian() {
    if (!engine().pd_gregorian(this.#epochDay)) throw noDate(this.toString(), OUT_OF_RANGE);
    const f = fieldsAt;
    return { year: i32[f], month: i32[f + 1], day: i32[f + 2] };
  }

  /** The first instant of the day in options.timeZone (the runtime's zone by default). */
  toDate(options) {
    const { timeZone } = optionsObject(options);
    // A Date holds the days within 100 million of 1970-01-01.
    if (Number.isNaN(new Date(this.#epochDay * 86400000).getTime())) throw noDate(this.toString(), OUT_OF_RANGE);
    const g = this.toGregorian();
    if (timeZone === undefined) {
      const d = new Date(2000, 0, 1);
      d.setFullYear(g.year, g.month - 1, g.day);
      return d;
    }
    // The instant whose wall clock in the zone shows the day's midnight, found from the zone's
    // offset near it; where the day begins later (a clock moved forward at midnight), that hour.
    const midnight = this.#epochDay * 86400000;
    const offset = (t) => {
      const f = wallClock(t, timeZone);
      return (E.pd_day_of_gregorian(f[0], f[1], f[2]) * 86400 + (f[3] * 60 + f[4]) * 60 + f[5]) * 1000 - (t - (((t % 1000) + 1000) % 1000));
    };
    let at = midnight - offset(midnight);
    at = midnight - offset(at);
    const f = wallClock(at, timeZone);
    if (E.pd_day_of_gregorian(f[0], f[1], f[2]) < this.#epochDay) at += 3600000;
    return new Date(at);
  }

  /** The written form, year/month/day, a year below 1000 in four digits: 1404/1/1, 0078/10/11. */
  toString() {
    return format(this, '%Y/%-m/%-d');
  }

  toJSON() {
    return this.toString();
  }

  valueOf() {
    return this.#epochDay;
  }

  format(pattern, options) {
    return format(this, pattern, options);
  }

  /** The lunar Hijri date of the day as Iran observes it; null outside the table's days. */
  toHijri() {
    return HijriDate.fromEpochDay(this.#epochDay);
  }

  isHoliday() { return isHoliday(this); }
  isDayOff() { return isDayOff(this); }

  get [Symbol.toStringTag]() { return 'PersianDate'; }
  [Symbol.for('nodejs.util.inspect.custom')]() { return `PersianDate ${this} (${this.rule})`; }
}

// Fields as a message quotes them.
function written(year, month, day) {
  return `${year}/${month}/${day}`;
}

// ---- Formatting and reading by pattern

// The words of the options decoded last, kept while the same words come again.
let lastWords = [undefined, undefined, undefined, undefined];
let lastCodes = [0, 0, 0, 1];

// [rule, names, digits, letters] of format options.
function formatCodes(options) {
  if (options === undefined) return DEFAULT_CODES;
  const o = optionsObject(options);
  const { rule, names, digits, letters } = o;
  const w = lastWords;
  if (rule === w[0] && names === w[1] && digits === w[2] && letters === w[3]) return lastCodes;
  const codes = [choice(o, 'rule', RULES, 0), choice(o, 'names', NAME_SETS, 0), choice(o, 'digits', DIGITS, 0), choice(o, 'letters', LETTERS, 1)];
  lastWords = [rule, names, digits, letters];
  lastCodes = codes;
  return codes;
}
const DEFAULT_CODES = [0, 0, 0, 1];

function patternError(pattern, timeOfDay) {
  if (!pattern.isWellFormed()) return new TypeError(`pattern ${quote(pattern)} holds a lone surrogate`);
  const bytes = toUtf8.encode(pattern);
  putBytes(bytes);
  const n = E.pd_unknown_conversion(timeOfDay ? 1 : 0);
  const at = E.pd_bytes(n);
  views();
  const sequence = utf8.decode(u8.slice(at, at + n));
  let hint = '';
  if (!timeOfDay) {
    putBytes(bytes);
    if (E.pd_unknown_conversion(1) === 0) hint = ' (a time of day needs a Date)';
  }
  return new RangeError(`pattern ${quote(pattern)}: ${describe(4)} ${quote(sequence)}${hint}`);
}

/**
 * A date written by a pattern of the engine's conversions (%Y %m %d %-d %B %A %j %U %u %e %y %%,
 * and for a Date its time of day too: %H %M %S %I %p); options: rule, names, digits, letters,
 * timeZone (for a Date).
 */
export function format(date, pattern, options) {
  textArg(pattern, 'pattern');
  const [ruleCode, names, digits, letters] = formatCodes(options);
  const rule = date instanceof PersianDate && options?.rule === undefined ? RULES[date.rule] : ruleCode;
  let n;
  if (date instanceof Date) {
    const f = wallClock(dateArg(date, 'date'), options?.timeZone);
    const seconds = engine().pd_day_of_gregorian(f[0], f[1], f[2]) * 86400 + (f[3] * 60 + f[4]) * 60 + f[5];
    putText(1, pattern);
    n = E.pd_format_time(seconds, rule, names, digits, letters);
    if (n < 0) throw patternError(pattern, true);
  } else {
    const day = dayArg(date, options, 'date');
    engine();
    putText(1, pattern);
    n = E.pd_format(day, rule, names, digits, letters);
    if (n < 0) {
      if (E.pd_facts(day, rule) !== 0) throw noDate(day, OUT_OF_RANGE);
      throw patternError(pattern, false);
    }
  }
  return takeResult(n);
}

/**
 * The PersianDate that text written by a pattern stands for (%Y %y %m %d %-m %-d %e %j %-j %B
 * %%; digits of three scripts, month names of every set); options: rule, referenceYear (for %y).
 */
export function parse(text, pattern, options) {
  textArg(text, 'text');
  textArg(pattern, 'pattern');
  const o = optionsObject(options);
  const rule = ruleOf(o);
  const reference = o.referenceYear;
  if (reference !== undefined) int32(reference, 'referenceYear');
  putText(0, text);
  putText(1, pattern);
  const at = E.pd_parse(rule, reference ?? 0, reference === undefined ? 0 : 1);
  if (Number.isNaN(at)) {
    if (reference === undefined && /%y/.test(pattern)) throw noDate(text, TWO_DIGIT_YEAR);
    if (E.pd_format(0, 0, 0, 0, 0) < 0) throw patternError(pattern, false);
    throw new RangeError(`${quote(text)} does not match the pattern ${quote(pattern)} with a date`);
  }
  return new PersianDate(MAKE, at, rule);
}

/**
 * Typed text read as the date box reads it: year/month/day or day/month/year, digits of three
 * scripts, a two-digit year completed against options.referenceYear (today's Persian year by
 * default); a year typed with three digits or more, or with a sign, is read as written
 * (0078/10/11).
 */
export function parseTyped(text, options) {
  textArg(text, 'text');
  const o = optionsObject(options);
  const rule = ruleOf(o);
  let reference = o.referenceYear;
  if (reference !== undefined) int32(reference, 'referenceYear');
  else reference = PersianDate.today({ rule: RULE_NAMES[rule], timeZone: o.timeZone }).year;
  putText(0, text);
  const at = E.pd_read_typed(rule, reference, 1);
  if (Number.isNaN(at)) throw noDate(text, i32[fieldsAt]);
  return new PersianDate(MAKE, at, rule);
}

// The tokens of JavaScript's date libraries (date-fns, Unicode's patterns) as the engine's
// conversions; letters outside the table are refused, text in '...' is copied.
const TOKENS = {
  yyyy: '%Y', yyy: '%Y', y: '%Y', yy: '%y', u: '%Y', uuuu: '%Y',
  MM: '%m', M: '%-m', MMMM: '%B', LL: '%m', L: '%-m', LLLL: '%B',
  dd: '%d', d: '%-d', D: '%-j', DDD: '%j',
  EEEE: '%A', eeee: '%A', cccc: '%A', i: '%u', ww: '%U',
  HH: '%H', H: '%-H', hh: '%I', h: '%-I', mm: '%M', ss: '%S', a: '%p',
};

/** A pattern of date-library tokens (yyyy/MM/dd, d MMMM yyyy, EEEE) as the engine's pattern. */
export function tokensToPattern(tokens) {
  textArg(tokens, 'tokens');
  let out = '';
  for (let i = 0; i < tokens.length;) {
    const c = tokens[i];
    if (c === "'") {
      // Text in quotes is copied, '' standing for a quote inside and outside them.
      if (tokens[i + 1] === "'") { out += "'"; i += 2; continue; }
      let j = i + 1;
      for (;;) {
        if (j >= tokens.length) throw new RangeError(`tokens ${quote(tokens)}: a quote without its end`);
        if (tokens[j] === "'" && tokens[j + 1] === "'") { out += "'"; j += 2; continue; }
        if (tokens[j] === "'") break;
        out += tokens[j] === '%' ? '%%' : tokens[j];
        ++j;
      }
      i = j + 1;
    } else if (/[A-Za-z]/.test(c)) {
      let j = i;
      while (tokens[j] === c) ++j;
      const token = tokens.slice(i, j);
      const sequence = TOKENS[token];
      if (sequence === undefined) throw new RangeError(`tokens ${quote(tokens)}: ${quote(token)} has no conversion`);
      out += sequence;
      i = j;
    } else {
      out += c === '%' ? '%%' : c;
      ++i;
    }
  }
  return out;
}

export function formatTokens(date, tokens, options) {
  return format(date, tokensToPattern(tokens), options);
}

export function parseTokens(text, tokens, options) {
  return parse(text, tokensToPattern(tokens), options);
}

// ---- Names

function name(kind, number, options) {
  int32(number, 'number');
  const o = optionsObject(options);
  const n = engine().pd_name(kind, number, choice(o, 'names', NAME_SETS, 0), choice(o, 'letters', LETTERS, 1));
  if (n === 0) throw new RangeError(`${quote(number)} is no ${kind === 1 ? 'weekday (1 Saturday to 7 Friday)' : 'month (1 to 12)'}`);
  return takeResult(n);
}

/** The name of month 1 to 12; options: names ('persian', 'dari', 'pashto', 'kurdish', 'latin'), letters. */
export function monthName(month, options) { return name(0, month, options); }
/** The name of weekday 1 (Saturday) to 7 (Friday). */
export function weekdayName(weekday, options) { return name(1, weekday, options); }
/** The name of lunar month 1 to 12, in Persian, or in Latin letters with names: 'latin'. */
export function hijriMonthName(month, options) { return name(2, month, options); }

/** Days in a Persian month, 0 for a year outside the rule's. */
export function daysInMonth(year, month, options) {
  int32(year, 'year');
  int32(month, 'month');
  return engine().pd_month_days(year, month, ruleOf(options));
}

/** Whether a Persian year has 366 days. */
export function isLeapYear(year, options) {
  int32(year, 'year');
  return engine().pd_is_leap_year(year, ruleOf(options)) === 1;
}

// ---- The lunar Hijri calendar as Iran observes it

/** A day of Iran's lunar Hijri calendar, with where its month's first day comes from. */
export class HijriDate {
  #epochDay; #year; #month; #day; #source; #daysInMonth;

  constructor(token, epochDay) {
    if (token !== MAKE) throw new TypeError('HijriDate: use HijriDate.from or PersianDate.toHijri');
    this.#epochDay = epochDay;
    const f = fieldsAt;
    this.#year = i32[f];
    this.#month = i32[f + 1];
    this.#day = i32[f + 2];
    this.#source = SOURCES[i32[f + 3]];
    this.#daysInMonth = i32[f + 4];
  }

  /** The lunar date of a day; null outside the table (1265/1/1 to the end of 1500/12). */
  static fromEpochDay(epochDay) {
    integer(epochDay, 'epochDay');
    return engine().pd_hijri(epochDay) ? new HijriDate(MAKE, epochDay) : null;
  }

  /** The lunar date of a Date's day in options.timeZone; null outside the table. */
  static fromDate(date, options) {
    return HijriDate.fromEpochDay(dayOfDate(date, optionsObject(options).timeZone));
  }

  /** The day of a lunar date, RangeError when the table holds no such day. */
  static from(fields) {
    if (fields === null || typeof fields !== 'object') throw new TypeError(`expected {year, month, day}, not ${quote(fields)}`);
    const { year, month, day } = fields;
    int32(year, 'year');
    int32(month, 'month');
    int32(day, 'day');
    const at = engine().pd_from_hijri(year, month, day);
    if (Number.isNaN(at)) throw noDate(`${year}/${month}/${day}`, i32[fieldsAt]);
    E.pd_hijri(at);
    return new HijriDate(MAKE, at);
  }

  get year() { return this.#year; }
  get month() { return this.#month; }
  get day() { return this.#day; }
  /** 'observed' (the record), 'published' (announced) or 'predicted'. */
  get source() { return this.#source; }
  get daysInMonth() { return this.#daysInMonth; }
  get epochDay() { return this.#epochDay; }

  toPersian(options) { return PersianDate.fromEpochDay(this.#epochDay, options); }
  toString() { return `${this.#year}/${this.#month}/${this.#day}`; }
  toJSON() { return this.toString(); }
  equals(other) { return other instanceof HijriDate && other.#epochDay === this.#epochDay; }
  get [Symbol.toStringTag]() { return 'HijriDate'; }
  [Symbol.for('nodejs.util.inspect.custom')]() { return `HijriDate ${this} (${this.#source})`; }

  /** Written by a pattern (%Y %m %d %-d %B %A %j %u %U %%); options: names, digits, letters. */
  format(pattern, options) {
    textArg(pattern, 'pattern');
    const [, names, digits, letters] = formatCodes(options);
    putText(1, pattern);
    const n = E.pd_format_hijri(this.#epochDay, names, digits, letters);
    if (n < 0) throw patternError(pattern, false);
    return takeResult(n);
  }
}

// ---- Holidays and working days

const namesAt = new Map(); // the library's static name texts, decoded once

function staticText(at, length) {
  let text = namesAt.get(at);
  if (text === undefined) {
    text = utf8.decode(u8.subarray(at, at + length));
    namesAt.set(at, text);
  }
  return text;
}

/** The Persian years whose official holidays are known. */
export function holidayYears() {
  return { first: engine().pd_holidays_first_year(), last: E.pd_holidays_last_year() };
}

/**
 * The official holidays of a Persian year, sorted by day: {date, english, persian, kind
 * ('solar' | 'lunar'), source (of a lunar one's month: 'observed', 'published', 'predicted';
 * null for a solar one)}; null for a year whose holidays are not known.
 */
export function holidays(year) {
  int32(year, 'year');
  const n = engine().pd_holiday_count(year);
  if (n === 0) return null;
  const list = [];
  for (let i = 0; i < n; ++i) {
    E.pd_holiday(i);
    views();
    const f = fieldsAt;
    const [day, lunar, source, en, enLength, fa, faLength] = i32.subarray(f, f + 7);
    list.push(Object.freeze({
      date: new PersianDate(MAKE, day, 0),
      english: staticText(en, enLength),
      persian: staticText(fa, faLength),
      kind: lunar ? 'lunar' : 'solar',
      source: source < 0 ? null : SOURCES[source],
    }));
  }
  return list;
}

function flag(value) {
  return value < 0 ? null : value === 1;
}

/** Whether the day is an official holiday; null where the holidays are not known. */
export function isHoliday(day, options) {
  const at = dayArg(day, options);
  return flag(engine().pd_is_holiday(at));
}

/** Whether the day is a Friday or an official holiday; null where the holidays are not known. */
export function isDayOff(day, options) {
  if (day instanceof PersianDate) return flag(E.pd_is_day_off(day.epochDay));
  return flag(engine().pd_is_day_off(dayArg(day, options)));
}

/** The working days in [from, to) (negated when to is earlier); null where not known. */
export function workingDays(from, to, options) {
  const n = engine().pd_working_days(dayArg(from, options, 'from'), dayArg(to, options, 'to'));
  return Number.isNaN(n) ? null : n;
}

/** The n-th working day after day (before it for n < 0); null where not known. */
export function addWorkingDays(day, n, options) {
  const at = dayArg(day, options);
  integer(n, 'n');
  const result = engine().pd_add_working_days(at, n);
  if (Number.isNaN(result)) return null;
  const rule = day instanceof PersianDate ? RULES[day.rule] : ruleOf(options);
  return new PersianDate(MAKE, result, rule);
}

// ---- Columns

function daysColumn(days) {
  if (!(days instanceof Int32Array)) throw new TypeError(`days must be an Int32Array of days from 1970-01-01, not ${quote(Object.prototype.toString.call(days))}`);
  engine();
}

/**
 * The Persian years, months and days of a column of days (Int32Array of days from 1970-01-01),
 * one call into the engine for each 16384 days. RangeError naming the first day outside the rule.
 */
export function toPersianColumns(days, options) {
  daysColumn(days);
  const rule = ruleOf(options);
  const year = new Int32Array(days.length);
  const month = new Uint8Array(days.length);
  const day = new Uint8Array(days.length);
  for (let start = 0; start < days.length; start += chunk.size) {
    const n = Math.min(chunk.size, days.length - start);
    views();
    i32.set(days.subarray(start, start + n), chunk.days);
    const missing = E.pd_chunk_to_persian(n, rule);
    views();
    if (missing >= 0) throw new RangeError(`days[${start + missing}] = ${days[start + missing]}: ${describe(OUT_OF_RANGE)}`);
    year.set(i32.subarray(chunk.years, chunk.years + n), start);
    month.set(u8.subarray(chunk.months, chunk.months + n), start);
    day.set(u8.subarray(chunk.dayOfMonth, chunk.dayOfMonth + n), start);
  }
  return { year, month, day };
}

/** Day-off flags of a column of days: 1 a Friday or holiday, 0 a working day, -1 not known. */
export function dayOffFlags(days) {
  daysColumn(days);
  const flags = new Int8Array(days.length);
  for (let start = 0; start < days.length; start += chunk.size) {
    const n = Math.min(chunk.size, days.length - start);
    views();
    i32.set(days.subarray(start, start + n), chunk.days);
    E.pd_chunk_day_off(n);
    views();
    flags.set(new Int8Array(memory.buffer, chunk.flags, n), start);
  }
  return flags;
}
