// Exports a generated fleet with a damaged station added (erased, zero, noisy, cut, empty and too
// large files, bad digits and a bad date) and loads it into DuckDB through the duckdb.sql the
// export writes, in CSV and in JSON lines. Every view must answer, and the typed values must agree
// with the export's own text read here line by line: a value is there exactly when its cell is not
// empty, its record not erased and its field not named in the row's flags; sums are exact
// decimals. The findings view answers per check what findings.jsonl holds, its record and offset
// integers (NULL for a file that cannot be loaded) that join with the kinds' views.
// A fleet with one file only checks that the kinds without any file still give views that answer.
//
//   node check_export.mjs VESKLOG VESK_SAMPLEGEN WORK_DIR
//
// Exit 77 (skipped) when the npm packages are not installed, unless VESK_REQUIRE_DUCKDB=1, as in
// the CI stage that installs them.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { duckdbOrSkip, programsAndWorkFolder } from './duckdb_or_skip.mjs';

const [vesklog, samplegen, work] = programsAndWorkFolder('check_export.mjs');
const duckdb = await duckdbOrSkip();

const histories = ['offline', 'trans', 'error', 'debug'];
const oneRecordKinds = ['config', 'total', 'info'];
const kinds = [...histories, ...oneRecordKinds, 'problems', 'findings', 'timeline'];
const leading = new Set(['source', 'side', 'record', 'offset', 'flags']);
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

// --- The fleet: a generated one and a damaged station made from one of its stations' files. ---
fs.rmSync(work, { recursive: true, force: true });
const fleet = path.join(work, 'fleet');
execFileSync(samplegen, ['--fleet', '8', '--seed', '5', '--out', fleet], { stdio: 'inherit' });

// A fixed sequence of noise bytes (xorshift32), the same on every run.
let state = 0x2545f491;
function noise(length) {
  const bytes = Buffer.alloc(length);
  for (let i = 0; i < length; ++i) {
    state ^= state << 13; state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5; state >>>= 0;
    bytes[i] = state & 0xff;
  }
  return bytes;
}
// The first station's file of that name with at least minSize bytes.
function stationFile(name, minSize) {
  for (const station of fs.readdirSync(fleet).sort()) {
    const file = path.join(fleet, station, name);
    if (fs.existsSync(file) && fs.statSync(file).size >= minSize) return fs.readFileSync(file);
  }
  throw new Error(`no station of the generated fleet has ${name}`);
}
const damaged = path.join(fleet, 'station-zz-damaged');
fs.mkdirSync(damaged);
{
  // Transaction records are 130 bytes: TR_AMOUNT is bytes 8-12 (the first one not shown) and
  // END_DATETIME bytes 77-83, its month the third of them.
  const trans = stationFile('trans_record_A.bin', 4 * 130);
  const record = (i) => Buffer.from(trans.subarray(130 * i, 130 * (i + 1)));
  const badAmount = record(0);
  badAmount[9] = 0xab;
  const badDate = record(1);
  badDate[79] = 0x13;
  fs.writeFileSync(path.join(damaged, 'trans_record_A.bin'), Buffer.concat([
    record(0), record(1), record(2), Buffer.alloc(130, 0xff), Buffer.alloc(130, 0x00), badAmount, badDate,
    noise(3 * 130), record(3).subarray(0, 61)]));
  fs.writeFileSync(path.join(damaged, 'trans_record_B.bin'), Buffer.alloc(0));
  // 2 MiB, one byte more than a log file may have: a file finding without a record.
  fs.writeFileSync(path.join(damaged, 'standalone_trans_A.bin'), Buffer.alloc(2 * 1024 * 1024));
  fs.writeFileSync(path.join(damaged, 'err_record_A.bin'), noise(10 * 64));
  fs.writeFileSync(path.join(damaged, 'debug_A.bin'), noise(5 * 130));
  fs.writeFileSync(path.join(damaged, 'config_A.bin'), Buffer.alloc(139, 0xff));
  fs.writeFileSync(path.join(damaged, 'calcu_info_A.bin'), noise(47));
  // The 66-byte totalizer record: TOT_AMOUNT is bytes 13-19. Side A is cut inside TOT_VOLUME.
  const total = stationFile('total_A.bin', 66).subarray(0, 66);
  fs.writeFileSync(path.join(damaged, 'total_A.bin'), total.subarray(0, 10));
  const badTotal = Buffer.from(total);
  badTotal[15] = 0xfa;
  fs.writeFileSync(path.join(damaged, 'total_B.bin'), badTotal);
}

