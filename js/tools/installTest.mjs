// SPDX-License-Identifier: MIT
// Packs the built package with npm pack, installs the tarball into a fresh folder and imports it
// there as a user would, from JavaScript and from TypeScript (checked by tsc against the
// package's declarations); checks what the tarball holds and that its JavaScript and
// WebAssembly stay within 40 KB gzipped: node installTest.mjs NPM PACKAGE_DIR WORK_DIR.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const [npm, packageDir, work] = process.argv.slice(2);
rmSync(work, { recursive: true, force: true });
const user = join(work, 'user');
mkdirSync(user, { recursive: true });

const run = (args, cwd) => execFileSync(npm, args, { cwd, encoding: 'utf8', env: { ...process.env, npm_config_update_notifier: 'false' } });
const [packed] = JSON.parse(run(['pack', '--json', '--pack-destination', work], packageDir));
const files = packed.files.map((f) => f.path).sort();
assert.deepEqual(files, ['LICENSE', 'README.md', 'package.json', 'src/engine.wasm', 'src/index.d.ts', 'src/index.js']);

const shipped = ['src/index.js', 'src/engine.wasm'].map((f) => gzipSync(readFileSync(join(packageDir, f)), { level: 9 }).length);
const total = shipped.reduce((a, b) => a + b, 0);
console.log(`gzipped: index.js ${shipped[0]} B, engine.wasm ${shipped[1]} B, together ${total} B; tarball ${packed.size} B`);
assert.ok(total <= 40 * 1024, `the package's JavaScript and WebAssembly are ${total} bytes gzipped, above 40 KB`);

writeFileSync(join(user, 'package.json'), JSON.stringify({ name: 'user', private: true, type: 'module' }));
run(['install', '--no-audit', '--no-fund', '--offline', join(work, packed.filename)], user);
writeFileSync(join(user, 'main.js'), `
import { init, PersianDate, format, holidays } from 'persiandate';
await init();
const d = PersianDate.fromGregorian(2025, 3, 21);
console.log(String(d), format(d, '%A %-d %B %Y', { digits: 'persian' }), holidays(1404)[0].english);
`);
const out = execFileSync(process.execPath, ['main.js'], { cwd: user, encoding: 'utf8' });
assert.equal(out.trim(), '1404/1/1 جمعه ۱ فروردین ۱۴۰۴ Nowruz');
// The declarations, as a TypeScript user's code sees them through the package's exports.
writeFileSync(join(user, 'main.ts'), `
import { init, PersianDate, HijriDate, format, holidays, isDayOff, toPersianColumns, type Holiday } from 'persiandate';
await init();
const d: PersianDate = new PersianDate(1404, 1, 1, { rule: 'observed' });
const text: string = format(d, '%A', { names: 'latin', digits: 'persian' });
const h: HijriDate | null = d.toHijri();
const list: Holiday[] | null = holidays(1404);
const off: boolean | null = isDayOff(d);
const years: Int32Array = toPersianColumns(new Int32Array([0])).year;
// @ts-expect-error: a year is a number
new PersianDate('1404', 1, 1);
// @ts-expect-error: no such rule
PersianDate.today({ rule: 'julian' });
console.log(text, h?.source, list?.length, off, years[0]);
`);
const tsc = new URL('../node_modules/typescript/bin/tsc', import.meta.url);
execFileSync(process.execPath, [tsc.pathname, '--noEmit', '--strict', '--target', 'es2022', '--module', 'nodenext',
  '--moduleResolution', 'nodenext', '--lib', 'es2022,dom', 'main.ts'], { cwd: user, stdio: 'inherit' });

const manifest = JSON.parse(readFileSync(join(user, 'node_modules', 'persiandate', 'package.json'), 'utf8'));
assert.equal(manifest.sideEffects, false);
assert.deepEqual(manifest.dependencies, undefined);
console.log('installed from the tarball and imported:', out.trim());
