// SPDX-License-Identifier: MIT
// Opens the demonstration page in Debian's Chromium, headless, through puppeteer-core: the month
// of 1404/1/1 renders with its holidays marked and listed, a typed date converts, the name set
// switches; a screenshot is written: node demoTest.mjs CHROMIUM PACKAGE_DIR SCREENSHOT.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import puppeteer from 'puppeteer-core';

const [chromium, packageDir, screenshot] = process.argv.slice(2);
// The server as the README starts it, on a free port: it prints its address.
const server = spawn(process.execPath, [new URL('serve.mjs', import.meta.url).pathname, packageDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const [address] = await once(server.stdout, 'data');
const site = address.toString().trim();
const profile = mkdtempSync(join(tmpdir(), 'persiandate-chromium-'));
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) flags.push('--no-sandbox'); // Chromium's sandbox refuses to run as root
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags, defaultViewport: { width: 900, height: 760 } });
try {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('requestfailed', (r) => problems.push(`${r.url()}: ${r.failure()?.errorText}`));
  await page.goto(`${site}?day=2025-03-21`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });

  const month = await page.evaluate(() => ({
    title: document.getElementById('month-title').textContent,
    today: document.getElementById('today').textContent,
    days: [...document.querySelectorAll('#days td[data-day]')].map((td) => td.dataset.day),
    holidays: [...document.querySelectorAll('#days td.holiday')].map((td) => Number(td.dataset.day)),
    todayCell: document.querySelector('#days td.today')?.dataset.day,
    listed: [...document.querySelectorAll('#holiday-list li')].map((li) => li.textContent),
    blanks: document.querySelectorAll('#days td.empty').length,
  }));
  assert.equal(month.title, 'فروردین ۱۴۰۴');
  assert.equal(month.today, 'جمعه ۱ فروردین ۱۴۰۴');
  assert.equal(month.days.length, 31);
  assert.equal(month.blanks, 6); // 1 Farvardin 1404 is a Friday, the last column
  assert.equal(month.todayCell, '1');
  assert.deepEqual(month.holidays, [1, 2, 3, 4, 11, 12, 13]);
  assert.equal(month.listed.length, 9);
  assert.ok(month.listed.includes('۱۱ فروردینعید فطر'), month.listed.join(' | '));

  await page.type('#typed', '13/1/1404');
  await page.click('#convert-button');
  await page.waitForFunction(() => document.getElementById('converted').textContent !== '');
  assert.equal(await page.$eval('#converted', (o) => o.textContent), '1404/1/13 = چهارشنبه ۱۳ فروردین ۱۴۰۴ = 2025-04-02');
  await page.screenshot({ path: screenshot, fullPage: true });

  await page.$eval('#typed', (i) => { i.value = ''; });
  await page.type('#typed', '24/5/87');
  await page.click('#convert-button');
  await page.waitForFunction(() => document.getElementById('converted').textContent.startsWith('1387'));
  assert.equal(await page.$eval('#month-title', (h) => h.textContent), 'مرداد ۱۳۸۷');
  await page.$eval('#typed', (i) => { i.value = ''; });
  await page.type('#typed', '1404/13/1');
  await page.click('#convert-button');
  await page.waitForSelector('#converted.error');
  assert.equal(await page.$eval('#converted', (o) => o.textContent), '"1404/13/1": not a date');

  await page.select('#names', 'latin');
  assert.equal(await page.$eval('#month-title', (h) => h.textContent), 'Mordad ۱۳۸۷');
  assert.deepEqual(problems, []);
  console.log('the demonstration page renders, marks the holidays and converts; screenshot:', screenshot);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
