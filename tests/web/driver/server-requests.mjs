// The static server against requests no browser of ours would send: malformed targets, other
// methods and Host names, idle and trickling clients, and a few thousand random requests; after
// each it must still answer. And the page under the server's policy, with nothing refused.
// All of it on the loopback addresses, bounded in count and time.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { connect } from 'node:net';
import { networkInterfaces } from 'node:os';
import { fileURLToPath } from 'node:url';
import { sitePolicy, startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { headerOf, rawRequest } from './raw-http.mjs';

const serveScript = fileURLToPath(new URL('../../../scripts/web-serve.mjs', import.meta.url));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The server as users start it, in a process of its own, so that a request that ended it shows
// as its exit; fdLimit lowers its limit of open files. Resolves to {port, exited(), stderr(), stop()}.
function startServeProcess(site, { port = 0, fdLimit } = {}) {
  const command = [process.execPath, serveScript, site, String(port)];
  const child = fdLimit
    ? spawn('sh', ['-c', `ulimit -n ${fdLimit} && exec "$@"`, 'sh', ...command], { stdio: ['ignore', 'pipe', 'pipe'] })
    : spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  child.stderr.on('data', (chunk) => { err += chunk; });
  const exit = new Promise((done) => child.once('exit', (code) => done(code)));
  const handle = {
    child,
    exit,
    exited: () => child.exitCode !== null || child.signalCode !== null,
    stderr: () => err,
    stop: async () => {
      if (!handle.exited()) child.kill('SIGTERM');
      await exit;
    },
  };
  return new Promise((done, failed) => {
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /at http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (match) done({ ...handle, port: Number(match[1]) });
    });
    exit.then((code) => failed(new Error(`web-serve ended (${code}) before serving: ${err.trim()}`)));
  });
}

const get = (port, target, headers = {}, host = '127.0.0.1') => {
  const lines = Object.entries({ Host: `127.0.0.1:${port}`, ...headers })
    .filter(([, value]) => value !== undefined).map(([name, value]) => `${name}: ${value}\r\n`);
  return rawRequest({ host, port }, `GET ${target} HTTP/1.1\r\n${lines.join('')}Connection: close\r\n\r\n`);
};

async function stillAnswers(server, what) {
  assert.ok(!server.exited(), `the server is still running after ${what}: ${server.stderr()}`);
  const page = await get(server.port, '/');
  assert.equal(page.status, 200, `GET / after ${what}`);
}

async function badTargets(server) {
  const { port } = server;
  const targets = ['/%zz', '/%', '/%E0%A4%A', '/%C0%AF', '//[', 'http://[::1', 'http://a:b@/x',
    `http://127.0.0.1:${port}/`, '*', '/a%00b', 'index.html', '/%FF%FE', '/[', '/a\\b', '/\x7f'];
  for (const target of targets) {
    const answer = await get(port, target);
    assert.equal(answer.status, 400, `GET ${target}`);
  }
  await stillAnswers(server, 'malformed targets');
  // What one page of another origin could make the browser ask for, with nothing but an image.
  const chromium = await launchChromium();
  try {
    const { Page } = chromium.client;
    await Page.enable();
    const html = `<img src="http://127.0.0.1:${port}/%zz"><img src="http://127.0.0.1:${port}/%E0%A4%A">`;
    await Page.navigate({ url: `data:text/html,${encodeURIComponent(html)}` });
    await Page.loadEventFired();
  } finally {
    await chromium.close();
  }
  await stillAnswers(server, 'a page of another origin asked for malformed targets');
}

async function methods(server) {
  const { port } = server;
  for (const method of ['POST', 'PUT', 'DELETE', 'TRACE', 'PROPFIND', 'OPTIONS', 'PATCH', 'MKCOL']) {
    const answer = await rawRequest({ port },
      `${method} / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n`);
    assert.equal(answer.status, 405, method);
    assert.equal(headerOf(answer.head, 'allow'), 'GET, HEAD', `${method}'s Allow`);
  }
  const full = await get(port, '/');
  const head = await rawRequest({ port },
    `HEAD / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`);
  assert.equal(head.status, 200);
  assert.equal(headerOf(head.head, 'content-length'), headerOf(full.head, 'content-length'));
  assert.equal(head.text.split('\r\n\r\n')[1], '', 'HEAD sends no body');
  await stillAnswers(server, 'other methods');
}

