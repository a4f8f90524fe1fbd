// The game module's side of the page (linked in with --pre-js, so FS and
// IDBFS are in reach): the save folder kept in the browser's storage
// (IndexedDB), read before the game starts and written after each save.
// A storage that fails (private mode, a full quota) is said once; the game
// goes on with its saves in memory for this visit.
(function () {
  var saveDir = '/home/web_user/.local/share/bossbrawl';
  var syncing = false, again = false, failedOnce = false;

  function storageFailed(what, err) {
    if (failedOnce) return;
    failedOnce = true;
    var text = 'saves cannot be kept in this browser (' + what + ': ' +
        (err && err.message ? err.message : String(err)) + '); they last for this visit only';
    console.warn('[storage] ' + text);
    if (Module.onStorageFailed) Module.onStorageFailed(text);
  }

  function mkdirs(path) {
    var at = '';
    path.split('/').forEach(function (part) {
      if (!part) return;
      at += '/' + part;
      try { FS.mkdir(at); } catch (e) { /* already there */ }
    });
  }

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    mkdirs(saveDir);
    try {
      FS.mount(IDBFS, {}, saveDir);
    } catch (e) {
      storageFailed('mount', e);
      return;
    }
    addRunDependency('bossbrawl-saves');
    try {
      FS.syncfs(true, function (err) {
        if (err) storageFailed('read', err);
        removeRunDependency('bossbrawl-saves');
      });
    } catch (e) {
      storageFailed('read', e);
      removeRunDependency('bossbrawl-saves');
    }
  });

  // Called by the game after a save; one write at a time, the last one last.
  Module.bossbrawlSyncSaves = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    try {
      FS.syncfs(false, function (err) {
        syncing = false;
        if (err) storageFailed('write', err);
        else if (Module.onSavesWritten) Module.onSavesWritten();
        if (again) { again = false; Module.bossbrawlSyncSaves(); }
      });
    } catch (e) {
      syncing = false;
      storageFailed('write', e);
    }
  };
})();
