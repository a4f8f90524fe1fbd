// The browser build's figures (README): what the page downloads, gzip-
// compressed as the server sends it, and the time from navigation to the
// first drawn frame, cold (a fresh profile) and warm (the same profile
// again, its files in the cache and the offline copy). A fight's frames
// and the page's memory: bench/web/fight_bench.js.
//   node bench/web/page_figures.js   (after scripts/web.sh)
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
    console.log('cold: first frame ' + runs[0].ms + ' ms, downloaded ' + mb(runs[0].bytes));
    runs.slice(1).forEach((r, i) => console.log('warm ' + (i + 1) + ': first frame ' + r.ms + ' ms, downloaded ' + mb(r.bytes)));
  } finally {
    await b.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
