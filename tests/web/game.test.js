// The browser build in Debian's Chromium: scenes by console line, touch by
// real touch events, the phone's screen, the saves across a reload, a
// desktop recording replayed in the page to the same end state, keys and a
// (virtual) pad in a fight, the interstitial's close, the addresses
// More games opens, and a browser that keeps no saves.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support');

const desk = { width: 1280, height: 720 };
const phone = { width: 667, height: 375, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const shots = path.join(s.root, 'build', 'web-tests');
fs.mkdirSync(shots, { recursive: true });
// Main menu buttons, in design pixels (y up).
const PLAY = { x: 370, y: 850 };

let server;
before(async () => { server = await s.serve(); });
after(() => server && server.close());

async function withBrowser(fn) {
  const b = await s.browser();
  try { return await fn(b); } finally { await b.close(); }
}

test('the page starts at the intro, reaches MAIN MENU, and a tap on PLAY starts the tutorial', () => withBrowser(async (b) => {
  const tab = await s.open(b, server.url, { ...desk, hasTouch: true });
  await s.line(tab, /^\[\d+\] scene: INTRO$/, { seen: true });
  await s.line(tab, /^\[\d+\] scene: MAIN MENU$/, { seen: true });
  await s.sleep(3500);  // the menu takes presses once its buttons are in
  await tab.screenshot({ path: path.join(shots, 'main-menu-1280x720.png') });
  await s.tap(tab, s.toPage(desk, PLAY.x, PLAY.y));
  await s.line(tab, /^\[\d+\] scene: TUTORIAL$/, { seen: true, seconds: 30 });
  assert.ok(!tab.lines.some((l) => /pageerror|\] error: /.test(l)), tab.lines.filter((l) => /error/.test(l)).join('\n'));
}));

test('on a 667x375 phone the menu and the fight fit, and a portrait phone is asked to rotate', () => withBrowser(async (b) => {
  const tab = await s.open(b, server.url + '?scene=MAIN%20MENU', phone);
  await s.line(tab, /scene: MAIN MENU/, { seen: true });
  await s.sleep(3500);
  await tab.screenshot({ path: path.join(shots, 'main-menu-667x375.png') });
  // The canvas fills the screen (drawn at its CSS size, which the browser scales).
  const size = await tab.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
  });
  assert.deepStrictEqual(size, { w: 667, h: 375, cssW: 667, cssH: 375 });
  await s.tap(tab, s.toPage(phone, PLAY.x, PLAY.y));
  await s.line(tab, /scene: TUTORIAL/, { seen: true, seconds: 30 });
  await tab.goto(server.url + '?scene=GAME%20KALDERA&seed=3');
  await s.line(tab, /scene: GAME KALDERA/, { seen: true });
  await s.sleep(2500);
  await tab.screenshot({ path: path.join(shots, 'fight-667x375.png') });
  await tab.setViewport({ ...phone, width: 375, height: 667, isLandscape: false });
  await s.sleep(500);
  // The canvas follows the rotation (the game letterboxes inside it).
  const turned = await tab.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepStrictEqual(turned, [375, 667]);
  const notice = await tab.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
  assert.strictEqual(notice, 'flex');
  await tab.screenshot({ path: path.join(shots, 'portrait-375x667.png') });
}));

// The desktop game, for its recordings and dumps.
function desktopBinary() {
  for (const p of [process.env.BOSSBRAWL_DESKTOP, 'build/ci/bossbrawl', 'build/debug/bossbrawl', 'build/release/bossbrawl'])
    if (p && fs.existsSync(path.resolve(s.root, p))) return path.resolve(s.root, p);
  throw new Error('no desktop build (build/ci, build/debug or build/release)');
}

