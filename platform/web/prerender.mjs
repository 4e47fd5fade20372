// Writes the form's first state into the site's index.html: the page is loaded in headless
// Chromium from a local server, the program builds its form as on any start, and the form's
// elements (with their texts, checks and values as attributes) and the style sheet are put into
// the page's host element, where the program takes them over when it starts.
// Usage: node prerender.mjs SITE CHROMIUM
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const [site, chromium] = process.argv.slice(2);
const page = join(site, 'index.html');
const source = readFileSync(page, 'utf8');
const host = '<div id="merniks"></div>';
if (!source.includes(host)) throw new Error(`${page} has no empty ${host}`);

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  try {
    const body = readFileSync(join(site, path === '/' ? 'index.html' : path));
    response.writeHead(200, { 'content-type': types[extname(path)] ?? 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));

// The DevTools protocol over the browser's pipe: JSON messages ended by a NUL byte.
const profile = mkdtempSync(join(tmpdir(), 'merniks-prerender-'));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  '--remote-debugging-pipe', '--window-size=800,600', 'about:blank'];
if (process.getuid?.() === 0) args.unshift('--no-sandbox');
// In a process group of its own, so that its helper processes end with it.
const browser = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
let log = '';
browser.stderr.on('data', (chunk) => { log += chunk; });
const pending = new Map();
let nextId = 1;
let unread = Buffer.alloc(0);
browser.stdio[4].on('data', (chunk) => {
  unread = Buffer.concat([unread, chunk]);
  for (let end = unread.indexOf(0); end >= 0; end = unread.indexOf(0)) {
    const message = JSON.parse(unread.subarray(0, end).toString('utf8'));
    unread = unread.subarray(end + 1);
    const waiting = pending.get(message.id);
    if (!waiting) continue;
    pending.delete(message.id);
    if (message.error) waiting.fail(new Error(message.error.message));
    else waiting.done(message.result);
  }
});
function send(method, params = {}, sessionId = undefined) {
  const id = nextId++;
  browser.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
  return new Promise((done, fail) => pending.set(id, { done, fail }));
}

// Run in the page once its form is shown: the form's elements as the program left them, each
// that the program takes over marked, the state of its fields written as attributes.
function snapshot() {
  const web = MerniksDom.inspect();
  const frame = web.frame;
  if (!frame || frame.root.hidden || document.querySelector('dialog[open]')) return undefined;
  const marked = [...frame.bar.children];
  for (const dialog of web.dialogs.values()) {
    if (!frame.client.contains(dialog.root)) continue;
    dialog.root.dataset.units = `${dialog.units.x} ${dialog.units.y}`;
    marked.push(dialog.root, dialog.live, ...dialog.root.querySelectorAll(':scope > .reader-group'));
    for (const c of dialog.controls) marked.push(...[c.element, c.hit].filter(Boolean));
  }
  for (const element of marked) element.setAttribute('data-pre', '');
  for (const input of frame.root.querySelectorAll('input')) {
    input.setAttribute('value', input.value);
    input.toggleAttribute('checked', input.checked);
    input.toggleAttribute('readonly', input.readOnly);
  }
  // The focus where the program put it, from the first paint on.
  if (frame.client.contains(document.activeElement)) document.activeElement.setAttribute('autofocus', '');
  frame.root.setAttribute('data-prerendered', '');
  frame.root.dataset.created = `${frame.width} ${frame.height}`;
  // The layout's probe of the text's metrics: the program makes its own when it lays out.
  frame.root.querySelectorAll('.metrics').forEach((probe) => probe.remove());
  // A page narrower than this form, or a touch screen, has the form at other sizes or in the
  // narrow arrangement: until the program has laid it out so, none.
  const style = document.getElementById('merniks-style');
  const page = frame.root.offsetWidth + innerWidth - document.getElementById('merniks').clientWidth;
  style.textContent +=
    `@media (max-width: ${page - 1}px), (pointer: coarse) { .frame[data-prerendered] { display: none; } }\n`;
  return style.outerHTML + frame.root.outerHTML;
}

try {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const { port } = server.address();
  await send('Page.navigate', { url: `http://127.0.0.1:${port}/index.html` }, sessionId);
  let form;
  for (const deadline = Date.now() + 30000; form === undefined;) {
    if (Date.now() > deadline) throw new Error('the form was not shown within 30 s');
    await new Promise((done) => setTimeout(done, 50));
    const { result, exceptionDetails } = await send('Runtime.evaluate', {
      expression: `typeof MerniksDom === 'undefined' ? undefined : (${snapshot})()`,
      returnByValue: true,
    }, sessionId);
    if (exceptionDetails) throw new Error(`in the page: ${result.description ?? exceptionDetails.text}`);
    form = result.value;
  }
  writeFileSync(page, source.replace(host, `<div id="merniks">${form}</div>`));
} catch (error) {
  console.error(`prerender.mjs: ${error.message}\n${log.trim().split('\n').slice(-3).join('\n')}`);
  process.exitCode = 1;
} finally {
  const exited = new Promise((done) => (browser.exitCode !== null ? done() : browser.once('exit', done)));
  try {
    process.kill(-browser.pid, 'SIGTERM');
  } catch {
    // already gone
  }
  server.close();
  await exited;
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}
