// A static file server on the loopback addresses (127.0.0.1 and [::1]) for the page and its tests.
// Usage: node scripts/web-serve.mjs FOLDER [PORT]   (prints the address; PORT 0 picks a free one)
//
// It answers only GET and HEAD, only to a Host naming the loopback at its own port (a page on
// another name cannot reach it by rebinding that name), and no request, however malformed, ends it.
// Idle or slow clients are cut after a time-out, and a new client takes the place of the one idle
// longest once the connections reach their cap, so idle clients cannot keep others out.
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

// What the site needs and no more: its own scripts and the wasm they compile, its own fetches,
// icons (the window's icon is drawn on a canvas and set as a data: URL), manifest and service
// worker; style inline only (the page writes its style sheet and sizes from script), and no
// framing, plugins, base or form targets.
export const sitePolicy = [
  "default-src 'none'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "connect-src 'self'",
  "img-src 'self' data:",
  "manifest-src 'self'",
  "worker-src 'self'",
  "style-src 'unsafe-inline'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

// The test pages set up the program in an inline script; everything else as for the site.
export const testPagePolicy = sitePolicy.replace("script-src 'self'", "script-src 'self' 'unsafe-inline'");

const defaults = {
  policy: sitePolicy,
  // From the connection to the end of the request's headers, and to the end of the request.
  headersTimeout: 10000,
  requestTimeout: 30000,
  // A connection that moves no byte for this long is closed (a client that stops reading).
  idleTimeout: 30000,
  // Well below the usual 1024 descriptors, so the server can always open its files.
  maxConnections: 256,
};

const hosts = ['127.0.0.1', '::1'];

function fail(response, status, text, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
  response.end(`${text}\n`);
}

// Whether the client takes gzip: named with a non-zero quality, or "*" where gzip is not named.
function acceptsGzip(header) {
  let star = false;
  for (const item of (header ?? '').split(',')) {
    const [coding, ...params] = item.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q\s*=\s*([0-9.]+)\s*$/.exec(p)).find(Boolean);
    const wanted = !q || Number(q[1]) > 0;
    if (coding.trim() === 'gzip') return wanted;
    if (coding.trim() === '*') star = wanted;
  }
  return star;
}

