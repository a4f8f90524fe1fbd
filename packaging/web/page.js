// The page around the game module: the command line from the address's
// query string (?scene=GAME%20KALDERA&seed=3), a recording to replay from
// this site (?replay=fight.rec) or a scripted input (?input=moves.txt), the loading bar, sound unlocked by the
// first touch or key, the offline copy (service worker) and the storage
// notice. The game's own lines ("[FRAME] scene: NAME", ...) go to the
// console.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var note = document.getElementById('note');

  var args = [];
  // Options whose value is a file of this site, fetched into the module's files.
  var siteFiles = { replay: '/replay.rec', input: '/input.txt' };
  var fetched = [];
  var dumpAsked = false;
  new URLSearchParams(location.search).forEach(function (value, key) {
    // Only option names: a value never becomes an option of its own.
    if (!/^[a-z][a-z0-9-]*$/.test(key)) {
      console.warn('[page] not an option name, left out: ' + key);
      return;
    }
    if (siteFiles[key]) {
      var url = new URL(value, location.href);
      if (url.origin !== location.origin) {
        console.warn('[page] a ' + key + ' comes from this site only, not ' + url.origin);
        return;
      }
      fetched.push({ key: key, file: siteFiles[key], bytes: fetch(url).then(function (r) {
        if (!r.ok) throw new Error(url + ': ' + r.status + ' ' + r.statusText);
        return r.arrayBuffer();
      }) });
      return;
    }
    if (key === 'dump') dumpAsked = true;
    args.push('--' + key);
    if (value !== '') args.push(value);
  });


  // The storage notice in the browser's language (the page speaks before
  // the game's catalogues are read).
  var STORAGE_NOTE = {
    en: 'Progress cannot be saved in this browser: it lasts for this visit only.',
    es: 'Este navegador no puede guardar el progreso: solo dura esta visita.',
    pt: 'Este navegador não pode salvar o progresso: ele dura só esta visita.',
    fr: 'Ce navigateur ne peut pas sauvegarder la progression : elle ne dure que cette visite.',
    de: 'Dieser Browser kann den Fortschritt nicht speichern: er gilt nur für diesen Besuch.',
    ru: 'Этот браузер не может сохранить прогресс: он действует только до конца визита.',
  };
  function pageLanguage() {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (var i = 0; i < list.length; ++i) {
      var code = String(list[i]).toLowerCase().split('-')[0];
      if (STORAGE_NOTE[code]) return code;
    }
    return 'en';
  }

  // Shown over the game until tapped or `seconds` have passed; taps pass to the game elsewhere.
  function showNote(text, seconds) {
    note.querySelector('span').textContent = text;
    note.style.display = 'flex';
    clearTimeout(showNote.timer);
    showNote.timer = setTimeout(function () { note.style.display = 'none'; }, seconds * 1000);
  }
  note.addEventListener('click', function () { note.style.display = 'none'; });
  var storageNote = null;  // said once the game shows, not under the loading bar

  // Browsers start sound only after the player touches or presses something.
  function unlockSound() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state === 'running') {
      ['pointerdown', 'touchend', 'keydown'].forEach(function (kind) {
        window.removeEventListener(kind, unlockSound, true);
      });
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (kind) {
    window.addEventListener(kind, unlockSound, true);
  });

  var started = false;
  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        var part = Number(m[1]) / Math.max(1, Number(m[2]));
        fill.style.width = (100 * part).toFixed(1) + '%';
        status.textContent = 'Loading… ' + Math.round(100 * part) + '%';
      }
    },
    // Counted for the browser suite, which waits for a save to reach the storage.
    onSavesWritten: function () { window.__savesWritten = (window.__savesWritten || 0) + 1; },
    // Said once (the module calls it at most once); the game goes on.
    onStorageFailed: function (text) {
      window.__storageNotes = (window.__storageNotes || 0) + 1;
      storageNote = STORAGE_NOTE[pageLanguage()];
      if (started) showNote(storageNote, 12);
    },
    onRuntimeInitialized: function () {
      Promise.all(fetched.map(function (f) { return f.bytes; })).then(function (all) {
        fetched.forEach(function (f, i) {
          Module.FS.writeFile(f.file, new Uint8Array(all[i]));
          args.push('--' + f.key, f.file);
          if (f.key === 'replay' && !dumpAsked) args.push('--dump', '/final-dump.json');
        });
        fill.style.width = '100%';
        status.textContent = 'Starting…';
        // Drawn once before the start scene loads (it takes a moment).
        requestAnimationFrame(function () {
          setTimeout(function () {
            started = true;
            document.getElementById('loading').style.display = 'none';
            console.log('[page] arguments: ' + JSON.stringify(args));
            Module.callMain(args);
            if (storageNote) showNote(storageNote, 12);
          }, 0);
        });
      }, function (err) {
        status.textContent = 'A file of the address does not load: ' + err.message;
        console.error('[page] a file of the address does not load: ' + err.message);
      });
    },
  };

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('[page] no offline copy: ' + err.message);
    });
  }
})();
