// The browser build's figures (README): what the page downloads, gzip-
// compressed as the server sends it, and the time from navigation to the
// first drawn frame, cold (a fresh profile) and warm (the same profile
// again, its files in the cache and the offline copy); with a recording
// (served from build/web, e.g. the suite's build/web/replays/fight.rec) the
// frames of its replay at 1280x720: frames per second and the longest
// frame, and the page's memory after each of ten replays (REPLAYS=N for fewer).
//   node bench/web/page_figures.js [replays/fight.rec]   (after scripts/web.sh)
'use strict';
const s = require('../../tests/web/support');

(async () => {
  const server = await s.serve();
  const b = await s.browser();
  try {
    const runs = [];
    for (let i = 0; i < 4; ++i) {
      const tab = await s.open(b, null, { width: 1280, height: 720 });
      let bytes = 0;
      const cdp = tab.cdp;
      await cdp.send('Network.enable');
      cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
      await tab.goto(server.url);
      const line = await s.line(tab, /first frame drawn at/, { seen: true });
      runs.push({ ms: Number(/at (\d+) ms/.exec(line)[1]), bytes });
      await s.sleep(1500);  // the offline copy settles
      await tab.close();
    }
    const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
    const replay = process.argv[2];
    if (replay) {
      const memory = [];
      const count = Number(process.env.REPLAYS || 10);
      for (let i = 0; i < count; ++i) {
        const tab = await s.open(b, null, { width: 1280, height: 720 });
        await tab.evaluateOnNewDocument(() => {
          window.__frames = [];
          let last = 0;
          const step = (t) => { if (last) window.__frames.push(t - last); last = t; requestAnimationFrame(step); };
          requestAnimationFrame(step);
        });
        await tab.goto(server.url + '?replay=' + encodeURIComponent(replay));
        await s.line(tab, /^\[\d+\] dump: /, { seen: true, seconds: 300 });
        const frames = await tab.evaluate(() => window.__frames);
        memory.push(mb((await tab.metrics()).JSHeapUsedSize));
        if (i === 0) {
          // The fight's frames, from its first drawn one on.
          const fight = frames.slice(5);
          const total = fight.reduce((a, v) => a + v, 0);
          const over = fight.filter((v) => v > 17).length;
          console.log('replay: ' + (1000 * fight.length / total).toFixed(1) + ' frames/s, longest ' +
            Math.max(...fight).toFixed(1) + ' ms, ' + over + ' of ' + fight.length + ' over 17 ms');
        }
        await tab.close();
      }
      console.log('JS heap (the module\'s memory included) after each replay: ' + memory.join(', '));
    }
    console.log('cold: first frame ' + runs[0].ms + ' ms, downloaded ' + mb(runs[0].bytes));
    runs.slice(1).forEach((r, i) => console.log('warm ' + (i + 1) + ': first frame ' + r.ms + ' ms, downloaded ' + mb(r.bytes)));
  } finally {
    await b.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
