const puppeteer = require('puppeteer-core');
(async () => {
  const b = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--user-data-dir=/tmp/bbchrome' + Date.now()]});
  const p = await b.newPage();
  await p.setViewport({width: 1280, height: 720});
  const t0 = Date.now();
  p.on('console', m => console.log((Date.now()-t0) + 'ms ' + m.text().slice(0, 300)));
  p.on('pageerror', e => console.log('PAGEERROR ' + e.message));
  await p.goto('http://127.0.0.1:8123/' + (process.argv[2] || ''));
  await new Promise(r => setTimeout(r, Number(process.argv[3] || 8000)));
  await p.screenshot({path: '/tmp/bb_shot.png'});
  await b.close();
})();
