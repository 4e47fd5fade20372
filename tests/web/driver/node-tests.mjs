// Runs the test programs without windows of the web build under node, each once, and reads
// their results from GoogleTest's JSON report.
// Usage: node node-tests.mjs TEST_FOLDER
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Resolves to [{name, ok, detail}]: one per test that ran, or one for a program whose run went
// wrong (no report, or a status its report does not explain). Skipped tests are left out.
export function runNodeTests(folder) {
  const list = join(folder, 'logic-tests.txt');
  if (!existsSync(list)) return [{ name: list, ok: false, detail: 'missing: the build lists no programs' }];
  const results = [];
  const work = mkdtempSync(join(tmpdir(), 'merniks-node-tests.'));
  try {
    for (const program of readFileSync(list, 'utf8').split('\n').filter(Boolean)) {
      const report = join(work, `${program}.json`);
      const run = spawnSync(process.execPath, [join(folder, `${program}.js`), `--gtest_output=json:${report}`],
        { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C.UTF-8' }, maxBuffer: 64 << 20 });
      const output = `${run.stdout ?? ''}${run.stderr ?? ''}`;
      if (!existsSync(report)) {
        results.push({ name: program, ok: false, detail: `no report, status ${run.status}\n${output.slice(-4000)}` });
        continue;
      }
      let failures = 0;
      for (const suite of JSON.parse(readFileSync(report, 'utf8')).testsuites ?? []) {
        for (const test of suite.testsuite ?? []) {
          if (test.result === 'SKIPPED' || test.status !== 'RUN') continue;
          const ok = !test.failures;
          if (!ok) ++failures;
          const detail = ok ? '' : test.failures.map((f) => f.failure).join('\n');
          results.push({ name: `${program} ${suite.name}.${test.name}`, ok, detail });
        }
      }
      if (run.status !== 0 && failures === 0)
        results.push({ name: program, ok: false, detail: `status ${run.status}\n${output.slice(-4000)}` });
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
  return results;
}

if (process.argv[1].endsWith('node-tests.mjs')) {
  const results = runNodeTests(process.argv[2]);
  for (const r of results) console.log(`${r.ok ? 'ok' : 'FAILED'} ${r.name}${r.detail ? `\n${r.detail}` : ''}`);
  process.exitCode = results.every((r) => r.ok) ? 0 : 1;
}
