// Exports a generated fleet in dated batches (a first batch of every station, then one after a
// station's file was cut short, another's touched, one removed and one added) and reads the fleet
// folder through its fleet.sql: every view, the batches read as one table, must hold exactly the
// rows of one export of the fleet as it is after the changes, read through its duckdb.sql (the
// same rows, counted and compared as multisets, and the same exact sums), in CSV and JSON lines.
//
//   node check_batches.mjs VESKLOG VESK_SAMPLEGEN WORK_DIR
//
// Exit 77 (skipped) when the npm packages are not installed, unless VESK_REQUIRE_DUCKDB=1.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { duckdbOrSkip, programsAndWorkFolder } from './duckdb_or_skip.mjs';

const [vesklog, samplegen, work] = programsAndWorkFolder('check_batches.mjs');
const duckdb = await duckdbOrSkip();

const views = ['offline', 'trans', 'error', 'debug', 'config', 'total', 'info', 'problems', 'findings', 'timeline',
  'deliveries'];
let failed = 0;
function check(what, actual, expected) {
  if (actual === expected) {
    console.log(`ok   ${what}: ${actual}`);
  } else {
    ++failed;
    console.log(`FAIL ${what}: the batches give ${actual}, one export ${expected}`);
  }
}
function vesklogExport(args, allowed) {
  const run = spawnSync(vesklog, ['export', ...args, '--jobs', '2'], { encoding: 'utf8' });
  if (!allowed.includes(run.status)) {
    console.error(`vesklog export ${args.join(' ')} exited with ${run.status}: ${run.stderr}`);
    process.exit(1);
  }
  return run.stderr;
}

fs.rmSync(work, { recursive: true, force: true });
const fleet = path.join(work, 'fleet');
execFileSync(samplegen, ['--fleet', '5', '--seed', '3', '--out', fleet], { stdio: 'inherit' });
const formats = ['csv', 'jsonl'];
const batches = (format) => path.join(work, `batches-${format}`);
for (const format of formats) vesklogExport([fleet, '--out', batches(format), '--format', format, '--batch', 'day1'], [0]);

// The changes: a file cut short (a problem row too), a file touched, a station gone, one new.
const cut = path.join(fleet, 'station-0002', 'trans_record_A.bin');
fs.writeFileSync(cut, fs.readFileSync(cut).subarray(0, 40 * 130 + 17));
const touched = path.join(fleet, 'station-0003', 'err_record_A.bin');
const later = new Date(fs.statSync(touched).mtimeMs + 3600e3);
fs.utimesSync(touched, later, later);
fs.rmSync(path.join(fleet, 'station-0004'), { recursive: true });
execFileSync(samplegen, ['--out', path.join(fleet, 'station-0099'), '--seed', '99', '--records', '300'], { stdio: 'inherit' });

const instance = await duckdb.DuckDBInstance.create(':memory:');
const db = await instance.connect();
const quote = (text) => `'${text.replaceAll("'", "''")}'`;
async function rows(sql) {
  try {
    return (await db.runAndReadAll(sql)).getRows().map((row) => row.map((v) => (v === null ? null : String(v))));
  } catch (e) {
    ++failed;
    console.log(`FAIL ${sql}: ${e.message}`);
    return [[null]];
  }
}
const one = async (sql) => (await rows(sql))[0][0];

for (const format of formats) {
  const summary = vesklogExport([fleet, '--out', batches(format), '--format', format, '--since-manifest', batches(format),
    '--batch', 'day2'], [1]);
  check(`${format}: the second batch`, /batch day2: 1 new, 1 changed, 3 unchanged, 1 removed/.test(summary), true);
  const whole = path.join(work, `whole-${format}`);
  vesklogExport([fleet, '--out', whole, '--format', format], [1]);

  await db.run(`SET file_search_path = ${quote(whole)}`);
  await db.run(fs.readFileSync(path.join(whole, 'duckdb.sql'), 'utf8'));
  for (const view of views) await db.run(`CREATE OR REPLACE TABLE "whole_${view}" AS SELECT * FROM "${view}"`);
  await db.run(`SET file_search_path = ${quote(batches(format))}`);
  await db.run(fs.readFileSync(path.join(batches(format), 'fleet.sql'), 'utf8'));

  check(`${format}: stations per state`,
    JSON.stringify(await rows('SELECT state, count(DISTINCT source) FROM manifest GROUP BY ALL ORDER BY ALL')),
    JSON.stringify([['changed', '1'], ['new', '1'], ['removed', '1'], ['unchanged', '3']]));
  for (const view of views) {
    const count = await one(`SELECT count(*) FROM "${view}"`);
    check(`${format}: ${view} rows`, count, await one(`SELECT count(*) FROM "whole_${view}"`));
    const extra = await one(`SELECT count(*) FROM (SELECT * FROM "${view}" EXCEPT ALL SELECT * FROM "whole_${view}")`);
    const missing = await one(`SELECT count(*) FROM (SELECT * FROM "whole_${view}" EXCEPT ALL SELECT * FROM "${view}")`);
    check(`${format}: ${view} rows not in one export / missing`, `${extra}/${missing}`, '0/0');
  }
  check(`${format}: trans rows of the removed station`, await one(`SELECT count(*) FROM trans WHERE source = 'station-0004'`), '0');
  check(`${format}: sum(TR_AMOUNT)`, await one('SELECT sum(TR_AMOUNT) FROM trans'),
    await one('SELECT sum(TR_AMOUNT) FROM whole_trans'));
  check(`${format}: the cut station's rows come from the second batch`,
    await one(`SELECT count(*) FROM trans WHERE source = 'station-0002' AND side = 'A'`), '41');
  check(`${format}: problems of the cut file`,
    Number(await one(`SELECT count(*) FROM problems WHERE source = 'station-0002'`)) > 0, true);
}

console.log(failed === 0 ? 'all batch checks passed' : `${failed} batch check(s) FAILED`);
process.exit(failed === 0 ? 0 : 1);
