// A whole fight replayed in the page at 1280x720 (headless Chromium,
// software WebGL): frames a second, the slowest frame and the 99th
// percentile, as the browser paces them (requestAnimationFrame) and as the
// game's own work in each frame; beside a floor measured in the same
// browser between the game's runs: an empty page's frame loop, a canvas
// cleared once a frame through WebGL, and that canvas with four blended
// window-sized textured quads a frame (what software WebGL pays to fill),
// or with 200 small ones, one draw call each (what it pays a draw).
// Then the page's memory (the JS heap and the module's memory) after each
// of ten fights played in one page, which must stay flat.
//   node bench/web/fight_bench.js [--fights N] [--runs N] [--profile] [--floors]
// after scripts/web.sh and a desktop build (for the recordings); --profile
// prints where the page's thread spent the first replay; --floors measures
// the floors alone.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const s = require('../../tests/web/support');

const view = { width: 1280, height: 720 };
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const FIGHTS = arg('--fights', 10);
const RUNS = arg('--runs', 2);
const PROFILE = process.argv.includes('--profile');
const FLOORS = process.argv.includes('--floors');

function desktopBinary() {
  for (const p of [process.env.BOSSBRAWL_DESKTOP, 'build/release/bossbrawl', 'build/ci/bossbrawl', 'build/debug/bossbrawl'])
    if (p && fs.existsSync(path.resolve(s.root, p))) return path.resolve(s.root, p);
  throw new Error('no desktop build (build/release, build/ci or build/debug) for the recordings');
}

// Records GRUMBOLT headless for `frames` frames (with `args`: an input
// script or a bot) into build/web/replays/NAME.
function record(name, args, frames) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bossbrawl-bench-'));
  const served = path.join(s.root, 'build', 'web', 'replays');
  fs.mkdirSync(served, { recursive: true });
  execFileSync(desktopBinary(), ['--headless', '--scene', 'GAME GRUMBOLT', '--seed', '1', ...args,
    '--frames', String(frames), '--record', path.join(served, name), '--data-dir', path.join(work, 'data')],
    { stdio: 'ignore' });
  fs.rmSync(work, { recursive: true, force: true });
  return 'replays/' + name;
}

function figures(ms) {
  const sorted = [...ms].sort((a, b) => a - b);
  const total = ms.reduce((a, v) => a + v, 0);
  return {
    fps: (1000 * ms.length / total).toFixed(1),
    p99: sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.99))].toFixed(1),
    slowest: sorted[sorted.length - 1].toFixed(1),
    over: ms.filter((v) => v > 17).length,
    count: ms.length,
  };
}
const say = (what, f) => console.log(what.padEnd(34) + f.fps.padStart(6) + ' frames/s  p99 ' + f.p99.padStart(6) +
  ' ms  slowest ' + f.slowest.padStart(6) + ' ms  ' + f.over + ' of ' + f.count + ' over 17 ms');

// The browser's frame intervals in a tab from its first frame on.
async function paced(tab) {
  await tab.evaluateOnNewDocument(() => {
    window.__frames = [];
    let last = 0;
    const step = (t) => { if (last) window.__frames.push(t - last); last = t; requestAnimationFrame(step); };
    requestAnimationFrame(step);
  });
}

