// SPDX-License-Identifier: MIT
// The package's JavaScript as it ships: the source without its comment lines and doc blocks
// (the declarations in index.d.ts carry the documentation), the licence line kept, so that it
// gzips to a quarter less: node stripComments.mjs IN OUT. Only whole lines go: a line that
// begins with // and a block that begins a line with /** and ends one with */.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname } from 'node:path';

const [input, output] = process.argv.slice(2);
const [licence, ...rest] = readFileSync(input, 'utf8').split('\n');
const code = rest.join('\n').replace(/^[ \t]*\/\*\*[\s\S]*?\*\/[ \t]*\n/gm, '').split('\n').filter((line) => !/^\s*\/\//.test(line));
mkdirSync(dirname(output), { recursive: true });
writeFileSync(output, [licence, ...code].join('\n'));