async function hosts(server) {
  const { port } = server;
  const allowed = [`localhost:${port}`, `LocalHost:${port}`, `127.0.0.1:${port}`, `[::1]:${port}`];
  for (const host of allowed) assert.equal((await get(port, '/', { Host: host })).status, 200, host);
  const refused = [undefined, '', 'evil.example', `evil.example:${port}`, 'localhost', '127.0.0.1',
    `localhost.evil.example:${port}`, `127.0.0.2:${port}`, `[::1]:${port + 1}`, `localhost:${port}.evil`,
    `127.0.0.1:${port}, evil.example`];
  for (const host of refused) {
    const answer = await get(port, '/', { Host: host });
    assert.ok([400, 421].includes(answer.status), `Host ${JSON.stringify(host)} gave ${answer.status}`);
  }
  // The same site over the IPv6 loopback, for a localhost that resolves to it first.
  const hasSix = Object.values(networkInterfaces()).flat().some((a) => a.address === '::1');
  if (hasSix) assert.equal((await get(port, '/', { Host: `[::1]:${port}` }, '::1')).status, 200, 'GET / on [::1]');
  return hasSix ? '' : 'this machine has no [::1]';
}

async function headers(server) {
  const { port } = server;
  const plain = await get(port, '/merniks.wasm');
  const gzip = await get(port, '/merniks.wasm', { 'Accept-Encoding': 'gzip, br' });
  const refused = await get(port, '/merniks.wasm', { 'Accept-Encoding': 'gzip;q=0, br' });
  const page = await get(port, '/');
  const missing = await get(port, '/nothing.js');
  const bad = await get(port, '/%zz');
  for (const [what, answer] of [['the page', page], ['a file', plain], ['a 404', missing], ['a 400', bad]]) {
    assert.equal(headerOf(answer.head, 'content-security-policy'), sitePolicy, `${what}'s policy`);
    assert.equal(headerOf(answer.head, 'x-content-type-options'), 'nosniff', what);
    assert.equal(headerOf(answer.head, 'referrer-policy'), 'no-referrer', what);
  }
  const scriptSources = /script-src ([^;]*)/.exec(sitePolicy)[1];
  assert.doesNotMatch(scriptSources, /'unsafe-inline'|'unsafe-eval'|\*|data:|blob:/, 'scripts from the site only');

  assert.equal(headerOf(gzip.head, 'content-encoding'), 'gzip');
  assert.equal(headerOf(plain.head, 'content-encoding'), undefined);
  assert.equal(headerOf(refused.head, 'content-encoding'), undefined, 'gzip;q=0 is a refusal');
  for (const answer of [plain, gzip, page]) assert.equal(headerOf(answer.head, 'vary'), 'Accept-Encoding');
  const plainTag = headerOf(plain.head, 'etag');
  const gzipTag = headerOf(gzip.head, 'etag');
  assert.ok(plainTag && gzipTag && plainTag !== gzipTag, `one tag per encoding: ${plainTag} ${gzipTag}`);
  // A tag is the answer for its own encoding only.
  const cases = [[plainTag, undefined, 304], [gzipTag, 'gzip', 304], [plainTag, 'gzip', 200],
    [gzipTag, undefined, 200], [`W/${gzipTag}`, 'gzip', 304], [`"x", ${plainTag}`, undefined, 304]];
  for (const [tag, encoding, status] of cases) {
    const answer = await get(port, '/merniks.wasm', { 'If-None-Match': tag, 'Accept-Encoding': encoding });
    assert.equal(answer.status, status, `If-None-Match ${tag} with ${encoding ?? 'no encoding'}`);
    if (status === 304) assert.equal(headerOf(answer.head, 'vary'), 'Accept-Encoding');
  }
}

async function portInUse(site, server) {
  const second = spawn(process.execPath, [serveScript, site, String(server.port)], { stdio: ['ignore', 'pipe', 'pipe'] });
  let err = '';
  second.stderr.on('data', (chunk) => { err += chunk; });
  const code = await new Promise((done) => second.once('exit', done));
  assert.equal(code, 1, 'a port in use is exit status 1');
  assert.match(err, new RegExp(`^web-serve: port ${server.port} is in use on 127\\.0\\.0\\.1\\n$`), 'one line');
  await stillAnswers(server, 'a second server on its port');
}