function exportTo(root, out, format) {
  const run = spawnSync(vesklog, ['export', root, '--out', out, '--format', format, '--jobs', '2'], { encoding: 'utf8' });
  // 1 says some file had a problem, which the damaged station has; everything else is written.
  if (run.status !== 0 && run.status !== 1) {
    console.error(`vesklog export --format ${format} exited with ${run.status}: ${run.stderr}`);
    process.exit(1);
  }
}
for (const format of ['csv', 'jsonl']) exportTo(fleet, path.join(work, format), format);

// --- What the export holds, read without DuckDB: JSON lines are one row per line. ---
function jsonRows(kind) {
  const text = fs.readFileSync(path.join(work, 'jsonl', `${kind}.jsonl`), 'utf8');
  return text.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
}
// Whether a cell holds a value of its field: not empty, its record not erased, its field not
// named in the row's flags, and a date-time whole (a year below 1000 loses its leading zeros).
function usable(row, field, cell) {
  if (cell === '' || row.flags === 'erased') return false;
  const flags = `;${row.flags};`;
  if (flags.includes(`;bad-digits:${field};`) || flags.includes(`;bad-date:${field};`)) return false;
  return !/DATE_?TIME$/.test(field) || cell.length === 19;
}
// Hundredths as an exact integer: "1234.56" -> 123456n.
function cents(text) {
  const [whole, fraction = ''] = text.split('.');
  return BigInt(whole) * 100n + BigInt((fraction + '00').slice(0, 2));
}
function centsText(value) {
  return `${value / 100n}.${(value % 100n).toString().padStart(2, '0')}`;
}

const quote = (text) => `'${text.replaceAll("'", "''")}'`;
const ident = (name) => `"${name.replaceAll('"', '""')}"`;

async function openExport(out) {
  const instance = await duckdb.DuckDBInstance.create(':memory:');
  const db = await instance.connect();
  await db.run(`SET file_search_path = ${quote(out)}`);
  await db.run(fs.readFileSync(path.join(out, 'duckdb.sql'), 'utf8'));
  const query = async (sql) => {
    try {
      const reader = await db.runAndReadAll(sql);
      return reader.getRows().map((row) => row.map((v) => (v === null ? null : String(v))));
    } catch (e) {
      ++failed;
      console.log(`FAIL ${sql}: ${e.message}`);
      return null;
    }
  };
  // A script of several statements, run with `out` as the working directory (COPY writes there).
  query.runIn = async (script) => {
    const started = process.cwd();
    process.chdir(out);
    try {
      await db.run(script);
    } finally {
      process.chdir(started);
    }
  };
  return query;
}

