// SPDX-License-Identifier: MIT
// The name sets against the names that Node's Intl (ICU's CLDR) gives where CLDR has them: the
// Persian-calendar months of fa, fa-AF, ps and en, the weekdays of fa, fa-AF, ps, ckb and en, and
// the lunar months of fa and en (CLDR's islamic calendar); then the digit scripts against Intl's.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { pd } from './load.js';

const days = Array.from({ length: 365 }, (_, i) => new Date(Date.UTC(2025, 2, 21 + i, 12)));

// Intl's names by the number that Intl itself gives the month (or weekday) of each day.
function intlNames(locale, field, numberOf) {
  const names = new Intl.DateTimeFormat(locale, { timeZone: 'UTC', [field]: 'long' });
  const found = new Map();
  for (const day of days) found.set(numberOf(day), names.format(day));
  return [...found.entries()].sort((a, b) => a[0] - b[0]).map((e) => e[1]);
}

function monthNumberIn(calendar) {
  const numbers = new Intl.DateTimeFormat(`en-u-ca-${calendar}-nu-latn`, { timeZone: 'UTC', month: 'numeric' });
  return (day) => Number(numbers.format(day));
}
const weekdayFromSaturday = (day) => ((day.getUTCDay() + 1) % 7) + 1;

describe('the names against Intl', () => {
  const months = [['persian', 'fa'], ['dari', 'fa-AF'], ['pashto', 'ps'], ['latin', 'en']];
  for (const [names, locale] of months) {
    test(`months of the ${names} set are CLDR's for ${locale}`, () => {
      const ours = Array.from({ length: 12 }, (_, i) => pd.monthName(i + 1, { names }));
      assert.deepEqual(ours, intlNames(`${locale}-u-ca-persian`, 'month', monthNumberIn('persian')));
    });
  }

  const weekdays = [['persian', 'fa'], ['dari', 'fa-AF'], ['pashto', 'ps'], ['kurdish', 'ckb'], ['latin', 'en']];
  for (const [names, locale] of weekdays) {
    test(`weekdays of the ${names} set are CLDR's for ${locale}`, () => {
      const ours = Array.from({ length: 7 }, (_, i) => pd.weekdayName(i + 1, { names }));
      assert.deepEqual(ours, intlNames(locale, 'weekday', weekdayFromSaturday));
    });
  }

  test('the Persian names with Arabic letters are the same names', () => {
    const arabic = pd.monthName(1, { letters: 'as-defined' });
    assert.equal(arabic, 'فروردين'); // Arabic yeh
    assert.equal(arabic.replaceAll('ي', 'ی'), pd.monthName(1));
  });

  test('lunar months in Persian are CLDR\'s for fa', () => {
    const ours = Array.from({ length: 12 }, (_, i) => pd.hijriMonthName(i + 1));
    const days354 = Array.from({ length: 360 }, (_, i) => new Date(Date.UTC(2025, 0, 1 + i, 12)));
    const names = new Intl.DateTimeFormat('fa-u-ca-islamic-civil', { timeZone: 'UTC', month: 'long' });
    const number = monthNumberIn('islamic-civil');
    const found = new Map(days354.map((d) => [number(d), names.format(d)]));
    const cldr = Array.from({ length: 12 }, (_, i) => found.get(i + 1));
    // CLDR writes the last two as one word (ذیقعده, ذیحجه); Iran's official calendar keeps the
    // article after a zero-width non-joiner.
    assert.deepEqual(ours.slice(0, 10), cldr.slice(0, 10));
    assert.deepEqual(ours.slice(10), ['ذی\u200cالقعده', 'ذی\u200cالحجه']);
    assert.deepEqual(cldr.slice(10), ['ذیقعده', 'ذیحجه']);
  });

  test('month numbers outside 1 to 12 are refused', () => {
    assert.throws(() => pd.monthName(13), RangeError);
    assert.throws(() => pd.weekdayName(0), RangeError);
    assert.throws(() => pd.monthName(1, { names: 'arabic' }), /names must be one of/);
  });
});

test('digits are those Intl writes for fa and ar', () => {
  const nowruz = new pd.PersianDate(1404, 1, 1);
  const persian = new Intl.NumberFormat('fa', { useGrouping: false }).format(1404);
  const arabic = new Intl.NumberFormat('ar-u-nu-arab', { useGrouping: false }).format(1404);
  assert.equal(pd.format(nowruz, '%Y', { digits: 'persian' }), persian);
  assert.equal(pd.format(nowruz, '%Y', { digits: 'arabic' }), arabic);
});