test('a fight recorded on the desktop replays in the page to the same end state', () => withBrowser(async (b) => {
  const game = desktopBinary();
  const work = fs.mkdtempSync(path.join(shots, 'replay-'));
  const rec = path.join(work, 'fight.rec');
  const dump = path.join(work, 'desktop.json');
  execFileSync(game, ['--headless', '--scene', 'GAME GRUMBOLT', '--seed', '3', '--input',
    path.join(__dirname, 'data', 'fight.input'), '--seconds', '26', '--record', rec, '--data-dir', path.join(work, 'data')],
    { stdio: 'ignore' });
  // The desktop's window build (its sound device's bookkeeping, as in the page), with no screen.
  execFileSync(game, ['--replay', rec, '--dump', dump, '--data-dir', path.join(work, 'data2')],
    { stdio: 'ignore', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
  // Served beside the page (the page reads recordings from its own site only).
  const served = path.join(s.root, 'build', 'web', 'replays');
  fs.mkdirSync(served, { recursive: true });
  fs.copyFileSync(rec, path.join(served, 'fight.rec'));
  const tab = await s.open(b, server.url + '?replay=replays/fight.rec', desk);
  const ended = await s.line(tab, /^\[\d+\] dump: /, { seen: true, seconds: 120 });
  const inPage = JSON.parse(ended.replace(/^\[\d+\] dump: /, ''));
  const onDesktop = JSON.parse(fs.readFileSync(dump, 'utf8'));
  fs.writeFileSync(path.join(work, 'page.json'), JSON.stringify(inPage, null, 2));
  assert.deepStrictEqual(inPage, onDesktop);
}));

// Touch buttons of the fight, in design pixels: block bottom left, the high
// left punch above it (as drawn at 667x375).
const BLOCK = { x: 120, y: 140 };
const PUNCH_HIGH_LEFT = { x: 112, y: 590 };

test('a fight by touch: the guard held with one finger while another punches ends as on the desktop', () => withBrowser(async (b) => {
  const game = desktopBinary();
  const tab = await s.open(b, server.url + '?scene=GAME%20GRUMBOLT&seed=3&frames=420&record=/touch.rec&dump=/end.json', phone);
  await s.line(tab, /scene: GAME GRUMBOLT/, { seen: true });
  await s.sleep(2500);  // the opening switches the touch buttons on
  const guard = { id: 1, ...s.toPage(phone, BLOCK.x, BLOCK.y) };
  const punch = { id: 2, ...s.toPage(phone, PUNCH_HIGH_LEFT.x, PUNCH_HIGH_LEFT.y) };
  await s.touch(tab, 'touchStart', [guard]);
  for (let i = 0; i < 3; ++i) {
    await s.sleep(300);
    await s.touch(tab, 'touchStart', [guard, punch]);
    await s.sleep(120);
    await s.touch(tab, 'touchEnd', [punch]);  // the punching finger lifts, the guard stays
  }
  await tab.screenshot({ path: path.join(shots, 'fight-two-fingers-667x375.png') });
  const ended = await s.line(tab, /^\[\d+\] dump: /, { seen: true, seconds: 60 });
  const inPage = JSON.parse(ended.replace(/^\[\d+\] dump: /, ''));
  const recording = await tab.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/touch.rec')));

  const work = fs.mkdtempSync(path.join(shots, 'touch-'));
  fs.writeFileSync(path.join(work, 'touch.rec'), recording);
  // The page saw two fingers down at once, the guard's the whole time.
  let down = new Set(), most = 0;
  for (const l of recording.trim().split('\n').slice(1)) {
    for (const e of JSON.parse(l).e || []) {
      if (e[0] === 'pointerdown') down.add(e[1]);
      if (e[0] === 'pointerup') down.delete(e[1]);
      most = Math.max(most, down.size);
    }
  }
  assert.strictEqual(most, 2, 'two fingers were down together');
  assert.strictEqual(inPage.objects.Player.components.CharacterBehaviour.playerState, 'Block',
    'the guard is still up while its finger stays');

  // The desktop's window build, given the same touches, ends in the same state.
  const dump = path.join(work, 'desktop.json');
  execFileSync(game, ['--replay', path.join(work, 'touch.rec'), '--dump', dump, '--data-dir', path.join(work, 'data')],
    { stdio: 'ignore', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
  assert.deepStrictEqual(inPage, JSON.parse(fs.readFileSync(dump, 'utf8')));
}));

const CHARACTERS = { x: 370, y: 750 };
const KALDERA_CARD = { x: 370, y: 300 };
const SAVES = '/home/web_user/.local/share/bossbrawl/settings.json';

function storedSettings(tab) {
  return tab.evaluate((file) => {
    try { return JSON.parse(new TextDecoder().decode(Module.FS.readFile(file))); } catch (e) { return null; }
  }, SAVES);
}

test('the selected character is kept in the browser across a reload', () => withBrowser(async (b) => {
  const view = { ...desk, hasTouch: true };
  const tab = await s.open(b, server.url + '?scene=MAIN%20MENU', view);
  await s.line(tab, /scene: MAIN MENU/, { seen: true });
  await s.sleep(3500);
  await s.tap(tab, s.toPage(view, CHARACTERS.x, CHARACTERS.y));
  await s.sleep(1000);
  await s.tap(tab, s.toPage(view, KALDERA_CARD.x, KALDERA_CARD.y));
  await s.sleep(1000);
  assert.strictEqual((await storedSettings(tab) || {}).Character, 2, 'the menu saved its choice');
  // Written to IndexedDB after the save (the page says when).
  await tab.waitForFunction(() => window.__savesWritten > 0, { timeout: 10000 });
  await tab.reload();
  await s.line(tab, /scene: MAIN MENU/, { seconds: 60 });
  assert.strictEqual((await storedSettings(tab) || {}).Character, 2, 'the choice came back from the browser');
  await s.sleep(2000);
  await tab.screenshot({ path: path.join(shots, 'main-menu-after-reload-1280x720.png') });
}));

// A short fight that ends with the boss's health in the last console line.
const FIGHT = '?scene=GAME%20GRUMBOLT&seed=3&frames=480&dump=/end.json';
async function bossHealth(tab) {
  const ended = await s.line(tab, /^\[\d+\] dump: /, { seen: true, seconds: 90 });
  return JSON.parse(ended.replace(/^\[\d+\] dump: /, '')).objects.Boss.components.Health.health;
}
// The boss's health at the end of that fight when nothing is pressed.
async function untouchedBoss(b) {
  const tab = await s.open(b, server.url + FIGHT, desk);
  const health = await bossHealth(tab);
  await tab.close();
  return health;
}
// Punches by `press`, three seconds into that fight (once it is live).
async function punches(tab, press) {
  await s.line(tab, /scene: GAME GRUMBOLT/, { seen: true, seconds: 60 });
  await s.sleep(3500);
  for (let i = 0; i < 4; ++i) {
    await press();
    await s.sleep(400);
  }
}

const SETTINGS = { x: 370, y: 650 };
const CONTROLS_TAB = { x: 369, y: 600 };
// Under the Controls page's rumble and press-buffer rows.
const HIGH_LEFT_PUNCH_KEY = { x: 1228, y: 486 };
const SCANCODE_Q = 20;

test('a key rebound in the settings by touch and a key press is kept across a reload and plays', () => withBrowser(async (b) => {
  const untouched = await untouchedBoss(b);
  const view = { ...desk, hasTouch: true };
  const tab = await s.open(b, server.url + '?scene=MAIN%20MENU', view);
  await s.line(tab, /scene: MAIN MENU/, { seen: true });
  await s.sleep(3500);
  for (const at of [SETTINGS, CONTROLS_TAB, HIGH_LEFT_PUNCH_KEY]) {
    await s.tap(tab, s.toPage(view, at.x, at.y));
    await s.sleep(900);
  }
  await tab.keyboard.press('KeyQ');
  await s.line(tab, /controls: /, { seen: true, seconds: 10 });
  await tab.screenshot({ path: path.join(shots, 'controls-rebound-1280x720.png') });
  assert.strictEqual((await storedSettings(tab) || {})['key.PunchHighLeft'], SCANCODE_Q);
  await tab.waitForFunction(() => window.__savesWritten > 0, { timeout: 10000 });
  await tab.reload();
  await s.line(tab, /scene: MAIN MENU/, { seconds: 60 });
  assert.strictEqual((await storedSettings(tab) || {})['key.PunchHighLeft'], SCANCODE_Q);
  // The fight takes the punch from Q.
  tab.lines.length = 0;
  await tab.goto(server.url + FIGHT);
  await punches(tab, () => tab.keyboard.press('KeyQ'));
  assert.ok(await bossHealth(tab) < untouched, 'Q punched');
}));

test('after a first visit the page plays offline, from its service worker', () => withBrowser(async (b) => {
  const tab = await s.open(b, server.url + '?scene=MAIN%20MENU', desk);
  await s.line(tab, /scene: MAIN MENU/, { seen: true });
  const manifest = await tab.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  assert.ok(manifest.icons.some((i) => i.sizes === '192x192') && manifest.icons.some((i) => i.sizes === '512x512'),
    'a home screen needs 192 and 512 pixel icons');
  await tab.waitForFunction(() => navigator.serviceWorker.controller !== null ||
    navigator.serviceWorker.ready.then(() => true), { timeout: 30000 });
  await tab.evaluate(() => navigator.serviceWorker.ready);
  await s.sleep(1000);
  await tab.setOfflineMode(true);
  tab.lines.length = 0;
  await tab.goto(server.url + '?scene=GAME%20FLAMBINI');
  await s.line(tab, /scene: GAME FLAMBINI/, { seen: true, seconds: 60 });
}));

// A scripted input served beside the page (the page reads it from its own site).
function served(name, text) {
  const dir = path.join(s.root, 'build', 'web', 'replays');
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, name), text);
  return 'replays/' + name;
}

const CLOSE_AD = { x: 1730, y: 996 };
const AD = '"Loading Manager/Ads Manager#AdsManager.RequestInterstitial"';

test('an interstitial closes by a touch on CLOSE and by Escape', () => withBrowser(async (b) => {
  const input = served('ads.input', `120 call ${AD}\n900 call ${AD}\n`);
  const view = { ...desk, hasTouch: true };
  const tab = await s.open(b, server.url + '?scene=GAME%20GRUMBOLT&seed=3&input=' + input, view);
  for (const close of [() => s.tap(tab, s.toPage(view, CLOSE_AD.x, CLOSE_AD.y)), () => tab.keyboard.press('Escape')]) {
    await s.line(tab, /Interstitial ad full screen content opened/, { seconds: 60 });
    await s.sleep(2500);  // CLOSE takes presses two seconds on
    await tab.screenshot({ path: path.join(shots, 'interstitial-1280x720.png') });
    const closed = s.line(tab, /Interstitial ad full screen content closed/, { seconds: 10 });
    await close();
    await closed;
  }
  assert.ok(!tab.lines.some((l) => /scene: MAIN MENU|quit/.test(l)), 'Escape closed the card and did nothing else');
}));

test('a might level won unlocks the next, kept in the browser across a reload', () => withBrowser(async (b) => {
  // Ten taps a second for the countdown: the plank breaks.
  let taps = '';
  for (let f = 200; f < 900; f += 6) taps += f + ' tap Z\n';
  const tab = await s.open(b, server.url + '?scene=MIGHT%20PLANK&input=' + served('might.input', taps), desk);
  await s.line(tab, /save : 0 levels unlock/, { seen: true, seconds: 90 });
  assert.strictEqual((await storedSettings(tab) || {}).LevelsUnlocked, 1);
  await tab.waitForFunction(() => window.__savesWritten > 0, { timeout: 10000 });
  await tab.goto(server.url + '?scene=MC%20MENU');
  await s.line(tab, /scene: MC MENU/, { seconds: 60 });
  assert.strictEqual((await storedSettings(tab) || {}).LevelsUnlocked, 1, 'the level came back from the browser');
  await s.sleep(2000);
  await tab.screenshot({ path: path.join(shots, 'might-menu-after-reload-1280x720.png') });
}));

// A pad as the browser reports one (Chromium headless has none): the
// standard mapping, its buttons pressed by the test.
function virtualPad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'Virtual pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
    axes: [0, 0, 0, 0], buttons, timestamp: 0 };
  navigator.getGamepads = () => [pad, null, null, null];
  window.__press = (i, down) => {
    buttons[i].pressed = down;
    buttons[i].value = down ? 1 : 0;
    pad.timestamp = performance.now();
  };
  window.addEventListener('load', () => {
    const e = new Event('gamepadconnected');
    Object.defineProperty(e, 'gamepad', { value: pad });
    window.dispatchEvent(e);
  });
}

