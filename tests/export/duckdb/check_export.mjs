// Loads a vesklog export of a generated fleet into DuckDB with the one-line loaders the README
// shows, and checks DuckDB's row counts and the sum of TR_AMOUNT against the export files read
// line by line here.
//
//   node check_export.mjs VESKLOG VESK_SAMPLEGEN WORK_DIR
//
// Exit 77 (skipped) when the npm packages are not installed, unless VESK_REQUIRE_DUCKDB=1, as in
// the CI stage that installs them.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [vesklog, samplegen, work] = process.argv.slice(2);
if (!vesklog || !samplegen || !work) {
  console.error('usage: node check_export.mjs VESKLOG VESK_SAMPLEGEN WORK_DIR');
  process.exit(2);
}

let duckdb;
try {
  duckdb = await import('@duckdb/node-api');
} catch (e) {
  const message = `@duckdb/node-api is not installed in ${here} (run scripts/ci.d/60-export-duckdb.sh): ${e.message}`;
  if (process.env.VESK_REQUIRE_DUCKDB === '1') {
    console.error(`FAILED: ${message}`);
    process.exit(1);
  }
  console.log(`SKIPPED: ${message}`);
  process.exit(77);
}

const kinds = ['offline', 'trans', 'error', 'config', 'total', 'info', 'debug', 'problems'];
let failed = 0;
let passed = 0;
function check(what, actual, expected) {
  if (actual === expected) {
    ++passed;
    console.log(`ok   ${what}: ${actual}`);
  } else {
    ++failed;
    console.log(`FAIL ${what}: DuckDB gives ${actual}, the export holds ${expected}`);
  }
}

// The fleet and both exports.
fs.rmSync(work, { recursive: true, force: true });
execFileSync(samplegen, ['--fleet', '8', '--seed', '5', '--out', path.join(work, 'fleet')], { stdio: 'inherit' });
for (const format of ['csv', 'jsonl']) {
  const run = spawnSync(vesklog, ['export', path.join(work, 'fleet'), '--out', path.join(work, format),
    '--format', format, '--jobs', '2'], { encoding: 'utf8' });
  // 1 only says some file had a problem (a cut-off last record, say); everything else is written.
  if (run.status !== 0 && run.status !== 1) {
    console.error(`vesklog export --format ${format} exited with ${run.status}: ${run.stderr}`);
    process.exit(1);
  }
}

// What the export holds, read without DuckDB: JSON lines are one row per line.
function jsonRows(kind) {
  const text = fs.readFileSync(path.join(work, 'jsonl', `${kind}.jsonl`), 'utf8');
  return text.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
}
// Hundredths as an exact integer: "1234.56" -> 123456n.
function cents(text) {
  const [whole, fraction = ''] = text.split('.');
  return BigInt(whole) * 100n + BigInt((fraction + '00').slice(0, 2));
}
function centsText(value) {
  const sign = value < 0n ? '-' : '';
  const abs = value < 0n ? -value : value;
  return `${sign}${abs / 100n}.${(abs % 100n).toString().padStart(2, '0')}`;
}

const instance = await duckdb.DuckDBInstance.create(':memory:');
const db = await instance.connect();
async function one(sql) {
  const reader = await db.runAndReadAll(sql);
  return reader.getRows()[0].map((v) => String(v));
}
const quote = (p) => `'${p.replaceAll("'", "''")}'`;

for (const kind of kinds) {
  const expected = jsonRows(kind).length;
  const csv = quote(path.join(work, 'csv', `${kind}.csv`));
  const jsonl = quote(path.join(work, 'jsonl', `${kind}.jsonl`));
  if (kind !== 'problems' || expected > 0) {
    check(`${kind}.csv rows`, (await one(`SELECT count(*) FROM read_csv_auto(${csv})`))[0], String(expected));
    check(`${kind}.jsonl rows`, (await one(`SELECT count(*) FROM read_json_auto(${jsonl})`))[0], String(expected));
  }
}

const trans = jsonRows('trans');
if (trans.length === 0) {
  console.error('the generated fleet has no transactions: nothing to sum');
  process.exit(1);
}
const amount = centsText(trans.reduce((sum, row) => sum + cents(row.TR_AMOUNT), 0n));
const sources = String(new Set(trans.map((row) => row.source)).size);
const transCsv = quote(path.join(work, 'csv', 'trans.csv'));
const transJsonl = quote(path.join(work, 'jsonl', 'trans.jsonl'));
const [csvSum, csvSources] = await one(
  `SELECT CAST(sum(CAST(TR_AMOUNT AS DECIMAL(18,2))) AS VARCHAR), count(DISTINCT source) FROM read_csv_auto(${transCsv})`);
check('sum of TR_AMOUNT in trans.csv', csvSum, amount);
check('stations in trans.csv', csvSources, sources);
const [jsonSum] = await one(
  `SELECT CAST(sum(CAST(TR_AMOUNT AS DECIMAL(18,2))) AS VARCHAR) FROM read_json_auto(${transJsonl})`);
check('sum of TR_AMOUNT in trans.jsonl', jsonSum, amount);
// Each row's source columns survive the load: the last record of the first station side.
const last = trans.filter((row) => row.source === trans[0].source && row.side === trans[0].side).at(-1);
const [lastOffset] = await one(
  `SELECT max("offset") FROM read_csv_auto(${transCsv}) WHERE source = ${quote(last.source)} AND side = ${quote(last.side)}`);
check(`last offset of ${last.source} side ${last.side}`, lastOffset, String(last.offset));

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
