// SPDX-License-Identifier: MIT
// The JavaScript examples of the README and of the package's README run as written against the built package, and each line gives
// what its comment says: "// → text" is String() of the line's value, "// → throws Type: message"
// the error it throws.
import assert from 'node:assert/strict';
import { readFileSync, mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import './load.js';

// The example of a README, checked line by line.
async function runExample(readmeUrl) {
  const readme = readFileSync(readmeUrl, 'utf8');
  const section = readme.slice(readme.indexOf('<!-- JavaScript example'), readme.indexOf('<!-- end of JavaScript example'));
  const block = /```js\n([\s\S]*?)```/.exec(section)[1];
  const index = pathToFileURL(join(process.env.PERSIANDATE_PACKAGE, 'src', 'index.js')).href;
  let checks = 0;
  const lines = block.replace(/from 'persiandate'/, `from '${index}'`).split('\n').map((line) => {
    const m = /^(.*?);?\s*\/\/ → (.*)$/.exec(line);
    if (!m) return line;
    ++checks;
    const thrown = /^throws (\w+): (.*)$/.exec(m[2]);
    if (thrown) return `assert.throws(() => { ${m[1]}; }, (e) => e.name === ${JSON.stringify(thrown[1])} && e.message === ${JSON.stringify(thrown[2])});`;
    return `assert.equal(String(${m[1]}), ${JSON.stringify(m[2])}, ${JSON.stringify(m[1])});`;
  });
  const dir = mkdtempSync(join(tmpdir(), 'persiandate-readme-'));
  const file = join(dir, 'example.mjs');
  writeFileSync(file, `import assert from 'node:assert/strict';\n${lines.join('\n')}\n`);
  try {
    await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  assert.ok(checks > 0, 'the example has results to check');
}

test('the README example gives what it says', () => runExample(new URL('../../README.md', import.meta.url)));
test("the package's README example gives what it says", () => runExample(new URL('../README.md', import.meta.url)));
