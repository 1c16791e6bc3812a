// SPDX-License-Identifier: MIT
// Iran's lunar Hijri months against the shared record (data/): the first day of every month
// 1265/1 to 1500/12, its length, and where it comes from (the record, the calendar centre's
// published calendar, the prediction); and the lunar dates' own interface.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pd, dataLines, epochDay } from './load.js';

const { HijriDate, PersianDate } = pd;

const months = [...dataLines('iran-lunar-hijri-month-starts.txt'), ...dataLines('iran-lunar-hijri-predicted.txt')].map((line) => {
  const [month, iso, source] = line.replace(/^\*/, '').split(/\s+/);
  const [year, m] = month.split('/').map(Number);
  const [gy, gm, gd] = iso.split('-').map(Number);
  return { year, month: m, day: epochDay(gy, gm, gd), source: source === 'predicted' ? 'predicted' : source.endsWith('-1405') ? 'published' : 'observed' };
});

test('every lunar month 1265/1 to 1500/12 begins where the record says', () => {
  assert.ok(months.length > 2800);
  for (let i = 0; i + 1 < months.length; ++i) {
    const { year, month, day, source } = months[i];
    const first = HijriDate.from({ year, month, day: 1 });
    const length = months[i + 1].day - day;
    const got = [first.epochDay, first.source, first.daysInMonth];
    if (got.join() !== [day, source, length].join()) assert.fail(`${year}/${month}: ${got} against ${[day, source, length]}`);
    const last = HijriDate.fromEpochDay(day + length - 1);
    if (last.year !== year || last.month !== month || last.day !== length) assert.fail(`the last day of ${year}/${month}: ${last}`);
  }
});

test('outside the table there is no lunar date', () => {
  const first = months[0].day, end = months.at(-1).day;
  assert.equal(HijriDate.fromEpochDay(first - 1), null);
  assert.equal(String(HijriDate.fromEpochDay(first)), '1265/1/1');
  assert.equal(HijriDate.fromEpochDay(end), null);
  assert.equal(PersianDate.fromEpochDay(first - 1).toHijri(), null);
  assert.throws(() => HijriDate.from({ year: 1501, month: 1, day: 1 }), /outside the calendar's years/);
  assert.throws(() => HijriDate.from({ year: 1447, month: 10, day: 30 }), /1447\/10\/30.*: not a date/); // that Shawwal has 29 days
  assert.throws(() => HijriDate.from({ year: 1447, month: 13, day: 1 }), /not a date/);
  assert.throws(() => new HijriDate(), TypeError);
});

test('lunar dates written by pattern, in Persian and Latin names', () => {
  const ali = HijriDate.fromDate(new Date(Date.UTC(2026, 11, 23, 12)), { timeZone: 'UTC' });
  assert.deepEqual([ali.year, ali.month, ali.day, ali.source], [1448, 7, 13, 'published']);
  assert.equal(ali.format('%A %-d %B %Y'), 'چهارشنبه 13 رجب 1448');
  assert.equal(ali.format('%A %-d %B %Y', { names: 'latin' }), 'Wednesday 13 Rajab 1448');
  assert.equal(ali.format('%-d %B %Y', { digits: 'persian' }), '۱۳ رجب ۱۴۴۸');
  assert.equal(String(ali.toPersian()), '1405/10/2');
  assert.throws(() => ali.format('%H'), RangeError);
  assert.deepEqual([pd.hijriMonthName(7), pd.hijriMonthName(7, { names: 'latin' }), pd.hijriMonthName(12, { names: 'latin' })],
    ['رجب', 'Rajab', 'Dhu al-Hijjah']);
});