const PAD_X = 2;  // the standard mapping's left face button

test('a pad plays the fight with the same bindings', () => withBrowser(async (b) => {
  const untouched = await untouchedBoss(b);

  const pad = await s.open(b, null, desk);
  await pad.evaluateOnNewDocument(virtualPad);
  await pad.goto(server.url + FIGHT);
  await punches(pad, async () => {
    await pad.evaluate((b) => window.__press(b, true), PAD_X);
    await s.sleep(120);
    await pad.evaluate((b) => window.__press(b, false), PAD_X);
  });
  assert.ok(await bossHealth(pad) < untouched, 'the pad\'s X punched');
}));

const MORE_GAMES = { x: 369, y: 251 };

test('More games opens a new tab for a well-formed http(s) address only', () => withBrowser(async (b) => {
  const good = server.url + 'manifest.webmanifest?from=more-games';
  const cases = [
    { address: good, opens: true },
    { address: 'javascript:alert(1)', opens: false },
    { address: 'file:///etc/passwd', opens: false },
    { address: 'http://exa mple.com/', opens: false },
  ];
  const view = { ...desk, hasTouch: true };
  for (const c of cases) {
    const opened = [];
    const note = (t) => opened.push(t.url());
    b.on('targetcreated', note);
    const set = encodeURIComponent('Menu#MenuManager.linkgames=' + JSON.stringify(c.address));
    const tab = await s.open(b, server.url + '?scene=MAIN%20MENU&set=' + set, view);
    await s.line(tab, /scene: MAIN MENU/, { seen: true });
    await s.sleep(3500);
    const said = s.line(tab, c.opens ? /./ : /refused to open address/, { seconds: 10 });
    await s.tap(tab, s.toPage(view, MORE_GAMES.x, MORE_GAMES.y));
    await said;
    if (c.opens) {
      const store = await (await b.waitForTarget((t) => t.url() === good, { timeout: 10000 })).page();
      // The store's tab gets no handle on the game's page.
      assert.strictEqual(await store.evaluate(() => window.opener), null);
      await store.close();
    } else {
      await s.sleep(1000);
    }
    b.off('targetcreated', note);
    const tabs = opened.filter((u) => u !== 'about:blank' && !u.startsWith(server.url + '?'));
    assert.deepStrictEqual(c.opens ? tabs.includes(good) : tabs, c.opens ? true : [], c.address);
    await tab.close();
  }
}));

