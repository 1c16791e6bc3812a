// SPDX-License-Identifier: MIT
// The package's speed against jalaali-js and date-fns-jalali, in one Node process, on a million
// days spread over 1900-2100; run by hand after a build:
//   node js/bench/bench.mjs build/js/package
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import * as jalaali from 'jalaali-js';
import { format as jalaliFormat } from 'date-fns-jalali';

const packageDir = process.argv[2] ?? 'build/js/package';
const pd = await import(pathToFileURL(join(packageDir, 'src', 'index.js')).href);
await pd.init();

const N = 1_000_000;
const first = Date.UTC(1900, 0, 1) / 86400000, span = Date.UTC(2101, 0, 1) / 86400000 - first;
let seed = 12345;
const random = () => ((seed = (seed * 1103515245 + 12345) >>> 0) / 2 ** 32);
const days = Int32Array.from({ length: N }, () => first + Math.floor(random() * span));
const gy = new Int32Array(N), gm = new Int32Array(N), gd = new Int32Array(N);
days.forEach((day, i) => {
  const d = new Date(day * 86400000);
  gy[i] = d.getUTCFullYear(); gm[i] = d.getUTCMonth() + 1; gd[i] = d.getUTCDate();
});

// The best of five runs of fn over n items, in nanoseconds an item.
function time(n, fn) {
  let best = Infinity;
  for (let run = 0; run < 5; ++run) {
    const start = process.hrtime.bigint();
    fn();
    best = Math.min(best, Number(process.hrtime.bigint() - start) / n);
  }
  return best;
}

let sink = 0;
const results = {};
results.jalaaliToJalaali = time(N, () => { for (let i = 0; i < N; ++i) sink += jalaali.toJalaali(gy[i], gm[i], gd[i]).jd; });
results.fromGregorian = time(N, () => { for (let i = 0; i < N; ++i) sink += pd.PersianDate.fromGregorian(gy[i], gm[i], gd[i]).day; });
results.fromEpochDay = time(N, () => { for (let i = 0; i < N; ++i) sink += pd.PersianDate.fromEpochDay(days[i]).day; });
results.toPersianColumns = time(N, () => { sink += pd.toPersianColumns(days).day[N - 1]; });

const F = 200_000;
const dates = Array.from({ length: F }, (_, i) => pd.PersianDate.fromEpochDay(days[i]));
const jsDates = Array.from({ length: F }, (_, i) => new Date(gy[i], gm[i] - 1, gd[i], 12));
const persianDigits = { digits: 'persian' };
results.format = time(F, () => { for (let i = 0; i < F; ++i) sink += pd.format(dates[i], '%A %-d %B %Y', persianDigits).length; });
results.dateFnsJalaliFormat = time(F, () => { for (let i = 0; i < F; ++i) sink += jalaliFormat(jsDates[i], 'EEEE d MMMM yyyy').length; });

results.isDayOffEpochDay = time(N, () => { for (let i = 0; i < N; ++i) sink += pd.isDayOff(days[i]) ? 1 : 0; });
const manyDates = Array.from({ length: N }, (_, i) => pd.PersianDate.fromEpochDay(days[i]));
results.isDayOffPersianDate = time(N, () => { for (let i = 0; i < N; ++i) sink += pd.isDayOff(manyDates[i]) ? 1 : 0; });
results.dayOffFlags = time(N, () => { sink += pd.dayOffFlags(days)[0]; });

const gz = (f) => gzipSync(readFileSync(join(packageDir, 'src', f)), { level: 9 }).length;
console.log(`node ${process.version}, ${N} days 1900-2100 (format: ${F}); ns an item, the best of 5 runs`);
for (const [name, ns] of Object.entries(results)) console.log(`${name.padEnd(22)} ${ns.toFixed(1).padStart(8)}`);
console.log(`fromGregorian / toJalaali        ${(results.fromGregorian / results.jalaaliToJalaali).toFixed(2)}`);
console.log(`toPersianColumns / fromGregorian ${(results.toPersianColumns / results.fromGregorian).toFixed(2)}`);
console.log(`toPersianColumns / fromEpochDay  ${(results.toPersianColumns / results.fromEpochDay).toFixed(2)}`);
console.log(`format / date-fns-jalali format  ${(results.format / results.dateFnsJalaliFormat).toFixed(3)}`);
console.log(`gzipped: index.js ${gz('index.js')} B + engine.wasm ${gz('engine.wasm')} B = ${gz('index.js') + gz('engine.wasm')} B`);
if (sink === 0.5) console.log(sink);
