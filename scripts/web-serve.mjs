// A static file server on 127.0.0.1 for the page and its tests.
// Usage: node scripts/web-serve.mjs FOLDER [PORT]   (prints the address; PORT 0 picks a free one)
import { createHash } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
};

// Serves each URL prefix from its folder ({'/': 'build-web/site'}); files outside it are not
// reachable, whatever the path says. Resolves to {server, url}.
export function startServer(mounts, port = 0) {
  // Compressed once per file version, as a static host keeps its .gz files.
  const compressed = new Map();
  const gzipped = (file, body) => {
    const key = `${file}:${statSync(file).mtimeMs}`;
    if (!compressed.has(key)) compressed.set(key, gzipSync(body, { level: 9 }));
    return compressed.get(key);
  };
  const roots = Object.entries(mounts).map(([prefix, folder]) => [prefix, resolve(folder)]);
  roots.sort((a, b) => b[0].length - a[0].length);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const mount = roots.find(([prefix]) => path.startsWith(prefix));
    let file = mount && normalize(join(mount[1], path.slice(mount[0].length)));
    if (file && !(file === mount[1] || file.startsWith(mount[1] + sep))) file = undefined;
    try {
      if (file && statSync(file).isDirectory()) file = join(file, 'index.html');
      let body = readFileSync(file);
      // The file names carry no version: a browser may keep a copy but asks each time whether
      // it is still the one served (the service worker keeps the site for offline use).
      const tag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
      const headers = {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: tag,
      };
      if ((request.headers['if-none-match'] ?? '').split(/\s*,\s*/).includes(tag)) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      // Compressed as static hosts send it, so that what the browser counts is what users get.
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && extname(file) !== '.png') {
        body = gzipped(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () =>
      done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node scripts/web-serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await startServer({ '/': folder }, Number(port ?? 0));
  console.log(`Serving ${folder} at ${url} (Ctrl+C stops)`);
}
