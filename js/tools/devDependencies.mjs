// SPDX-License-Identifier: MIT
// Installs the package's development dependencies with npm ci from the committed
// package-lock.json, unless js/node_modules already holds that very lock: node
// devDependencies.mjs NPM.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const npm = process.argv[2] ?? 'npm';
const root = fileURLToPath(new URL('..', import.meta.url));
const lock = readFileSync(new URL('../package-lock.json', import.meta.url), 'utf8');
const stamp = new URL('../node_modules/.persiandate-lock', import.meta.url);
if (existsSync(stamp) && readFileSync(stamp, 'utf8') === lock) {
  console.log('node_modules holds package-lock.json already');
} else {
  execFileSync(npm, ['ci', '--no-audit', '--no-fund', '--ignore-scripts'], { cwd: root, stdio: 'inherit' });
  writeFileSync(stamp, lock);
}