// A browser whose storage refuses (private mode): every open of IndexedDB fails.
function storageRefused() {
  Object.defineProperty(navigator, 'languages', { get: () => ['de-DE', 'de'] });
  window.__idbOpens = 0;
  indexedDB.open = function () {
    window.__idbOpens += 1;
    throw new DOMException('storage refused for this test', 'SecurityError');
  };
}

test('a browser that keeps no saves says so once, in its language, and the game goes on', () => withBrowser(async (b) => {
  const view = { ...desk, hasTouch: true };
  const game = await s.open(b, null, view);
  await game.evaluateOnNewDocument(storageRefused);
  await game.goto(server.url + '?scene=MAIN%20MENU');
  await s.line(game, /scene: MAIN MENU/, { seen: true });
  await s.sleep(3500);
  const shown = () => game.evaluate(() => ({
    notes: window.__storageNotes || 0, opens: window.__idbOpens,
    visible: getComputedStyle(document.getElementById('note')).display !== 'none',
    text: document.getElementById('note').textContent }));
  let note = await shown();
  assert.strictEqual(note.notes, 1);
  assert.ok(note.visible, 'the notice shows over the menu');
  assert.match(note.text, /Browser kann den Fortschritt nicht speichern/);
  await game.screenshot({ path: path.join(shots, 'storage-note-1280x720.png') });
  await game.setViewport({ width: 667, height: 375, deviceScaleFactor: 2, hasTouch: true });
  await s.sleep(800);
  await game.screenshot({ path: path.join(shots, 'storage-note-667x375.png') });
  await game.setViewport(view);
  await s.sleep(800);
  // A save: kept in memory, its write refused, and nothing said again.
  await s.tap(game, s.toPage(view, CHARACTERS.x, CHARACTERS.y));
  await s.sleep(1000);
  await s.tap(game, s.toPage(view, KALDERA_CARD.x, KALDERA_CARD.y));
  await s.sleep(1000);
  assert.strictEqual((await storedSettings(game) || {}).Character, 2, 'the choice is kept for this visit');
  await game.waitForFunction(() => window.__idbOpens >= 2, { timeout: 10000 });
  note = await shown();
  assert.strictEqual(note.notes, 1, 'said once');
  // Dismissed by a tap; the game, which took the taps above, plays on.
  await s.tap(game, await game.evaluate(() => {
    const r = document.getElementById('note').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }));
  await s.sleep(500);
  assert.ok(!(await shown()).visible, 'a tap puts the notice away');
  assert.ok(!game.lines.some((l) => /pageerror|\] error: /.test(l)), game.lines.filter((l) => /error/.test(l)).join('\n'));
}));
