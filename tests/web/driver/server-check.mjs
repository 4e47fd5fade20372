// The static server of scripts/run-web: the right types, compression where asked for, and
// nothing outside its folder, whatever the path says.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../../../scripts/web-serve.mjs';

function get(url, path, headers = {}) {
  return new Promise((done, failed) => {
    const { hostname, port } = new URL(url);
    request({ hostname, port, path, headers }, (response) => {
      response.resume();
      response.on('end', () => done(response));
    }).on('error', failed).end();
  });
}

export async function runServerCheck(site) {
  const { server, url } = await startServer({ '/': site });
  try {
    const page = await get(url, '/');
    assert.equal(page.statusCode, 200);
    assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
    const wasm = await get(url, '/merniks.wasm', { 'Accept-Encoding': 'gzip, br' });
    assert.equal(wasm.headers['content-type'], 'application/wasm');
    assert.equal(wasm.headers['content-encoding'], 'gzip');
    const plain = await get(url, '/merniks.wasm');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal((await get(url, '/nothing.js')).statusCode, 404);
    // Kept by the browser, asked for again each time; an unchanged file is not sent twice.
    assert.equal(page.headers['cache-control'], 'no-cache');
    assert.ok(page.headers.etag, 'the page has an entity tag');
    assert.equal((await get(url, '/', { 'If-None-Match': page.headers.etag })).statusCode, 304);
    assert.equal((await get(url, '/', { 'If-None-Match': '"other"' })).statusCode, 200);
    const manifest = await get(url, '/manifest.webmanifest');
    assert.equal(manifest.headers['content-type'], 'application/manifest+json; charset=utf-8');
    assert.equal(new URL(url).hostname, '127.0.0.1');
  } finally {
    server.close();
  }
  // A file just outside the served folder stays out of reach.
  const scratch = mkdtempSync(join(tmpdir(), 'merniks-serve-'));
  mkdirSync(join(scratch, 'site'));
  writeFileSync(join(scratch, 'site', 'index.html'), 'inside');
  writeFileSync(join(scratch, 'secret.txt'), 'outside');
  const outside = await startServer({ '/': join(scratch, 'site') });
  try {
    assert.equal((await get(outside.url, '/index.html')).statusCode, 200);
    for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/.%2e%2fsecret.txt'])
      assert.equal((await get(outside.url, path)).statusCode, 404, path);
  } finally {
    outside.server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}
