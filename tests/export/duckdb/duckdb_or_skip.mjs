// How each DuckDB check starts: its three arguments, then DuckDB's Node.js API. Without the npm
// packages the check is skipped (exit 77), unless VESK_REQUIRE_DUCKDB=1, as in the CI stage that
// installs them (scripts/ci.d/60-export-duckdb.sh).
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

export function programsAndWorkFolder(script) {
  const [vesklog, samplegen, work] = process.argv.slice(2);
  if (!vesklog || !samplegen || !work) {
    console.error(`usage: node ${script} VESKLOG VESK_SAMPLEGEN WORK_DIR`);
    process.exit(2);
  }
  return [vesklog, samplegen, work];
}

export async function duckdbOrSkip() {
  try {
    return await import('@duckdb/node-api');
  } catch (e) {
    const message = `@duckdb/node-api is not installed in ${here} (run scripts/ci.d/60-export-duckdb.sh): ${e.message}`;
    if (process.env.VESK_REQUIRE_DUCKDB === '1') {
      console.error(`FAILED: ${message}`);
      process.exit(1);
    }
    console.log(`SKIPPED: ${message}`);
    process.exit(77);
  }
}