async function floor(b, server, kind) {
  const tab = await s.open(b, null, view);
  await paced(tab);
  await tab.goto(server.url + 'manifest.webmanifest');
  await tab.evaluate((kind) => {
    document.body.innerHTML = '';
    if (kind !== 'gl') return;
    const c = document.createElement('canvas');
    c.width = 1280;
    c.height = 720;
    document.body.appendChild(c);
    const gl = c.getContext('webgl');
    // 'fill': besides the clear, four blended window-sized textured quads
    // (a fight's background, boss, fists and HUD cover about that much).
    const layers = kind === 'fill' ? 4 : 0;
    // 'draws': 200 small quads, one draw each, as a fight's sprites are drawn.
    const draws = kind === 'draws' ? 200 : 0;
    const shader = (type, text) => {
      const sh = gl.createShader(type);
      gl.shaderSource(sh, text);
      gl.compileShader(sh);
      return sh;
    };
    const prog = gl.createProgram();
    gl.attachShader(prog, shader(gl.VERTEX_SHADER,
      'attribute vec2 p; uniform vec3 at; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p * at.z + at.xy, 0, 1); }'));
    gl.attachShader(prog, shader(gl.FRAGMENT_SHADER,
      'precision mediump float; varying vec2 uv; uniform sampler2D t; void main() { gl_FragColor = texture2D(t, uv) * 0.9; }'));
    gl.linkProgram(prog);
    gl.useProgram(prog);
    const where = gl.getUniformLocation(prog, 'at');
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    const pixels = new Uint8Array(1024 * 1024 * 4).map((_, i) => (i * 37) & 255);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1024, 1024, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
    const draw = () => {
      gl.clearColor(Math.random(), 0.2, 0.3, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.uniform3f(where, 0, 0, 1);
      for (let i = 0; i < layers; ++i) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      for (let i = 0; i < draws; ++i) {
        gl.uniform3f(where, (i % 20) / 10 - 0.95, Math.floor(i / 20) / 5 - 0.9, 0.08);
        gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      }
      requestAnimationFrame(draw);
    };
    requestAnimationFrame(draw);
  }, kind);
  await tab.evaluate(() => { window.__frames.length = 0; });
  await s.sleep(5000);
  const frames = await tab.evaluate(() => window.__frames);
  await tab.close();
  return figures(frames);
}

// The functions that took the page's thread longest (self time), from a
// sampling profile (the module's names need a build linked with
// --profiling-funcs).
function hottest(profile, count) {
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = profile.timeDeltas;
  let total = 0;
  profile.samples.forEach((id, i) => {
    const f = byId.get(id).callFrame;
    const name = (f.functionName || '(' + (f.url.split('/').pop() || 'program') + ')').slice(0, 100);
    self.set(name, (self.get(name) || 0) + (dt[i] || 0));
    total += dt[i] || 0;
  });
  return [...self].sort((a, b) => b[1] - a[1]).slice(0, count)
    .map(([name, us]) => (100 * us / total).toFixed(1).padStart(5) + ' %  ' + name).join('\n');
}

async function replay(b, server, rec, profile) {
  const tab = await s.open(b, null, view);
  await paced(tab);
  await tab.evaluateOnNewDocument(() => { window.__frameWorkMs = []; });
  if (profile) {
    await tab.cdp.send('Profiler.enable');
    await tab.cdp.send('Profiler.setSamplingInterval', { interval: 500 });
    await tab.cdp.send('Profiler.start');
  }
  await tab.goto(server.url + '?replay=' + encodeURIComponent(rec));
  await s.line(tab, /^\[\d+\] dump: /, { seen: true, seconds: 900 });
  if (profile) console.log(hottest((await tab.cdp.send('Profiler.stop')).profile, 20));
  const { paced: frames, work } = await tab.evaluate(() => ({ paced: window.__frames, work: window.__frameWorkMs }));
  await tab.close();
  const slow = work.map((ms, i) => [i, ms]).filter(([, ms]) => ms > 17).sort((a, b) => b[1] - a[1]).slice(0, 12);
  console.log('slowest frames of the game (frame: ms): ' + slow.map(([i, ms]) => i + ': ' + ms.toFixed(0)).join(', '));
  // From the fight's first drawn frame on (the loading bar's are the page's).
  return { paced: figures(frames.slice(frames.length - work.length + 1)), work: figures(work.slice(1)) };
}

// Ten fights in one page: its memory as each one ends (the loading screen
// between them) and at the end.
async function memory(b, server, rec) {
  const tab = await s.open(b, null, view);
  const seen = [];
  const sample = async () => {
    const heap = (await tab.metrics()).JSHeapUsedSize;
    const wasm = await tab.evaluate(() => (Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0));
    seen.push({ heap, wasm });
  };
  tab.on('console', (m) => { if (/scene: LOADING$/.test(m.text())) sample(); });
  await tab.goto(server.url + '?replay=' + encodeURIComponent(rec));
  await s.line(tab, /^\[\d+\] dump: /, { seen: true, seconds: 3600 });
  await sample();
  await tab.close();
  return seen;
}

(async () => {
  const whole = FLOORS || record('whole_fight.rec', ['--input', path.join(s.root, 'bench', 'whole_fight.txt')], 6800);
  // The good bot wins each fight in some 3200 frames and presses Replay.
  const fights = FIGHTS > 0 && !FLOORS && record('fights.rec', ['--bot', 'good', '--bot-replay'], FIGHTS * 3200);
  const server = await s.serve();
  const b = await s.browser();
  try {
    for (let run = 0; run < RUNS; ++run) {
      say('floor: empty page', await floor(b, server, 'empty'));
      say('floor: WebGL clear', await floor(b, server, 'gl'));
      say('floor: WebGL, four window fills', await floor(b, server, 'fill'));
      say('floor: WebGL, 200 small draws', await floor(b, server, 'draws'));
      if (FLOORS) continue;
      const r = await replay(b, server, whole, PROFILE && run === 0);
      say('whole fight, paced by the browser', r.paced);
      say('whole fight, the game\'s work', r.work);
    }
    if (fights && !FLOORS) {
      const mem = await memory(b, server, fights);
      const mb = (n) => (n / 1e6).toFixed(1);
      console.log('after each fight: JS heap ' + mem.map((m) => mb(m.heap)).join(', ') + ' MB');
      console.log('after each fight: the module\'s memory ' + mem.map((m) => mb(m.wasm)).join(', ') + ' MB');
    }
  } finally {
    await b.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
