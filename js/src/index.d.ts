// SPDX-License-Identifier: MIT
// The types of persiandate: the Persian calendar, Iran's lunar Hijri calendar and its official
// holidays, from the PersianDate C++ engine compiled to WebAssembly.

/** 'observed' (Iran's official calendar, years 1 to 3177; the default) or 'arithmetic' (the 2820-year cycle). */
export type Rule = 'observed' | 'arithmetic';
export type NameSet = 'persian' | 'dari' | 'pashto' | 'kurdish' | 'latin';
export type Digits = 'ascii' | 'persian' | 'arabic' | 'arabic-indic';
/** 'persian' (Persian yeh and keheh; the default) or 'as-defined' (Arabic yeh and kaf). */
export type Letters = 'persian' | 'as-defined';
/** Where a lunar month's first day comes from. */
export type HijriSource = 'observed' | 'published' | 'predicted';
export type Period = 'week' | 'month' | 'quarter' | 'year';

export interface RuleOptions { rule?: Rule }
export interface ZoneOptions { /** An IANA zone ('Asia/Tehran'); the runtime's by default. */ timeZone?: string }
export interface NameOptions { names?: NameSet; letters?: Letters }
export interface FormatOptions extends RuleOptions, NameOptions, ZoneOptions { digits?: Digits }
export interface ParseOptions extends RuleOptions { /** The year a two-digit year completes against. */ referenceYear?: number }
export interface TypedOptions extends ParseOptions, ZoneOptions {}
export interface Fields { year: number; month: number; day: number }

/** A day given as a PersianDate, a HijriDate, a Date (its day in options.timeZone) or days from 1970-01-01. */
export type DayLike = PersianDate | HijriDate | Date | number;

/** Loads the engine; await it once before anything else (later calls return the same promise). */
export function init(): Promise<void>;

/** A day of the Persian calendar under a rule: immutable. Refused (RangeError) when it is no date. */
export class PersianDate {
  constructor(year: number, month: number, day: number, options?: RuleOptions);
  static from(fields: Fields | PersianDate, options?: RuleOptions): PersianDate;
  static fromEpochDay(epochDay: number, options?: RuleOptions): PersianDate;
  static fromDate(date: Date, options?: RuleOptions & ZoneOptions): PersianDate;
  static fromGregorian(year: number, month: number, day: number, options?: RuleOptions): PersianDate;
  static today(options?: RuleOptions & ZoneOptions): PersianDate;
  static isValid(year: number, month: number, day: number, options?: RuleOptions): boolean;
  static compare(a: DayLike, b: DayLike): -1 | 0 | 1;
  static daysBetween(a: DayLike, b: DayLike): number;

  readonly year: number;
  readonly month: number;
  readonly day: number;
  /** Saturday 1 ... Friday 7. */
  readonly weekday: number;
  readonly dayOfYear: number;
  /** 1 to 54: weeks begin on Saturday, week 1 holds 1 Farvardin. */
  readonly week: number;
  /** Days from 1970-01-01. */
  readonly epochDay: number;
  readonly rule: Rule;
  /** Always true: a PersianDate names a day. */
  readonly ok: true;
  readonly daysInMonth: number;
  readonly inLeapYear: boolean;

  equals(other: unknown): boolean;
  withRule(rule: Rule): PersianDate;
  startOf(period: Period): PersianDate;
  addDays(n: number): PersianDate;
  /** The day clamped to the month reached: 1404/6/31 + 1 month is 1404/7/30. */
  addMonths(n: number): PersianDate;
  addYears(n: number): PersianDate;
  toObject(): Fields;
  toGregorian(): Fields;
  /** The first instant of the day in options.timeZone. */
  toDate(options?: ZoneOptions): Date;
  /** year/month/day, a year below 1000 in four digits: 1404/1/1, 0078/10/11. */
  toString(): string;
  toJSON(): string;
  valueOf(): number;
  format(pattern: string, options?: FormatOptions): string;
  toHijri(): HijriDate | null;
  isHoliday(): boolean | null;
  isDayOff(): boolean | null;
}

/** A day of Iran's lunar Hijri calendar (1265/1/1 to the end of 1500/12). */
export class HijriDate {
  private constructor();
  static fromEpochDay(epochDay: number): HijriDate | null;
  static fromDate(date: Date, options?: ZoneOptions): HijriDate | null;
  static from(fields: Fields): HijriDate;
  readonly year: number;
  readonly month: number;
  readonly day: number;
  readonly source: HijriSource;
  readonly daysInMonth: number;
  readonly epochDay: number;
  toPersian(options?: RuleOptions): PersianDate;
  toString(): string;
  toJSON(): string;
  equals(other: unknown): boolean;
  format(pattern: string, options?: Omit<FormatOptions, 'rule' | 'timeZone'>): string;
}

/** Written by the engine's pattern (%Y %m %d %-d %B %A %j %U %u %e %y %%; for a Date also %H %M %S %I %p). */
export function format(date: DayLike, pattern: string, options?: FormatOptions): string;
/** Text written by a pattern (%Y %y %m %d %-m %-d %e %j %-j %B %%), read back. */
export function parse(text: string, pattern: string, options?: ParseOptions): PersianDate;
/** Typed text, either order, three digit scripts, two-digit years against a reference year (today's by default). */
export function parseTyped(text: string, options?: TypedOptions): PersianDate;
/** Date-library tokens (yyyy/MM/dd, d MMMM yyyy, EEEE) as the engine's pattern. */
export function tokensToPattern(tokens: string): string;
export function formatTokens(date: DayLike, tokens: string, options?: FormatOptions): string;
export function parseTokens(text: string, tokens: string, options?: ParseOptions): PersianDate;

export function monthName(month: number, options?: NameOptions): string;
export function weekdayName(weekday: number, options?: NameOptions): string;
export function hijriMonthName(month: number, options?: Pick<NameOptions, 'names'>): string;
export function daysInMonth(year: number, month: number, options?: RuleOptions): number;
export function isLeapYear(year: number, options?: RuleOptions): boolean;

export interface Holiday {
  readonly date: PersianDate;
  readonly english: string;
  readonly persian: string;
  readonly kind: 'solar' | 'lunar';
  /** Of a lunar holiday's month; null for a solar one. */
  readonly source: HijriSource | null;
}
export function holidayYears(): { first: number; last: number };
/** The official holidays of a Persian year; null when they are not known. */
export function holidays(year: number): Holiday[] | null;
export function isHoliday(day: DayLike, options?: ZoneOptions): boolean | null;
export function isDayOff(day: DayLike, options?: ZoneOptions): boolean | null;
export function workingDays(from: DayLike, to: DayLike, options?: ZoneOptions): number | null;
export function addWorkingDays(day: DayLike, n: number, options?: RuleOptions & ZoneOptions): PersianDate | null;

/** One call into the engine for each 16384 days. */
export function toPersianColumns(days: Int32Array, options?: RuleOptions): { year: Int32Array; month: Uint8Array; day: Uint8Array };
/** 1 a Friday or holiday, 0 a working day, -1 holidays not known. */
export function dayOffFlags(days: Int32Array): Int8Array;
