// What the browser tests share: the page served on 127.0.0.1, Debian's
// Chromium driven through its DevTools protocol (puppeteer-core), the game's
// console lines, and taps at the game's own design coordinates.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const page = path.join(root, 'build', 'web');
const design = { width: 1920, height: 1080 };  // design pixels, y up

// Serves build/web on a free port of 127.0.0.1; resolves to its address.
function serve() {
  if (!fs.existsSync(path.join(page, 'index.html')))
    throw new Error('no page in build/web: run scripts/web.sh first');
  const python = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
  const server = spawn(python, [path.join(root, 'scripts', 'web_serve.py'), '--root', page, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(chunk));
      if (m) resolve({ url: m[0], close: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

// A fresh browser (its own profile, so no cache or storage from earlier).
async function browser(profile) {
  const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'bossbrawl-chromium-'));
  const args = ['--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required',
    '--user-data-dir=' + dir];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const b = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: 'new', args, protocolTimeout: 120000 });
  b.profile = dir;
  return b;
}

// A tab following the game's console lines ("[FRAME] scene: NAME", ...).
async function open(b, url, viewport) {
  const tab = await b.newPage();
  await tab.setViewport(viewport || { width: 1280, height: 720 });
  tab.lines = [];
  tab.waiters = [];
  tab.on('console', (m) => {
    const text = m.text();
    tab.lines.push(text);
    if (process.env.BOSSBRAWL_WEB_LOG) console.log('  | ' + text.slice(0, 200));
    tab.waiters = tab.waiters.filter((w) => !(w.re.test(text) && (w.resolve(text), true)));
  });
  tab.on('pageerror', (e) => tab.lines.push('pageerror: ' + e.message));
  // One protocol session per tab: touches in flight belong to it.
  tab.cdp = await tab.target().createCDPSession();
  if (url) await tab.goto(url);
  return tab;
}

// The first console line matching `re` from now on (or one already seen, with `seen`).
function line(tab, re, { seconds = 60, seen = false } = {}) {
  if (seen) {
    const hit = tab.lines.find((l) => re.test(l));
    if (hit) return Promise.resolve(hit);
  }
  return new Promise((resolve, reject) => {
    const w = { re, resolve };
    tab.waiters.push(w);
    setTimeout(() => reject(new Error('no console line ' + re + ' within ' + seconds + ' s; the last ones:\n' +
      tab.lines.slice(-15).join('\n'))), seconds * 1000);
  });
}

// The page point of a design point (the canvas fills the window, letterboxed).
function toPage(viewport, x, y) {
  const scale = Math.min(viewport.width / design.width, viewport.height / design.height);
  const left = (viewport.width - design.width * scale) / 2;
  const top = (viewport.height - design.height * scale) / 2;
  return { x: left + x * scale, y: top + (design.height - y) * scale };
}

// Real touch events through the protocol: `fingers` are {id, x, y} in page
// points; a touchStart adds the ones not yet down, a touchEnd lifts those given.
async function touch(tab, type, fingers) {
  await tab.cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: fingers.map((f) => ({ x: f.x, y: f.y, id: f.id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function tap(tab, point) {
  await touch(tab, 'touchStart', [{ id: 1, ...point }]);
  await new Promise((r) => setTimeout(r, 80));
  await touch(tab, 'touchEnd', [{ id: 1, ...point }]);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

module.exports = { root, serve, browser, open, line, toPage, touch, tap, sleep };
