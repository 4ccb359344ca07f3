// Runs inside the game's module before it starts (linked with --pre-js).
//
// Saved progress: the game keeps its SQLite file in /persistent/seabed (DefaultDataDir), a
// folder mounted on IndexedDB. The files are read from IndexedDB before main() runs; after
// each write the game calls seabedStorage.sync(), which copies the changed files back.
// A copy asked for while one runs is folded into one more copy after it.
//
// The harness: seabedHarness.run(text) hands script lines to the game (when the page was opened
// with ?harness) and resolves with {out, err, status} once they have run.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/persistent';  // kPersistentDir in src/engine/web/page_bridge.hpp
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('seabed-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      // Copying the fresh files back would replace what IndexedDB holds: keep away from it.
      console.error('storage: saved progress could not be read (' + error +
                    '); nothing will be saved in this session');
    } else {
      Module.seabedStorage.enabled = true;
    }
    removeRunDependency('seabed-storage');
  });
});

Module.seabedStorage = {
  enabled: false,
  running: false,
  again: false,
  waiting: [],
  sync: function () {
    var storage = this;
    if (!storage.enabled) return;
    if (storage.running) {
      storage.again = true;
      return;
    }
    storage.running = true;
    FS.syncfs(false, function (error) {
      storage.running = false;
      if (error) console.error('storage: saving progress failed: ' + error);
      if (storage.again) {
        storage.again = false;
        storage.sync();
        return;
      }
      var waiting = storage.waiting;
      storage.waiting = [];
      waiting.forEach(function (resolve) { resolve(); });
    });
  },
  // Resolves once every write so far is in IndexedDB.
  idle: function () {
    var storage = this;
    if (!storage.running && !storage.again) return Promise.resolve();
    return new Promise(function (resolve) { storage.waiting.push(resolve); });
  },
};

Module.seabedHarness = {
  next: 1,
  pending: {},
  run: function (text) {
    var harness = this;
    var id = harness.next++;
    return new Promise(function (resolve) {
      harness.pending[id] = resolve;
      Module.ccall('seabed_harness_submit', null, ['number', 'string'], [id, text]);
    });
  },
  reply: function (id, out, err, status) {
    var resolve = this.pending[id];
    delete this.pending[id];
    if (resolve) resolve({out: out, err: err, status: status});
  },
};
