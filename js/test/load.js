// SPDX-License-Identifier: MIT
// The package as built (PERSIANDATE_PACKAGE, build/js/package, set by ctest), initialised, and
// the data files of the repository (PERSIANDATE_DATA_DIR).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const where = process.env.PERSIANDATE_PACKAGE;
if (!where) throw new Error('PERSIANDATE_PACKAGE names the built package (build/js/package); run the tests through ctest');
export const pd = await import(pathToFileURL(join(where, 'src', 'index.js')).href);
await pd.init();

// The lines of a data file without its comments.
export function dataLines(name) {
  const dir = process.env.PERSIANDATE_DATA_DIR;
  if (!dir) throw new Error('PERSIANDATE_DATA_DIR names the data folder; run the tests through ctest');
  return readFileSync(join(dir, name), 'utf8').split('\n').filter((l) => l.trim() !== '' && !l.startsWith('#'));
}

// Days from 1970-01-01 of a Gregorian date, by JavaScript's own Date.
export function epochDay(year, month, day) {
  const d = new Date(0);
  d.setUTCFullYear(year, month - 1, day);
  return Math.round(d.getTime() / 86400000);
}

export function isoOf(epoch) {
  return new Date(epoch * 86400000).toISOString().slice(0, 10);
}
