// SPDX-License-Identifier: MIT
// The observed calendar on every day 1900-2100 against jalaali-js and date-fns-jalali, which
// compute it by their own arithmetic (exact for these years), and the package's month lengths
// and leap years against jalaali-js's.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as jalaali from 'jalaali-js';
import { format as jalaliFormat } from 'date-fns-jalali';
import { pd, epochDay } from './load.js';

const first = epochDay(1900, 1, 1);
const last = epochDay(2100, 12, 31);

test('every day 1900-2100 as jalaali-js converts it, both ways', () => {
  for (let day = first; day <= last; ++day) {
    const g = new Date(day * 86400000);
    const { jy, jm, jd } = jalaali.toJalaali(g.getUTCFullYear(), g.getUTCMonth() + 1, g.getUTCDate());
    const d = pd.PersianDate.fromGregorian(g.getUTCFullYear(), g.getUTCMonth() + 1, g.getUTCDate());
    if (d.year !== jy || d.month !== jm || d.day !== jd) assert.fail(`${g.toISOString()}: ${d} against ${jy}/${jm}/${jd}`);
    if (d.epochDay !== day) assert.fail(`day ${day} came back as ${d.epochDay}`);
  }
});

test('every day 1900-2100 as date-fns-jalali formats it', () => {
  const days = new Int32Array(last - first + 1).map((_, i) => first + i);
  const ours = pd.toPersianColumns(days);
  for (let i = 0; i < days.length; ++i) {
    const local = new Date(0);
    const g = new Date(days[i] * 86400000);
    local.setFullYear(g.getUTCFullYear(), g.getUTCMonth(), g.getUTCDate());
    local.setHours(12, 0, 0, 0);
    const theirs = jalaliFormat(local, 'y/M/d');
    if (`${ours.year[i]}/${ours.month[i]}/${ours.day[i]}` !== theirs) assert.fail(`${g.toISOString()}: ${ours.year[i]}/${ours.month[i]}/${ours.day[i]} against ${theirs}`);
  }
});

test('leap years and month lengths 1279-1479 as jalaali-js has them', () => {
  for (let year = 1279; year <= 1479; ++year) {
    assert.equal(pd.isLeapYear(year), jalaali.isLeapJalaaliYear(year), `year ${year}`);
    for (let month = 1; month <= 12; ++month) assert.equal(pd.daysInMonth(year, month), jalaali.jalaaliMonthLength(year, month));
  }
});
