// SPDX-License-Identifier: MIT
// The holidays of 1403-1405 against the official calendar: the solar ones on the Persian dates of
// the official list (converted by jalaali-js), the lunar ones on the lunar dates of the list
// counted from the month starts of the shared record (observed, and the calendar centre's
// published ones for 1405), and a few dates read off the printed calendar; then the answers for
// days off and working days, null where the holidays are not known.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import * as jalaali from 'jalaali-js';
import { pd, dataLines, epochDay, isoOf } from './load.js';

const { PersianDate } = pd;

const monthStarts = new Map([...dataLines('iran-lunar-hijri-month-starts.txt'), ...dataLines('iran-lunar-hijri-predicted.txt')].map((line) => {
  const [month, iso, source] = line.replace(/^\*/, '').split(/\s+/);
  const [y, m, d] = iso.split('-').map(Number);
  return [month, { day: epochDay(y, m, d), published: source.endsWith('-1405') }];
}));

const official = dataLines('iran-official-holidays.txt').map((line) => {
  const [where, english, persian] = line.split('|').map((s) => s.trim());
  const [calendar, date] = where.split(' ');
  const [month, day] = date.split('/');
  return { calendar, month: Number(month), day, english, persian };
});

function expectedHolidays(year) {
  const dayOf = (y, m, d) => { const g = jalaali.toGregorian(y, m, d); return epochDay(g.gy, g.gm, g.gd); };
  const start = dayOf(year, 1, 1), end = dayOf(year + 1, 1, 1);
  const list = [];
  for (const h of official) {
    if (h.calendar === 'solar') {
      if (h.day === '30' && !jalaali.isLeapJalaaliYear(year)) continue;
      list.push({ day: dayOf(year, h.month, Number(h.day)), english: h.english, persian: h.persian, source: null });
      continue;
    }
    for (let lunarYear = 1440; lunarYear <= 1450; ++lunarYear) {
      const month = monthStarts.get(`${lunarYear}/${h.month}`), next = monthStarts.get(h.month === 12 ? `${lunarYear + 1}/1` : `${lunarYear}/${h.month + 1}`);
      if (!month || !next) continue;
      const day = h.day === 'last' ? next.day - 1 : month.day + Number(h.day) - 1;
      if (day >= start && day < end) list.push({ day, english: h.english, persian: h.persian, source: month.published ? 'published' : 'observed' });
    }
  }
  return list.sort((a, b) => a.day - b.day || a.english.localeCompare(b.english));
}

describe('the holidays of 1403-1405', () => {
  for (const year of [1403, 1404, 1405]) {
    test(`${year} as the official calendar lists them`, () => {
      const ours = pd.holidays(year).map((h) => ({ day: h.date.epochDay, english: h.english, persian: h.persian, source: h.source }))
        .sort((a, b) => a.day - b.day || a.english.localeCompare(b.english));
      assert.deepEqual(ours.map((h) => ({ ...h, day: isoOf(h.day) })), expectedHolidays(year).map((h) => ({ ...h, day: isoOf(h.day) })));
    });
  }

  const printed = [
    [1403, '2024-04-10', 'Eid al-Fitr', 'lunar'],
    [1403, '2024-07-16', 'Ashura', 'lunar'],
    [1403, '2025-03-20', 'Last day of a leap year (the Nowruz holidays run from 29 Esfand)', 'solar'],
    [1404, '2025-03-21', 'Nowruz', 'solar'],
    [1404, '2025-03-31', 'Eid al-Fitr', 'lunar'],
    [1404, '2026-03-11', 'Martyrdom of Imam Ali', 'lunar'],
    [1405, '2026-12-23', 'Birth of Imam Ali', 'lunar'],
  ];
  for (const [year, iso, english, kind] of printed) {
    test(`${year}: ${english} on ${iso}`, () => {
      const found = pd.holidays(year).find((h) => h.english === english && isoOf(h.date.epochDay) === iso);
      assert.ok(found, `${english} on ${iso}`);
      assert.equal(found.kind, kind);
      assert.equal(found.date.year, year);
      assert.equal(pd.isHoliday(found.date), true);
    });
  }

  test('Nowruz has its Persian name, a solar holiday has no source', () => {
    const [nowruz] = pd.holidays(1404);
    assert.deepEqual([nowruz.english, nowruz.persian, nowruz.kind, nowruz.source], ['Nowruz', 'نوروز', 'solar', null]);
    assert.ok(Object.isFrozen(nowruz));
  });
});

describe('days off and working days', () => {
  const nowruz = new PersianDate(1404, 1, 1);

  test('Farvardin 1404 counted by hand', () => {
    // Days off 1 to 14 Farvardin: 1 (Friday, Nowruz), 2-4, 8 (Friday), 11 (Eid al-Fitr), 12, 13.
    assert.equal(pd.workingDays(nowruz, new PersianDate(1404, 1, 15)), 6);
    assert.equal(pd.workingDays(new PersianDate(1404, 1, 15), nowruz), -6);
    assert.equal(String(pd.addWorkingDays(nowruz, 1)), '1404/1/5');
    assert.equal(String(pd.addWorkingDays(nowruz, 6)), '1404/1/14');
    assert.equal(String(pd.addWorkingDays(new PersianDate(1404, 1, 14), -5)), '1404/1/5');
    assert.equal(String(pd.addWorkingDays(new PersianDate(1404, 1, 14), -6)), '1403/12/28'); // 29, 30 Esfand holidays
    assert.equal(pd.isDayOff(new PersianDate(1404, 1, 8)), true);
    assert.equal(pd.isHoliday(new PersianDate(1404, 1, 8)), false);
    assert.equal(pd.isDayOff(new PersianDate(1404, 1, 5)), false);
    assert.equal(nowruz.isDayOff(), true);
  });

  test('null where the holidays are not known, never a guess', () => {
    const { first, last } = pd.holidayYears();
    assert.deepEqual([first, last], [1395, 1455]);
    const before = new PersianDate(1394, 12, 29), after = new PersianDate(1456, 1, 1);
    assert.equal(pd.holidays(1394), null);
    assert.equal(pd.holidays(1456), null);
    for (const d of [before, after]) {
      assert.equal(pd.isHoliday(d), null);
      assert.equal(pd.isDayOff(d), null);
      assert.equal(pd.addWorkingDays(d, 1), null);
    }
    assert.equal(pd.workingDays(before, nowruz), null);
    assert.equal(pd.addWorkingDays(new PersianDate(1455, 12, 28), 10), null);
    assert.equal(pd.isDayOff(new Date(Date.UTC(2025, 2, 21, 12)), { timeZone: 'UTC' }), true);
  });

  test('the day-off column agrees with isDayOff on every day 1394-1456', () => {
    const start = new PersianDate(1394, 1, 1).epochDay, end = new PersianDate(1456, 12, 29).epochDay;
    const days = Int32Array.from({ length: end - start + 1 }, (_, i) => start + i);
    const flags = pd.dayOffFlags(days);
    days.forEach((day, i) => {
      const one = pd.isDayOff(day);
      if (flags[i] !== (one === null ? -1 : one ? 1 : 0)) assert.fail(`day ${day}: ${flags[i]} against ${one}`);
    });
    assert.throws(() => pd.dayOffFlags([1, 2]), TypeError);
  });
});
