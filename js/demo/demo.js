// SPDX-License-Identifier: MIT
// The demonstration page: a month of the Persian calendar with today, the Persian, Gregorian and
// lunar Hijri dates, the month's holidays marked and listed, a choice of names, rule and digits,
// and a typed date converted. ?day=YYYY-MM-DD shows that day as today.
import { init, PersianDate, format, holidays, isDayOff, weekdayName, parseTyped } from 'persiandate';

await init();

const $ = (id) => document.getElementById(id);
const settings = () => ({ names: $('names').value, rule: $('rule').value, digits: $('digits').value });
const asked = new URLSearchParams(location.search).get('day');
const todayDate = asked ? new Date(`${asked}T12:00:00Z`) : new Date();
const timeZone = asked ? 'UTC' : undefined;
let shown = null; // the first day of the month shown

function today() {
  return PersianDate.fromDate(todayDate, { rule: settings().rule, timeZone });
}

function gregorian(d) {
  return new Date(d.epochDay * 86400000).toLocaleDateString('en-GB', { timeZone: 'UTC', day: 'numeric', month: 'short', year: 'numeric' });
}

function render() {
  const options = settings();
  const latin = options.names === 'latin';
  document.documentElement.dir = latin ? 'ltr' : 'rtl';
  document.documentElement.lang = latin ? 'en' : 'fa';
  const now = today();
  shown ??= now.startOf('month');
  shown = PersianDate.fromEpochDay(shown.epochDay, { rule: options.rule }).startOf('month');

  $('today').textContent = format(now, '%A %-d %B %Y', options);
  const hijri = now.toHijri();
  $('today-other').textContent = [gregorian(now),
    hijri ? `${hijri.format('%-d %B %Y', options)} (${hijri.source})` : 'no lunar date'].join(' · ');

  $('month-title').textContent = format(shown, '%B %Y', options);
  $('weekdays').replaceChildren(...Array.from({ length: 7 }, (_, i) => {
    const th = document.createElement('th');
    th.textContent = weekdayName(i + 1, options);
    return th;
  }));

  const listed = (holidays(shown.year) ?? []).filter((h) => h.date.month === shown.month && h.date.year === shown.year);
  const holidayDays = new Set(listed.map((h) => h.date.epochDay));
  const rows = [];
  let row = document.createElement('tr');
  for (let i = 1; i < shown.weekday; ++i) row.append(Object.assign(document.createElement('td'), { className: 'empty' }));
  for (let d = shown; d.month === shown.month; d = d.addDays(1)) {
    const cell = document.createElement('td');
    cell.dataset.day = String(d.day);
    if (holidayDays.has(d.epochDay)) cell.classList.add('holiday');
    if (isDayOff(d)) cell.classList.add('day-off');
    if (d.epochDay === now.epochDay) cell.classList.add('today');
    const h = d.toHijri();
    cell.innerHTML = '<span class="persian"></span><span class="other"></span>';
    cell.firstChild.textContent = format(d, '%-d', options);
    cell.lastChild.textContent = `${new Date(d.epochDay * 86400000).getUTCDate()}${h ? ` · ${h.day}` : ''}`;
    row.append(cell);
    if (d.weekday === 7) { rows.push(row); row = document.createElement('tr'); }
    if (d.day === d.daysInMonth) break;
  }
  if (row.children.length) rows.push(row);
  $('days').replaceChildren(...rows);

  $('holiday-list').replaceChildren(...listed.map((h) => {
    const li = document.createElement('li');
    li.innerHTML = '<span class="when"></span><span class="what"></span>';
    li.firstChild.textContent = format(h.date, '%-d %B', options);
    li.lastChild.textContent = latin ? h.english : h.persian;
    return li;
  }));
  if (!listed.length) $('holiday-list').textContent = holidays(shown.year) ? '—' : 'not known for this year';
}

function convert(event) {
  event.preventDefault();
  const out = $('converted');
  try {
    const options = settings();
    const d = parseTyped($('typed').value, { rule: options.rule, referenceYear: today().year });
    const g = d.toGregorian();
    out.className = '';
    const parts = [String(d), format(d, '%A %-d %B %Y', options), `${g.year}-${String(g.month).padStart(2, '0')}-${String(g.day).padStart(2, '0')}`];
    out.replaceChildren(...parts.flatMap((text, i) => [...(i ? [' = '] : []), Object.assign(document.createElement('bdi'), { textContent: text })]));
    shown = d.startOf('month');
    render();
  } catch (error) {
    out.className = 'error';
    out.textContent = error.message;
  }
}

$('settings').addEventListener('change', render);
$('previous').addEventListener('click', () => { shown = shown.addMonths(-1); render(); });
$('next').addEventListener('click', () => { shown = shown.addMonths(1); render(); });
$('convert-form').addEventListener('submit', convert);
render();
document.body.dataset.ready = 'true';
