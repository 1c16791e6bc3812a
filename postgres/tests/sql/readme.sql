-- SPDX-License-Identifier: MIT
-- The README's PostgreSQL section, checked: every example of its table of functions gives the
-- result written beside it, and its revenue query runs over a small table of payments.
SET DateStyle = 'ISO, YMD';
SET TimeZone = 'UTC';
\getenv readme_file PERSIANDATE_README
CREATE TEMP TABLE readme AS
  SELECT substring(pg_read_file(:'readme_file')
                   FROM '## PostgreSQL: the extension .*?### Beyond one machine') AS section;
CREATE TEMP TABLE examples AS
  SELECT m[1] AS example, m[2] AS result
  FROM readme, regexp_split_to_table(section, E'\n') AS line,
       regexp_match(line, '\| `([^`]*)`(?: \([^)]*\))? \| `([^`]*)` \|$') AS m
  WHERE m IS NOT NULL;
SELECT count(*) AS examples,
       count(*) FILTER (WHERE outcome(example) IS DISTINCT FROM result) AS wrong
FROM examples;
SELECT example, result, outcome(example) FROM examples
WHERE outcome(example) IS DISTINCT FROM result;

CREATE TABLE payments (paid_on date, amount int);
INSERT INTO payments VALUES ('2025-01-20', 10), ('2025-02-18', 20), ('2025-02-19', 5),
  ('2025-03-20', 7), ('2025-03-21', 100), ('2024-12-01', 1000);
SELECT substring(section FROM E'-- Revenue by Persian month:\n(SELECT .*?;)\n') AS revenue
FROM readme \gset
:revenue
DROP TABLE payments;
