// SPDX-License-Identifier: MIT
// The package's interface: dates, arithmetic, patterns, typed text, time zones and errors.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { pd, epochDay } from './load.js';

const { PersianDate, format, parse, parseTyped, tokensToPattern, formatTokens, parseTokens } = pd;

describe('PersianDate', () => {
  test('fields of a day (hand-worked: 1404/1/1 is Friday 2025-03-21)', () => {
    const d = new PersianDate(1404, 1, 1);
    assert.deepEqual([d.year, d.month, d.day, d.weekday, d.dayOfYear, d.week, d.rule, d.ok],
      [1404, 1, 1, 7, 1, 1, 'observed', true]);
    assert.equal(d.epochDay, epochDay(2025, 3, 21));
    assert.deepEqual(d.toGregorian(), { year: 2025, month: 3, day: 21 });
    assert.deepEqual(d.toObject(), { year: 1404, month: 1, day: 1 });
    assert.equal(new PersianDate(1404, 12, 29).week, 53);
  });

  test('the rules differ where the arithmetic calendar leaps elsewhere (1403/12/30)', () => {
    const eve = PersianDate.fromGregorian(2025, 3, 20);
    assert.equal(String(eve), '1403/12/30');
    assert.equal(String(PersianDate.fromGregorian(2025, 3, 20, { rule: 'arithmetic' })), '1404/1/1');
    assert.equal(String(eve.withRule('arithmetic')), '1404/1/1');
    assert.equal(PersianDate.isValid(1403, 12, 30), true);
    assert.equal(PersianDate.isValid(1403, 12, 30, { rule: 'arithmetic' }), false);
    assert.equal(pd.isLeapYear(1403), true);
    assert.equal(pd.isLeapYear(1403, { rule: 'arithmetic' }), false);
    assert.equal(pd.daysInMonth(1403, 12), 30);
    assert.equal(eve.daysInMonth, 30);
  });

  test('from and to Date in a time zone (Intl), Asia/Tehran everywhere', () => {
    // 2025-03-20 21:00 UTC is 00:30 of 21 March in Tehran (UTC+3:30), still the 20th in UTC.
    const instant = new Date(Date.UTC(2025, 2, 20, 21, 0));
    assert.equal(String(PersianDate.fromDate(instant, { timeZone: 'Asia/Tehran' })), '1404/1/1');
    assert.equal(String(PersianDate.fromDate(instant, { timeZone: 'UTC' })), '1403/12/30');
    const nowruz = new PersianDate(1404, 1, 1);
    assert.equal(nowruz.toDate({ timeZone: 'Asia/Tehran' }).toISOString(), '2025-03-20T20:30:00.000Z');
    assert.equal(nowruz.toDate({ timeZone: 'UTC' }).toISOString(), '2025-03-21T00:00:00.000Z');
    // Tehran kept summer time until 2022, moving the clock at midnight: 1 Farvardin 1398 began at 01:00.
    assert.equal(new PersianDate(1398, 1, 2).toDate({ timeZone: 'Asia/Tehran' }).toISOString(), '2019-03-21T20:30:00.000Z');
    assert.equal(String(PersianDate.fromDate(new PersianDate(1398, 1, 2).toDate({ timeZone: 'Asia/Tehran' }), { timeZone: 'Asia/Tehran' })), '1398/1/2');
    assert.throws(() => PersianDate.fromDate(instant, { timeZone: 'Mars/Olympus' }), RangeError);
    assert.throws(() => PersianDate.fromDate(new Date(NaN)), RangeError);
    assert.throws(() => PersianDate.fromDate('2025-03-21'), TypeError);
  });

  test('the runtime\'s own zone is the default (a child Node with TZ=Asia/Tehran)', () => {
    const index = pathToFileURL(join(process.env.PERSIANDATE_PACKAGE, 'src', 'index.js')).href;
    const script = `import { init, PersianDate, format } from '${index}'; await init();
      const instant = new Date(Date.UTC(2025, 2, 20, 21, 0));
      console.log(String(PersianDate.fromDate(instant)), new PersianDate(1404, 1, 1).toDate().toISOString(),
        format(instant, '%H:%M'), PersianDate.today().year > 1400);`;
    const out = execFileSync(process.execPath, ['--input-type=module', '-e', script], { env: { ...process.env, TZ: 'Asia/Tehran' }, encoding: 'utf8' });
    assert.equal(out.trim(), '1404/1/1 2025-03-20T20:30:00.000Z 00:30 true');
  });

  test('comparison and days between', () => {
    const a = new PersianDate(1404, 1, 1), b = new PersianDate(1404, 2, 1);
    assert.equal(PersianDate.daysBetween(a, b), 31);
    assert.equal(PersianDate.compare(a, b), -1);
    assert.equal(PersianDate.compare(b, a), 1);
    assert.equal(PersianDate.compare(a, new PersianDate(1404, 1, 1)), 0);
    assert.ok(a < b);
    assert.ok(a.equals(new PersianDate(1404, 1, 1)));
    assert.ok(!a.equals(a.withRule('arithmetic')));
    const sorted = [b, a].sort(PersianDate.compare).map(String);
    assert.deepEqual(sorted, ['1404/1/1', '1404/2/1']);
  });

  const shifts = [
    ['addDays', [1404, 1, 1], 365, '1405/1/1'],
    ['addDays', [1404, 1, 1], -1, '1403/12/30'],
    ['addMonths', [1404, 6, 31], 1, '1404/7/30'],
    ['addMonths', [1404, 1, 31], -2, '1403/11/30'],
    ['addMonths', [1403, 12, 30], 12, '1404/12/29'],
    ['addYears', [1403, 12, 30], 1, '1404/12/29'],
    ['addYears', [1404, 1, 1], -100, '1304/1/1'],
  ];
  for (const [method, fields, n, expected] of shifts) {
    test(`${fields.join('/')} ${method}(${n}) is ${expected}`, () => {
      assert.equal(String(new PersianDate(...fields)[method](n)), expected);
    });
  }

  test('arithmetic beyond the rule\'s years is a RangeError', () => {
    const last = new PersianDate(3177, 1, 1);
    assert.throws(() => last.addYears(1), RangeError);
    assert.throws(() => new PersianDate(1, 1, 1).addDays(-1), RangeError);
    assert.equal(String(new PersianDate(1, 1, 1, { rule: 'arithmetic' }).addDays(-1)), '-0001/12/30');
    assert.throws(() => last.addDays(1.5), RangeError);
    assert.throws(() => last.addDays('1'), TypeError);
  });

  const refused = [
    [[1404, 13, 1], RangeError, /"1404\/13\/1": not a date/],
    [[1404, 7, 31], RangeError, /not a date/],
    [[1403, 12, 30, { rule: 'arithmetic' }], RangeError, /not a date/],
    [[3178, 1, 1], RangeError, /outside the calendar's years/],
    [[0, 1, 1], RangeError, /not a date/],
    [[1404.5, 1, 1], RangeError, /whole number/],
    [['1404', 1, 1], TypeError, /year must be a number, not "1404"/],
    [[1404, 1, 1, { rule: 'julian' }], RangeError, /rule must be one of 'observed', 'arithmetic', not "julian"/],
    [[1404, 1, 1, 'observed'], TypeError, /options must be an object/],
    [[2 ** 31, 1, 1, { rule: 'arithmetic' }], RangeError, /outside/],
  ];
  for (const [args, type, message] of refused) {
    test(`new PersianDate(${args.map((a) => JSON.stringify(a)).join(', ')}) is refused`, () => {
      assert.throws(() => new PersianDate(...args), (e) => e instanceof type && message.test(e.message));
    });
  }

  test('epoch days and Gregorian fields are refused at the boundary', () => {
    assert.throws(() => PersianDate.fromEpochDay(1e16), RangeError);
    // Beyond a Date's days the Gregorian date still exists: 1000 cycles of 146097 days (400
    // years each) from 1970-01-01 fall on a 1 January again, though no Date holds that day.
    const far = PersianDate.fromEpochDay(146097 * 1000, { rule: 'arithmetic' });
    assert.deepEqual(far.toGregorian(), { year: 401970, month: 1, day: 1 });
    assert.deepEqual(PersianDate.fromEpochDay(-146097 * 1000, { rule: 'arithmetic' }).toGregorian(), { year: -398030, month: 1, day: 1 });
    assert.equal(PersianDate.fromGregorian(401970, 1, 1, { rule: 'arithmetic' }).epochDay, 146097 * 1000);
    assert.throws(() => far.toDate(), /outside/);
    assert.throws(() => far.toDate({ timeZone: 'UTC' }), /outside/);
    // Beyond the module's 32-bit day counts: refused, never wrapped round to another day.
    assert.equal(PersianDate.fromEpochDay(2 ** 31 - 1, { rule: 'arithmetic' }).epochDay, 2 ** 31 - 1);
    assert.throws(() => PersianDate.fromEpochDay(2 ** 31 + 5, { rule: 'arithmetic' }), /outside/);
    assert.throws(() => PersianDate.fromEpochDay(-3e9, { rule: 'arithmetic' }), /outside/);
    assert.throws(() => new PersianDate(10_000_000, 1, 1, { rule: 'arithmetic' }), /outside/);
    assert.throws(() => PersianDate.fromGregorian(10_000_000, 1, 1), /outside/);
    assert.throws(() => PersianDate.fromEpochDay(NaN), RangeError);
    assert.throws(() => PersianDate.fromEpochDay(10n), TypeError);
    assert.throws(() => PersianDate.fromGregorian(2025, 2, 29), /"2025-2-29": not a date/);
    assert.equal(String(PersianDate.fromGregorian(2024, 2, 29)), '1402/12/10');
    assert.equal(String(PersianDate.fromEpochDay(0)), '1348/10/11');
    assert.equal(String(PersianDate.from({ year: 1404, month: 1, day: 1 })), '1404/1/1');
    assert.throws(() => PersianDate.from(null), TypeError);
  });

  test('years below 1000 are written with four digits and read back as written', () => {
    const d = new PersianDate(78, 10, 11);
    assert.equal(String(d), '0078/10/11');
    assert.equal(String(parseTyped(String(d), { referenceYear: 1405 })), '0078/10/11');
    assert.equal(String(parseTyped('78/10/11', { referenceYear: 1405 })), '1378/10/11');
    assert.equal(String(parseTyped('11/10/0078', { referenceYear: 1405 })), '0078/10/11');
    const early = new PersianDate(-5, 9, 1, { rule: 'arithmetic' });
    assert.equal(String(early), '-0005/9/1');
    assert.equal(String(parseTyped(String(early), { rule: 'arithmetic', referenceYear: 1405 })), '-0005/9/1');
    assert.equal(JSON.stringify({ d }), '{"d":"0078/10/11"}');
  });
});

describe('patterns', () => {
  const nowruz = new PersianDate(1404, 1, 1);
  const written = [
    ['%A %-d %B %Y', {}, 'جمعه 1 فروردین 1404'],
    ['%A %-d %B %Y', { digits: 'persian' }, 'جمعه ۱ فروردین ۱۴۰۴'],
    ['%A %-d %B %Y', { digits: 'arabic', letters: 'as-defined' }, 'جمعه ١ فروردين ١٤٠٤'],
    ['%A %-d %B %Y', { names: 'latin' }, 'Friday 1 Farvardin 1404'],
    ['%B', { names: 'dari' }, 'حمل'],
    ['%B', { names: 'pashto' }, 'وری'],
    ['%B', { names: 'kurdish' }, 'خاکەلێوە'],
    ['%Y/%m/%d %j %u %U %y %e %%', {}, '1404/01/01 001 7 01 04  1 %'],
    ['', {}, ''],
  ];
  for (const [pattern, options, expected] of written) {
    test(`format ${JSON.stringify(pattern)} ${JSON.stringify(options)}`, () => {
      assert.equal(format(nowruz, pattern, options), expected);
      assert.equal(nowruz.format(pattern, options), expected);
    });
  }

  test('a Date formats with its time of day in a time zone', () => {
    const instant = new Date(Date.UTC(2025, 2, 21, 10, 30, 5));
    assert.equal(format(instant, '%Y/%m/%d %H:%M:%S %I %p', { timeZone: 'Asia/Tehran' }), '1404/01/01 14:00:05 02 ب.ظ');
    assert.equal(format(instant, '%-H %p', { timeZone: 'UTC', names: 'latin' }), '10 AM');
    assert.equal(format(nowruz.epochDay, '%Y'), '1404');
  });

  test('unknown conversions and malformed patterns are refused, quoted', () => {
    assert.throws(() => format(nowruz, 'x %Q'), /pattern "x %Q": an unknown conversion in the pattern "%Q"$/);
    assert.throws(() => format(nowruz, '%H'), /"%H" \(a time of day needs a Date\)/);
    assert.throws(() => format(nowruz, '%'), /"%"/);
    assert.throws(() => format(nowruz, '\uD800'), TypeError);
    assert.throws(() => format(nowruz, 5), TypeError);
    assert.throws(() => format(nowruz, '%Y', { digits: 'roman' }), /digits must be one of/);
  });

  test('options read afresh at each call', () => {
    const options = { digits: 'ascii' };
    assert.equal(format(nowruz, '%Y', options), '1404');
    options.digits = 'persian';
    assert.equal(format(nowruz, '%Y', options), '۱۴۰۴');
  });

  test('long patterns and results grow the module\'s memory, and everything goes on', () => {
    const long = '%A %B '.repeat(200000);
    const text = format(nowruz, long);
    assert.equal(text.length, 'جمعه فروردین '.length * 200000);
    assert.equal(text.slice(0, 13), 'جمعه فروردین ');
    assert.throws(() => format(nowruz, `${long}%Q`), /"%Q"/);
    assert.equal(String(parse(`${'x'.repeat(300000)} 1404/01/01`, `${'x'.repeat(300000)} %Y/%m/%d`)), '1404/1/1');
    assert.equal(format(nowruz, '%Y/%m/%d'), '1404/01/01');
    assert.throws(() => new PersianDate(1404, 13, 1), /not a date/);
  });

  const read = [
    ['30 اسفند 1403', '%-d %B %Y', {}, '1403/12/30'],
    ['۱۴۰۴/۰۱/۰۱', '%Y/%m/%d', {}, '1404/1/1'],
    ['1 farvardin 1404', '%-d %B %Y', {}, '1404/1/1'],
    ['04/01/01', '%y/%m/%d', { referenceYear: 1405 }, '1404/1/1'],
    ['1404-045', '%Y-%j', {}, '1404/2/14'],
  ];
  for (const [text, pattern, options, expected] of read) {
    test(`parse ${JSON.stringify(text)} by ${JSON.stringify(pattern)}`, () => {
      assert.equal(String(parse(text, pattern, options)), expected);
    });
  }

  test('text that is no date by its pattern is refused', () => {
    assert.throws(() => parse('30 اسفند 1403', '%-d %B %Y', { rule: 'arithmetic' }), /does not match/);
    assert.throws(() => parse('04/01/01', '%y/%m/%d'), /a two-digit year without a reference year/);
    assert.throws(() => parse('1404', '%Y %Q'), /unknown conversion/);
    assert.throws(() => parse(1404, '%Y'), TypeError);
  });

  const tokens = [
    ['yyyy/MM/dd', '%Y/%m/%d', '1404/01/01'],
    ['d MMMM yyyy', '%-d %B %Y', '1 فروردین 1404'],
    ['EEEE', '%A', 'جمعه'],
    ["'week' ww, DDD", 'week %U, %j', 'week 01, 001'],
    ["yy 'o''clock' 100%", "%y o'clock 100%%", "04 o'clock 100%"],
  ];
  for (const [t, pattern, expected] of tokens) {
    test(`tokens ${JSON.stringify(t)} are ${JSON.stringify(pattern)}`, () => {
      assert.equal(tokensToPattern(t), pattern);
      assert.equal(formatTokens(nowruz, t), expected);
    });
  }

  test('tokens read, and unknown tokens are refused', () => {
    assert.equal(String(parseTokens('1404/01/01', 'yyyy/MM/dd')), '1404/1/1');
    assert.throws(() => tokensToPattern('yyyy QQQ'), /"QQQ" has no conversion/);
    assert.throws(() => tokensToPattern("yyyy 'open"), /quote/);
  });
});

describe('typed text', () => {
  const typed = [
    ['1387/5/24', '1387/5/24'],
    ['24/5/1387', '1387/5/24'],
    ['24/5/87', '1387/5/24'],
    ['۱۵/۷/۹۸', '1398/7/15'],
    ['١٤٠٤/١/١', '1404/1/1'],
    ['5/1/4', '1405/1/4'], // year first when both ends are 31 or less
  ];
  for (const [text, expected] of typed) {
    test(`${JSON.stringify(text)} reads as ${expected}`, () => {
      assert.equal(String(parseTyped(text, { referenceYear: 1405 })), expected);
    });
  }

  test('text that is no date is refused, quoted', () => {
    for (const text of ['', 'abc', '1404/13/1', '1403/12/30/1', '1404/12/30'])
      assert.throws(() => parseTyped(text, { referenceYear: 1405 }), (e) => e instanceof RangeError && e.message.startsWith(JSON.stringify(text)));
  });

  test('the reason there is no date is the engine\'s', () => {
    assert.throws(() => parseTyped('4000/1/1', { referenceYear: 1405 }), /^RangeError: "4000\/1\/1": outside the calendar's years$/);
    assert.throws(() => parseTyped('1404/13/1', { referenceYear: 1405 }), /^RangeError: "1404\/13\/1": not a date$/);
    assert.throws(() => parseTyped('4/1/1', { referenceYear: 50 }), /a two-digit year without a reference year/);
    assert.equal(String(parseTyped('4000/1/1', { rule: 'arithmetic', referenceYear: 1405 })), '4000/1/1');
    assert.equal(String(parseTyped('078/10/11', { referenceYear: 1405 })), '0078/10/11');
  });

  test('two-digit years complete against today by default', () => {
    const thisYear = PersianDate.today().year;
    assert.equal(parseTyped(`${thisYear % 100}/1/1`).year, thisYear);
  });
});

test('init runs once and every call shares it; before it, calls say so', async () => {
  assert.equal(pd.init(), pd.init());
  await pd.init();
  const fresh = await import(`${pathToFileURL(join(process.env.PERSIANDATE_PACKAGE, 'src', 'index.js')).href}?fresh`);
  assert.throws(() => new fresh.PersianDate(1404, 1, 1), /await init\(\) before calling the library/);
  await fresh.init();
  assert.equal(String(new fresh.PersianDate(1404, 1, 1)), '1404/1/1');
});