// Connections that trickle a request's headers a byte at a time and never finish it.
function trickle(port, count) {
  const sockets = [];
  for (let i = 0; i < count; ++i) {
    const socket = connect({ host: '127.0.0.1', port });
    socket.on('error', () => {});
    socket.write(`GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nX-Slow: `);
    sockets.push(socket);
  }
  const timer = setInterval(() => { for (const s of sockets) if (!s.destroyed) s.write('a'); }, 200);
  return { sockets, stop: () => { clearInterval(timer); for (const s of sockets) s.destroy(); } };
}

async function idleConnections(site) {
  // More idle clients than the server has descriptors for (as under the usual limit of 1024 with
  // a few thousand clients): it keeps to its cap, and new requests are still answered.
  const limited = await startServeProcess(site, { fdLimit: 400 });
  const crowd = trickle(limited.port, 600);
  try {
    await sleep(1000);
    for (let i = 0; i < 5; ++i) await stillAnswers(limited, `600 trickling connections (${i + 1})`);
  } finally {
    crowd.stop();
    await limited.stop();
  }
  // One that trickles is cut when its headers take too long.
  const { server: quick, url } = await startServer({ '/': site }, 0,
    { headersTimeout: 1000, requestTimeout: 2000 });
  const slow = trickle(Number(new URL(url).port), 1);
  try {
    const closed = new Promise((done) => slow.sockets[0].once('close', () => done(true)));
    assert.ok(await Promise.race([closed, sleep(15000).then(() => false)]),
      'a connection whose headers never end is closed');
  } finally {
    slow.stop();
    quick.closeAllConnections();
    quick.close();
  }
}

// A small seeded generator, so that a failing run can be repeated (MERNIKS_FUZZ_SEED).
function generator(seed) {
  let state = seed >>> 0 || 1;
  const next = () => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) / 2 ** 32;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  const bytes = (n) => Buffer.from(Array.from({ length: n }, () => int(256))).toString('latin1');
  return { int, pick, bytes };
}

// Half wild, half well-formed requests for real files with odd headers, so that both the parser
// and the server's own handling get their share.
function fuzzRequest(random, port) {
  const { int, pick, bytes } = random;
  const wild = int(2) === 0;
  const method = wild ? pick(['GET', 'HEAD', 'POST', 'PUT', 'DELETE', 'CONNECT', 'OPTIONS', 'get', 'G\0T', bytes(4), ''])
    : pick(['GET', 'HEAD']);
  const piece = wild ? () => pick(['/', '%', '%zz', '%E0%A4%A', '%C0%AF', '%00', '..', '//[', 'http://[::1',
    'http://a:b@', '?', '#', 'index.html', 'merniks.wasm', '%2e%2e%2f', '\\', '*', bytes(int(6)), 'é'])
    : () => pick(['index.html', 'merniks.wasm', 'merniks.js', 'sw.js', 'nothing', '%2e%2e/', '..%2f', '?a=%zz', '/']);
  const target = (wild ? '' : '/') + Array.from({ length: 1 + int(4) }, piece).join('');
  const version = wild ? pick(['HTTP/1.1', 'HTTP/1.0', 'HTTP/2.0', 'HTTP/1.1', 'HTTP/9', '', bytes(3)]) : 'HTTP/1.1';
  const names = ['Host', 'Accept-Encoding', 'If-None-Match', 'Content-Length', 'Transfer-Encoding',
    'Connection', 'Expect', 'Range', 'Upgrade', bytes(1 + int(8))];
  const values = [`127.0.0.1:${port}`, `localhost:${port}`, 'evil.example', 'gzip;q=0', 'gzip, *;q=1',
    '*', 'W/"x"', '"', '-1', '99999999999999999999', 'chunked', 'close', '100-continue', 'bytes=0-1',
    'websocket', bytes(int(40)), 'é'.repeat(int(300))];
  const lines = Array.from({ length: int(8) }, () => `${pick(wild ? names : names.slice(1))}: ${pick(values)}`);
  if (!wild) lines.unshift(`Host: ${pick([`127.0.0.1:${port}`, `localhost:${port}`, `[::1]:${port}`])}`);
  const end = wild ? pick(['\r\n\r\n', '\r\n\r\n', '\n\n', '\r\n', '']) : '\r\n\r\n';
  return `${method} ${target} ${version}\r\n${lines.join('\r\n')}${end}`;
}