// Whether If-None-Match names this tag (compared weakly, as the header asks).
function matches(header, tag) {
  if (header === undefined) return false;
  return header.split(',').some((item) => {
    const candidate = item.trim();
    return candidate === '*' || candidate.replace(/^W\//, '') === tag;
  });
}

// The characters of an origin-form target: a path and query of unreserved characters, percent
// escapes and the delimiters allowed there. Browsers escape everything else they send.
const originForm = /^\/(?:[A-Za-z0-9\-._~!$&'()*+,;=:@/?]|%[0-9A-Fa-f]{2})*$/;

// The decoded path of an origin-form request target, or undefined where it is not one.
function requestPath(target) {
  if (!originForm.test(target)) return undefined;
  let path;
  try {
    path = decodeURIComponent(new URL(`http://localhost${target}`).pathname);
  } catch {
    return undefined;
  }
  return path.includes('\0') ? undefined : path;
}

// Each file's body, tags and gzip form, made once per version of the file.
class FileCache {
  #entries = new Map();

  get(file) {
    const { mtimeMs, size } = statSync(file);
    const known = this.#entries.get(file);
    if (known && known.mtimeMs === mtimeMs && known.size === size) return known;
    const body = readFileSync(file);
    const hash = createHash('sha256').update(body).digest('base64url').slice(0, 22);
    const entry = { mtimeMs, size, body, tag: `"${hash}"`, gzipTag: `"${hash}-gzip"`, gzip: undefined };
    this.#entries.set(file, entry);
    return entry;
  }

  static gzipOf(entry) {
    entry.gzip ??= gzipSync(entry.body, { level: 9 });
    return entry.gzip;
  }
}

// Keeps the open connections at their cap: a new one closes the one idle longest.
class ConnectionCap {
  #open = new Map();

  constructor(limit) {
    this.limit = limit;
  }

  add(socket) {
    if (this.#open.size >= this.limit) this.#evict();
    this.#open.set(socket, { since: Date.now(), busy: 0 });
    socket.on('close', () => this.#open.delete(socket));
  }

  busy(socket, delta) {
    const state = this.#open.get(socket);
    if (!state) return;
    state.busy += delta;
    state.since = Date.now();
  }

  #evict() {
    let oldest;
    let oldestSince = Infinity;
    for (const [socket, state] of this.#open) {
      if (state.busy === 0 && state.since < oldestSince) [oldest, oldestSince] = [socket, state.since];
    }
    // All busy: the longest-held goes, since a response that slow is as good as idle.
    oldest ??= this.#open.keys().next().value;
    this.#open.delete(oldest);
    oldest.destroy();
  }
}

// The two listening servers, closed together.
class LoopbackServers {
  constructor(servers) {
    this.servers = servers;
  }

  address() {
    return this.servers[0].address();
  }

  closeAllConnections() {
    for (const server of this.servers) server.closeAllConnections();
  }

  close(done = () => {}) {
    let left = this.servers.length;
    let first;
    for (const server of this.servers) {
      server.close((error) => {
        first ??= error;
        if (--left === 0) done(first);
      });
    }
    return this;
  }
}

function listen(server, port, host) {
  return new Promise((done, failed) => {
    const onError = (error) => failed(error);
    server.once('error', onError);
    server.listen({ port, host, ipv6Only: host === '::1' }, () => {
      server.off('error', onError);
      done(server.address().port);
    });
  });
}

function inUse(error, port, host) {
  if (error.code === 'EADDRINUSE')
    return new Error(`port ${port} is in use on ${host.includes(':') ? `[${host}]` : host}`);
  return error;
}

// Serves each URL prefix from its folder ({'/': 'build-web/site'}); files outside it are not
// reachable, whatever the path says. Resolves to {server, url}; options override the policy,
// the time-outs and the connection cap above.
export async function startServer(mounts, port = 0, options = {}) {
  const settings = { ...defaults, ...options };
  const roots = Object.entries(mounts).map(([prefix, folder]) => [prefix, resolve(folder)]);
  roots.sort((a, b) => b[0].length - a[0].length);
  const files = new FileCache();
  let allowedHosts = new Set();
  const common = {
    'Content-Security-Policy': settings.policy,
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
  };

  const serve = (request, response) => {
    for (const [name, value] of Object.entries(common)) response.setHeader(name, value);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      fail(response, 405, 'method not allowed', { Allow: 'GET, HEAD' });
      return;
    }
    if (!allowedHosts.has((request.headers.host ?? '').toLowerCase())) {
      fail(response, 421, 'this server answers only to its loopback address');
      return;
    }
    const path = requestPath(request.url);
    if (path === undefined) {
      fail(response, 400, 'bad request');
      return;
    }
    const mount = roots.find(([prefix]) => path.startsWith(prefix));
    let file = mount && normalize(join(mount[1], path.slice(mount[0].length)));
    if (!file || !(file === mount[1] || file.startsWith(mount[1] + sep))) {
      fail(response, 404, 'not found');
      return;
    }
    let entry;
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      entry = files.get(file);
    } catch {
      fail(response, 404, 'not found');
      return;
    }
    // Compressed as static hosts send it, so that what the browser counts is what users get;
    // each encoding has its own tag, and caches keep them apart by the request's Accept-Encoding.
    const gzip = acceptsGzip(request.headers['accept-encoding']) && extname(file) !== '.png';
    const tag = gzip ? entry.gzipTag : entry.tag;
    // The file names carry no version: a browser may keep a copy but asks each time whether it
    // is still the one served (the service worker keeps the site for offline use).
    const headers = {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      Vary: 'Accept-Encoding',
      ETag: tag,
    };
    if (matches(request.headers['if-none-match'], tag)) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    const body = gzip ? FileCache.gzipOf(entry) : entry.body;
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(body);
  };

  const cap = new ConnectionCap(settings.maxConnections);
  const make = () => {
    const server = createServer({
      headersTimeout: settings.headersTimeout,
      requestTimeout: settings.requestTimeout,
      connectionsCheckingInterval: Math.min(1000, settings.headersTimeout / 2),
    }, (request, response) => {
      cap.busy(request.socket, 1);
      response.once('close', () => cap.busy(request.socket, -1));
      try {
        serve(request, response);
      } catch {
        // Whatever went wrong, this request ends here and the server goes on.
        if (!response.headersSent) fail(response, 500, 'internal error');
        else response.destroy();
      }
    });
    server.timeout = settings.idleTimeout;
    server.on('connection', (socket) => cap.add(socket));
    return server;
  };

  // Both loopback addresses at one port; with port 0 the second may find the first's port taken
  // on its address, and then both try another.
  for (let attempt = 0; ; ++attempt) {
    const servers = [make(), make()];
    let chosen;
    try {
      chosen = await listen(servers[0], port, hosts[0]);
    } catch (error) {
      throw inUse(error, port, hosts[0]);
    }
    try {
      await listen(servers[1], chosen, hosts[1]);
    } catch (error) {
      // A machine without IPv6 has no [::1] to be reached at either.
      if (error.code === 'EADDRNOTAVAIL' || error.code === 'EAFNOSUPPORT') {
        servers.pop();
      } else {
        servers[0].close();
        if (port === 0 && error.code === 'EADDRINUSE' && attempt < 10) continue;
        throw inUse(error, chosen, hosts[1]);
      }
    }
    allowedHosts = new Set(['localhost', '127.0.0.1', '[::1]'].map((name) => `${name}:${chosen}`));
    return { server: new LoopbackServers(servers), url: `http://127.0.0.1:${chosen}/` };
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  const number = Number(port ?? 0);
  if (!folder || !Number.isInteger(number) || number < 0 || number > 65535) {
    console.error('usage: node scripts/web-serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  try {
    const { server, url } = await startServer({ '/': folder }, number);
    const six = server.servers.length > 1 ? ` and http://[::1]:${new URL(url).port}/` : '';
    console.log(`Serving ${folder} at ${url}${six} (Ctrl+C stops)`);
  } catch (error) {
    console.error(`web-serve: ${error.message}`);
    process.exit(1);
  }
}