// Spark's DDL as DuckDB names the types: "`a` INT, `b` DECIMAL(8,2)" -> "a INTEGER, b DECIMAL(8,2)".
function sparkAsDuckDb(ddl) {
  const types = { STRING: 'VARCHAR', INT: 'INTEGER', TIMESTAMP: 'TIMESTAMP' };
  return ddl.split(/, (?=`)/).map((column) => {
    const [, name, type] = column.match(/^`((?:[^`]|``)+)` (.+)$/);
    return `${name.replaceAll('``', '`')} ${types[type] ?? type}`;
  }).join(', ');
}

const rowsOf = Object.fromEntries(kinds.map((kind) => [kind, jsonRows(kind)]));
const trans = rowsOf.trans;
const transFlags = trans.map((row) => row.flags);
if (!transFlags.includes('erased') || !transFlags.some((f) => f.includes('bad-digits:TR_AMOUNT')) ||
    !transFlags.some((f) => f.includes('bad-date:END_DATETIME')) || !transFlags.includes('cut')) {
  console.error('the damaged station did not give erased, bad-digits, bad-date and cut rows');
  process.exit(1);
}
if (!rowsOf.findings.some((finding) => finding.record === null) ||
    !rowsOf.findings.some((finding) => finding.kind === 'trans' && finding.check === 'flag')) {
  console.error('the damaged station did not give a file finding and flag findings on trans');
  process.exit(1);
}

for (const format of ['csv', 'jsonl']) {
  const query = await openExport(path.join(work, format));
  const one = async (sql) => (await query(sql))?.[0]?.[0];

  // Every history view: its rows, and for every field as many values as the text holds usable ones.
  for (const kind of histories) {
    const rows = rowsOf[kind];
    const fields = Object.keys(rows[0]).filter((key) => !leading.has(key));
    const counts = await query(`SELECT count(*), ${fields.map((f) => `count(${ident(f)})`).join(', ')} FROM ${kind}`);
    if (counts === null) continue;
    check(`${format} ${kind}: rows`, counts[0][0], String(rows.length));
    const wrong = fields.filter((field, i) =>
      counts[0][i + 1] !== String(rows.filter((row) => usable(row, field, row[field])).length));
    check(`${format} ${kind}: fields whose values are not exactly the usable cells`, wrong.join(', '), '');
  }
  // A one-record kind's view has a row per file and a column per field.
  for (const kind of oneRecordKinds) {
    const rows = rowsOf[kind];
    const files = new Set(rows.map((row) => `${row.source}/${row.side}`));
    const fields = [...new Set(rows.map((row) => row.field))];
    const counts = await query(`SELECT count(*), ${fields.map((f) => `count(${ident(f)})`).join(', ')} FROM ${kind}`);
    if (counts === null) continue;
    check(`${format} ${kind}: files`, counts[0][0], String(files.size));
    const wrong = fields.filter((field, i) => counts[0][i + 1] !==
      String(rows.filter((row) => row.field === field && usable(row, field, row.value)).length));
    check(`${format} ${kind}: fields whose values are not exactly the usable cells`, wrong.join(', '), '');
  }
  check(`${format} problems: rows`, await one('SELECT count(*) FROM problems'), String(rowsOf.problems.length));
  check(`${format} problems: flagged rows counted`,
    await one("SELECT sum(count) FROM problems WHERE kind = 'trans' AND message = 'flagged rows: erased'"),
    String(transFlags.filter((f) => f === 'erased').length));

  // The findings: as many per check as the file holds, record and offset NULL exactly where the
  // file has none, and a delivery's finding on the very row of the trans view it names.
  const findings = rowsOf.findings;
  const perCheck = {};
  for (const finding of findings) perCheck[finding.check] = (perCheck[finding.check] ?? 0) + 1;
  check(`${format} findings per check`,
    JSON.stringify(await query('SELECT "check", count(*) FROM findings GROUP BY ALL ORDER BY ALL')),
    JSON.stringify(Object.keys(perCheck).sort().map((name) => [name, String(perCheck[name])])));
  const placed = findings.filter((finding) => finding.record !== null);
  const sumOf = (key) => String(placed.reduce((sum, finding) => sum + BigInt(finding[key]), 0n));
  check(`${format} findings: rows, records, offsets, their sums`,
    JSON.stringify(await query('SELECT count(*), count(record), count("offset"), sum(record), sum("offset") FROM findings')),
    JSON.stringify([[String(findings.length), String(placed.length), String(placed.length), sumOf('record'),
                     sumOf('offset')]]));
  check(`${format} findings: types of side, record, offset`,
    JSON.stringify(await query('SELECT typeof(side), typeof(record), typeof("offset") FROM findings LIMIT 1')),
    JSON.stringify([['VARCHAR', 'INTEGER', 'INTEGER']]));
  // deliveries: offline and trans as one table, kind saying which, and every finding on a
  // delivery record joins its row there.
  check(`${format} deliveries per kind`,
    JSON.stringify(await query('SELECT kind, count(*), count(TR_AMOUNT) FROM deliveries GROUP BY ALL ORDER BY ALL')),
    JSON.stringify(await query("SELECT 'offline', count(*), count(TR_AMOUNT) FROM offline " +
                               "UNION ALL SELECT 'trans', count(*), count(TR_AMOUNT) FROM trans")));
  check(`${format} deliveries: its first columns, kind after offset`,
    JSON.stringify(await query("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FILTER " +
                               "(WHERE ordinal_position <= 6) FROM information_schema.columns WHERE table_name = 'deliveries'")),
    JSON.stringify([['source,side,record,offset,kind,flags']]));
  check(`${format} deliveries: sum(TR_AMOUNT) of both files`,
    await one('SELECT CAST(sum(TR_AMOUNT) AS VARCHAR) FROM deliveries'),
    await one('SELECT CAST((SELECT coalesce(sum(TR_AMOUNT), 0) FROM offline) + (SELECT sum(TR_AMOUNT) FROM trans) AS VARCHAR)'));
  const onDeliveries = findings.filter((finding) => ['offline', 'trans'].includes(finding.kind) && finding.record !== null);
  check(`${format} findings on deliveries joining their row`,
    await one('SELECT count(*) FROM findings f JOIN deliveries d USING (source, side, kind, record) ' +
              'WHERE f."offset" = d."offset"'),
    String(onDeliveries.length));
  const onTrans = findings.filter((finding) => finding.kind === 'trans' && finding.record !== null);
  check(`${format} trans findings on a row of the trans view at their offset`,
    await one('SELECT count(*) FROM findings f JOIN trans t USING (source, side, record) ' +
              "WHERE f.kind = 'trans' AND f.\"offset\" = t.\"offset\""),
    String(onTrans.length));

  // The timeline: every history row once, under its kind; its time a timestamp exactly where the
  // event has a moment (its record neither erased nor cut, its date-time usable), and then the
  // very date-time of its row in the kind's view.
  const timeline = rowsOf.timeline;
  const timeField = { offline: 'END_DATETIME', trans: 'END_DATETIME', error: 'DATE_TIME', debug: 'DATE_TIME' };
  check(`${format} timeline events per kind`,
    JSON.stringify(await query('SELECT kind, count(*) FROM timeline GROUP BY ALL ORDER BY ALL')),
    JSON.stringify(Object.keys(timeField).sort().map((kind) => [kind, String(rowsOf[kind].length)])));
  const placedEvents = timeline.filter((event) => event.flags !== 'erased' && !event.flags.startsWith('cut') &&
    usable(event, timeField[event.kind], event.time));
  check(`${format} timeline events with a time`, await one('SELECT count(time) FROM timeline'),
    String(placedEvents.length));
  for (const kind of Object.keys(timeField)) {
    check(`${format} timeline ${kind} times that are not their row's ${timeField[kind]}`,
      await one(`SELECT count(*) FROM timeline t JOIN ${kind} r USING (source, side, record) ` +
                `WHERE t.kind = '${kind}' AND t.time IS NOT NULL AND t.time IS DISTINCT FROM r.${timeField[kind]}`),
      '0');
  }

  // Parquet: parquet.sql writes each view into parquet/NAME/, hive style by source. Read back, every
  // table has the view's rows and values (counts of rows and of values, exact sums), DECIMAL is
  // still DECIMAL, and the columns and types are spark_schema.txt's parquet/ line.
  await query.runIn(fs.readFileSync(path.join(work, format, 'parquet.sql'), 'utf8'));
  const sparkLines = Object.fromEntries(fs.readFileSync(path.join(work, format, 'spark_schema.txt'), 'utf8')
    .split('\n').filter((line) => line.startsWith('parquet/'))
    .map((line) => [line.slice('parquet/'.length, line.indexOf(':')), line.slice(line.indexOf(': ') + 2)]));
  check(`${format} parquet: tables in spark_schema.txt`, Object.keys(sparkLines).sort().join(', '), [...kinds].sort().join(', '));
  const parquetOf = (kind) => `read_parquet('${path.join(work, format, 'parquet', kind)}/*/*.parquet', ` +
    "hive_partitioning = true, hive_types = {'source': 'VARCHAR'})";
  for (const kind of kinds) {
    const described = await query(`DESCRIBE SELECT * FROM ${parquetOf(kind)}`);
    check(`${format} parquet ${kind}: columns and types as spark_schema.txt says`,
      (described ?? []).map((row) => `${row[0]} ${row[1]}`).join(', '), sparkAsDuckDb(sparkLines[kind] ?? ''));
    const columns = (described ?? []).map((row) => row[0]);
    const counts = `count(*), ${columns.map((c) => `count(${ident(c)})`).join(', ')}`;
    check(`${format} parquet ${kind}: rows and values per column`,
      JSON.stringify(await query(`SELECT ${counts} FROM ${parquetOf(kind)}`)),
      JSON.stringify(await query(`SELECT ${counts} FROM ${kind}`)));
  }
  for (const [kind, field] of [['trans', 'TR_AMOUNT'], ['offline', 'TR_VOLUME'], ['total', 'TOT_AMOUNT'], ['error', 'DATE_TIME']]) {
    const sum = field === 'DATE_TIME' ? `CAST(max(${field}) AS VARCHAR)` : `CAST(sum(${field}) AS VARCHAR)`;
    check(`${format} parquet ${kind}: ${sum} and its type`,
      JSON.stringify(await query(`SELECT ${sum}, any_value(typeof(${field})) FROM ${parquetOf(kind)}`)),
      JSON.stringify(await query(`SELECT ${sum}, any_value(typeof(${field})) FROM ${kind}`)));
  }
  check(`${format} parquet: a folder per source`,
    fs.readdirSync(path.join(work, format, 'parquet', 'trans')).sort().join(', '),
    [...new Set(trans.map((row) => `source=${encodeURIComponent(row.source)}`))].sort().join(', '));

  // Sums are exact, over the usable amounts only; a date range compares real timestamps.
  const amount = trans.filter((row) => usable(row, 'TR_AMOUNT', row.TR_AMOUNT))
    .reduce((sum, row) => sum + cents(row.TR_AMOUNT), 0n);
  check(`${format} sum(TR_AMOUNT)`, await one('SELECT CAST(sum(TR_AMOUNT) AS VARCHAR) FROM trans'), centsText(amount));
  check(`${format} TR_AMOUNT's type`, await one("SELECT typeof(TR_AMOUNT) FROM trans LIMIT 1"), 'DECIMAL(8,2)');
  const [from, to] = ['2025-03-01 00:00:00', '2025-07-01 00:00:00'];
  const inRange = trans.filter((row) => usable(row, 'END_DATETIME', row.END_DATETIME) &&
    row.END_DATETIME >= from && row.END_DATETIME < to);
  check(`${format} deliveries ending in [${from}, ${to})`,
    await one(`SELECT count(*) FROM trans WHERE END_DATETIME >= TIMESTAMP '${from}' AND END_DATETIME < TIMESTAMP '${to}'`),
    String(inRange.length));

  // The damaged station's one-record files: the file's flags, and NULL where they point.
  check(`${format} damaged totalizers' flags, TOT_AMOUNT, TOT_VOLUME`,
    JSON.stringify(await query("SELECT side, flags, TOT_AMOUNT, TOT_VOLUME IS NOT NULL FROM total " +
                               "WHERE source = 'station-zz-damaged' ORDER BY side")),
    JSON.stringify([['A', 'cut', null, 'false'], ['B', 'bad-digits:TOT_AMOUNT', null, 'true']]));
  check(`${format} erased configuration: flags, values`,
    JSON.stringify(await query("SELECT flags, CFG_NB_PRODUCTS, CFG_MANUFACTURER_ID FROM config " +
                               "WHERE source = 'station-zz-damaged'")),
    JSON.stringify([['erased', null, null]]));
}

// --- Paths that travel: a database saved by duckdb.sql goes with its folder. Its views name their
// files relative to the folder: moved elsewhere and opened from a third folder, it reads them
// after the README's one line, SET file_search_path = 'FOLDER', and not without it. ---
{
  const started = process.cwd();
  const made = path.join(work, 'saved');
  fs.cpSync(path.join(work, 'csv'), made, { recursive: true });
  process.chdir(made);
  {
    const instance = await duckdb.DuckDBInstance.create(path.join(made, 'fleet.duckdb'));
    const db = await instance.connect();
    await db.run(fs.readFileSync('duckdb.sql', 'utf8'));
    db.closeSync();
    instance.closeSync();
  }
  const moved = path.join(work, 'moved');
  fs.renameSync(made, moved);
  const elsewhere = path.join(work, 'elsewhere');
  fs.mkdirSync(elsewhere, { recursive: true });
  process.chdir(elsewhere);
  const instance = await duckdb.DuckDBInstance.create(path.join(moved, 'fleet.duckdb'));
  const db = await instance.connect();
  const count = async (view) => String((await db.runAndReadAll(`SELECT count(*) FROM ${view}`)).getRows()[0][0]);
  let without = '';
  try {
    without = await count('trans');
  } catch (e) {
    without = e.message.includes('No files found') ? 'no files found' : e.message;
  }
  check('saved database opened from another folder, without the line', without, 'no files found');
  await db.run(`SET file_search_path = ${quote(moved)}`);
  const counts = [];
  for (const view of ['trans', 'offline', 'findings', 'deliveries']) counts.push(`${view} ${await count(view)}`);
  check('saved database moved and opened from another folder, after SET file_search_path', counts.join(', '),
    `trans ${rowsOf.trans.length}, offline ${rowsOf.offline.length}, findings ${rowsOf.findings.length}, ` +
    `deliveries ${rowsOf.trans.length + rowsOf.offline.length}`);
  db.closeSync();
  instance.closeSync();
  process.chdir(started);
}

// --- Kinds with no file at all: their files hold the header alone, and their views no rows. ---
{
  const lone = path.join(work, 'lone');
  fs.mkdirSync(path.join(lone, 'station'), { recursive: true });
  fs.copyFileSync(path.join(damaged, 'total_B.bin'), path.join(lone, 'station', 'total_B.bin'));
  for (const format of ['csv', 'jsonl']) {
    const out = path.join(work, `lone-${format}`);
    exportTo(lone, out, format);
    const query = await openExport(out);
    const counts = [];
    for (const kind of [...kinds, 'deliveries']) {
      counts.push(`${kind} ${(await query(`SELECT count(*) FROM ${kind}`))?.[0]?.[0]}`);
    }
    check(`${format} views of a fleet with one file`, counts.join(', '),
      'offline 0, trans 0, error 0, debug 0, config 0, total 1, info 0, problems 1, findings 0, timeline 0, deliveries 0');
  }
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