async function fuzz(server) {
  const seed = Number(process.env.MERNIKS_FUZZ_SEED ?? Date.now() % 2 ** 31);
  const random = generator(seed);
  const count = 3000;
  const concurrency = 50;
  let sent = 0;
  const statuses = new Map();
  const worker = async () => {
    while (sent < count) {
      ++sent;
      // Unfinished requests are left after a short while; the server's time-outs end them there.
      const { status } = await rawRequest({ port: server.port }, fuzzRequest(random, server.port), 300);
      statuses.set(status, (statuses.get(status) ?? 0) + 1);
    }
  };
  await Promise.all(Array.from({ length: concurrency }, worker));
  await stillAnswers(server, `${count} random requests (seed ${seed})`);
  assert.equal(server.stderr(), '', 'nothing written to its error output');
  const summary = [...statuses].sort(([a], [b]) => (a ?? 0) - (b ?? 0))
    .map(([status, n]) => `${status ?? 'none'}×${n}`).join(' ');
  return `${count} random requests, seed ${seed}: ${summary}`;
}

// The page under the server's policy: nothing refused, the service worker registered from its
// file, and the calculator working.
async function pageUnderPolicy(site) {
  const { server, url } = await startServer({ '/': site });
  const chromium = await launchChromium({ width: 480, height: 430 });
  try {
    const { Page, Runtime, Log } = chromium.client;
    const refused = [];
    Log.entryAdded(({ entry }) => {
      if (/Content Security Policy/i.test(entry.text)) refused.push(entry.text);
    });
    Runtime.consoleAPICalled(({ args }) => {
      const text = args.map((a) => a.value ?? a.description ?? '').join(' ');
      if (/Content Security Policy/i.test(text)) refused.push(text);
    });
    await Promise.all([Page.enable(), Runtime.enable(), Log.enable()]);
    await Page.addScriptToEvaluateOnNewDocument({
      source: `window.refused = []; addEventListener('securitypolicyviolation',
        (e) => window.refused.push(e.violatedDirective + ' ' + e.blockedURI), true);`,
    });
    await Page.navigate({ url });
    const evaluate = async (expression) => (await Runtime.evaluate({
      expression, returnByValue: true, awaitPromise: true })).result.value;
    const deadline = Date.now() + 30000;
    const ready = "Boolean(navigator.serviceWorker.controller) && Boolean(document.querySelector('.frame:not([hidden])'))";
    while (!(await evaluate(ready))) {
      if (Date.now() > deadline) {
        const seen = [...refused, ...((await evaluate('window.refused')) ?? [])];
        throw new Error(`the form did not show with the service worker in charge; refused: ${JSON.stringify(seen)}`);
      }
      await sleep(50);
    }
    const scripts = await evaluate("[...document.scripts].map((s) => s.src ? new URL(s.src).pathname : 'inline')");
    assert.deepEqual(scripts.filter((s) => s === 'inline'), [], 'the page has no inline script');
    assert.deepEqual([...refused, ...(await evaluate('window.refused'))], [], 'nothing refused by the policy');
  } finally {
    await chromium.close();
    server.closeAllConnections();
    server.close();
  }
}

// Runs each check through `attempt(name, run)`, which records it, against one server process.
export async function runServerRequests(site, attempt) {
  const server = await startServeProcess(site);
  try {
    await attempt('server: malformed targets are 400', () => badTargets(server));
    await attempt('server: GET and HEAD only', () => methods(server));
    await attempt('server: Host names the loopback and the port', () => hosts(server));
    await attempt('server: policy, type, referrer and per-encoding tags', () => headers(server));
    await attempt('server: a port in use', () => portInUse(site, server));
    await attempt('server: idle and trickling connections', () => idleConnections(site));
    await attempt('server: random requests', () => fuzz(server));
  } finally {
    await server.stop();
  }
  await attempt('server: the page under its policy', () => pageUnderPolicy(site));
}
