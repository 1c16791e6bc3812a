// SPDX-License-Identifier: MIT
// Every day of 1800-2200 under both rules against the engine's own answers, which
// persiandate_engine_days prints (PERSIANDATE_ENGINE_DAYS): the facts of each day, its date
// back to its day, the first days of its periods, and the batch columns. A date holds its year,
// month and day and asks the engine for the rest when read, whichever way it was made.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';
import { pd, isoOf } from './load.js';

const program = process.env.PERSIANDATE_ENGINE_DAYS;

function engineDays(rule) {
  const csv = execFileSync(program, ['--from', '1800', '--to', '2200', '--rule', rule], { encoding: 'utf8', maxBuffer: 1 << 28 });
  const [header, ...lines] = csv.trim().split('\n');
  assert.deepEqual(header.split(','), ['day', 'year', 'month', 'day_of_month', 'weekday', 'day_of_year', 'week', 'week_start', 'month_start', 'quarter_start', 'year_start']);
  return lines.map((line) => line.split(',').map(Number));
}

for (const rule of ['observed', 'arithmetic']) {
  test(`every day 1800-2200, ${rule}`, () => {
    const rows = engineDays(rule);
    assert.ok(rows.length > 146000);
    const options = { rule };
    let mismatches = 0;
    for (const [day, year, month, dom, weekday, doy, week, weekStart, monthStart, quarterStart, yearStart] of rows) {
      const d = pd.PersianDate.fromEpochDay(day, options);
      const ours = [d.year, d.month, d.day, d.weekday, d.dayOfYear, d.week,
        d.startOf('week').epochDay, d.startOf('month').epochDay, d.startOf('quarter').epochDay, d.startOf('year').epochDay];
      const theirs = [year, month, dom, weekday, doy, week, weekStart, monthStart, quarterStart, yearStart];
      if (ours.join() !== theirs.join() || new pd.PersianDate(year, month, dom, options).epochDay !== day) {
        if (++mismatches <= 5) assert.fail(`day ${day}: ${ours} against the engine's ${theirs}`);
      }
    }
    assert.equal(mismatches, 0);

    // The same facts of the date of each day's Gregorian date (JavaScript's Date gives it).
    for (const [day, year, month, dom, weekday, doy, week] of rows) {
      const [gy, gm, gd] = isoOf(day).split('-').map(Number);
      const d = pd.PersianDate.fromGregorian(gy, gm, gd, options);
      const ours = [d.epochDay, d.year, d.month, d.day, d.weekday, d.dayOfYear, d.week];
      const theirs = [day, year, month, dom, weekday, doy, week];
      if (ours.join() !== theirs.join() && ++mismatches <= 5) assert.fail(`${isoOf(day)}: ${ours} against the engine's ${theirs}`);
    }
    assert.equal(mismatches, 0);

    const columns = pd.toPersianColumns(Int32Array.from(rows, (r) => r[0]), options);
    rows.forEach(([, year, month, dom], i) => {
      if (columns.year[i] !== year || columns.month[i] !== month || columns.day[i] !== dom) assert.fail(`column row ${i}`);
    });
  });
}
