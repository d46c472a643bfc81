// Keeps the files of one folder of the game's in-memory file system (and of the folders in it,
// such as the editor's levels/) in the browser's IndexedDB, file by file, with one tab at a time
// writing and every failure reported.
//
// The database is named after the folder and holds one record per file (key: the file's path;
// value: {timestamp, mode, contents}), the layout emscripten's IDBFS used, so saves made by
// earlier builds are read. Unlike IDBFS's sync of the whole folder, a write touches only the
// files that changed, so no tab ever deletes a file it did not write or never loaded.
//
// Usage (before the program runs): storage = new PageStorage('/folder', report);
// storage.watch(); storage.load().then(start). Files the program writes in the folder (renamed
// into place, or closed after writing) are kept; files it removes are forgotten. report(problem)
// gets one of: 'absent' (no IndexedDB), 'refused' (it cannot be opened: blocked, private mode),
// 'full' (over the quota), 'failed' (any other failed write), 'cleared' (the site's data were
// cleared while open; everything is written again) and 'taken' (another tab with the same
// folder opened later and keeps the files from then on; this one writes nothing more).
// storage.onWritten(path), when set, is called for each file written by the program.
// eslint-disable-next-line no-unused-vars
var PageStorage = (function () {
  var STORE = 'FILE_DATA';
  var VERSION = 21;  // IDBFS's, so its databases open without an upgrade
  // An open that neither succeeds nor fails (a browser holding it back) is given up after this.
  var OPEN_TIMEOUT_MS = 10000;
  // A lost connection is opened again this many times, this far apart, before giving up.
  var REOPEN_TRIES = 5;
  var REOPEN_WAIT_MS = 500;

  function PageStorage(folder, report) {
    this.folder = folder;
    this.report = report;
    this.db = null;
    this.keeping = false;  // loaded, and this tab is the one that writes
    this.taken = false;
    this.pending = new Map();  // path -> 'put' | 'delete', written by the next flush
    this.flushing = false;
    this.rewriteAll = false;
    this.onWritten = null;
  }

  // True for a path in the folder or a folder below it, written plainly (no '.', '..' or empty
  // parts: the same file always has the same key).
  PageStorage.prototype.inFolder = function (path) {
    if (typeof path !== 'string' || path.slice(0, this.folder.length + 1) !== this.folder + '/') return false;
    return path.slice(this.folder.length + 1).split('/').every(function (part) {
      return part !== '' && part !== '.' && part !== '..';
    });
  };
  // True for a regular file in the folder or below it.
  PageStorage.prototype.owns = function (path) {
    if (!this.inFolder(path)) return false;
    try {
      return FS.isFile(FS.lstat(path).mode);
    } catch (e) {
      return false;
    }
  };
  // Every regular file in the folder and the folders below it.
  PageStorage.prototype.allFiles = function () {
    var files = [];
    var walk = function (folder) {
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        var mode = FS.lstat(path).mode;
        if (FS.isDir(mode)) walk(path);
        else if (FS.isFile(mode)) files.push(path);
      });
    };
    walk(this.folder);
    return files;
  };

  // Hooks the file system: a rename into the folder keeps its target and forgets its source
  // (how a save becomes whole), a file closed after writing is kept, an unlink forgets.
  PageStorage.prototype.watch = function () {
    var self = this;
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (self.inFolder(from)) self.forget(from);
      if (self.inFolder(to)) self.keep(to);
      return result;
    };
    var close = FS.close;
    FS.close = function (stream) {
      var written = (stream.flags & 3) !== 0 && self.inFolder(stream.path);
      var result = close.apply(FS, arguments);
      if (written) self.keep(stream.path);
      return result;
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      var result = unlink.apply(FS, arguments);
      if (self.inFolder(path)) self.forget(path);
      return result;
    };
  };

  PageStorage.prototype.keep = function (path) {
    this.pending.set(path, 'put');
    if (this.onWritten) this.onWritten(path);
    this.schedule();
  };
  PageStorage.prototype.forget = function (path) {
    this.pending.set(path, 'delete');
    this.schedule();
  };
  // Writes once the program's turn is over, so a write and its rename go in one transaction.
  PageStorage.prototype.schedule = function () {
    var self = this;
    if (this.scheduled) return;
    this.scheduled = true;
    setTimeout(function () {
      self.scheduled = false;
      self.flush();
    }, 0);
  };

  // Opens the database; resolves with it, or rejects with the problem's name.
  PageStorage.prototype.open = function () {
    var self = this;
    return new Promise(function (resolve, reject) {
      var factory;
      try {
        factory = window.indexedDB;
      } catch (e) {
        factory = null;  // some browsers throw on the mere look when site data are blocked
      }
      if (!factory) return reject('absent');
      var request;
      try {
        request = factory.open(self.folder, VERSION);
      } catch (e) {
        return reject('refused');
      }
      var done = false;
      var timer = setTimeout(function () {
        done = true;
        reject('refused');
      }, OPEN_TIMEOUT_MS);
      request.onupgradeneeded = function () {
        var db = request.result;
        if (!db.objectStoreNames.contains(STORE)) {
          db.createObjectStore(STORE).createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      request.onsuccess = function () {
        var db = request.result;
        if (done) return db.close();
        done = true;
        clearTimeout(timer);
        // Closed by the browser (site data cleared) or asked to make way for another version.
        db.onclose = function () { self.lost(db); };
        db.onversionchange = function () {
          db.close();
          self.lost(db);
        };
        resolve(db);
      };
      request.onerror = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        if (done) return;
        done = true;
        clearTimeout(timer);
        reject('refused');
      };
    });
  };

  // The connection went away under us: say so, then write every file again on a new one.
  PageStorage.prototype.lost = function (db) {
    if (this.db !== db) return;
    this.db = null;
    if (!this.keeping) return;
    this.report('cleared');
    this.rewriteAll = true;
    this.schedule();
  };

  // Makes this tab the one that writes: another tab that had the folder is told and stops.
  // Web Locks where the browser has them (a lock stolen from the older tab), else a message on
  // a BroadcastChannel; without either, every tab writes (still file by file).
  PageStorage.prototype.takeOver = function () {
    var self = this;
    var name = 'pebbleskip-storage ' + this.folder;
    try {
      this.channel = new BroadcastChannel(name);
      this.channel.onmessage = function (e) {
        if (e.data === 'opened') self.yieldTo();
      };
      this.channel.postMessage('opened');
    } catch (e) {
      this.channel = null;
    }
    var locks = null;
    try {
      locks = navigator.locks || null;
    } catch (e) {
      locks = null;
    }
    if (!locks) return Promise.resolve();
    return new Promise(function (granted) {
      locks.request(name, {steal: true}, function () {
        granted();
        return new Promise(function () {});  // held while the page lives
      }).catch(function () {
        self.yieldTo();  // stolen by a newer tab
        granted();
      });
    });
  };
  PageStorage.prototype.yieldTo = function () {
    if (this.taken) return;
    this.taken = true;
    var wasKeeping = this.keeping;
    this.keeping = false;
    if (this.db) {
      this.db.onclose = null;
      this.db.close();
      this.db = null;
    }
    if (wasKeeping || this.loading) this.report('taken');
  };

  // Reads every kept file of the folder into it. Always resolves: a problem is reported and the
  // program runs without keeping.
  PageStorage.prototype.load = function () {
    var self = this;
    this.loading = true;
    return this.takeOver().then(function () {
      if (self.taken) return null;
      return self.open();
    }).then(function (db) {
      if (!db) return;
      self.db = db;
      return self.readAll(db).then(function () {
        if (self.taken) return;
        self.keeping = true;
        self.schedule();
      });
    }).catch(function (problem) {
      self.report(typeof problem === 'string' ? problem : 'refused');
    }).then(function () {
      self.loading = false;
    });
  };

  PageStorage.prototype.readAll = function (db) {
    var self = this;
    return new Promise(function (resolve, reject) {
      var transaction;
      try {
        transaction = db.transaction([STORE], 'readonly');
      } catch (e) {
        return reject('refused');
      }
      var request = transaction.objectStore(STORE).openCursor();
      request.onsuccess = function () {
        var cursor = request.result;
        if (!cursor) return;
        var path = cursor.key;
        var value = cursor.value;
        if (self.inFolder(path) && value && value.contents && FS.isFile(value.mode)) {
          // Only what no program run has written yet: a file written meanwhile is newer.
          if (!self.pending.has(path)) {
            try {
              FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
              FS.writeFile(path, new Uint8Array(value.contents));
            } catch (e) {
              console.error('Browser storage: could not restore', path, e);
            }
          }
        }
        cursor.continue();
      };
      transaction.oncomplete = function () { resolve(); };
      transaction.onabort = transaction.onerror = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        reject('refused');
      };
    });
  };

  // Writes what is pending in one transaction. A failed write is reported and stays pending, so
  // the next write tries it again: nothing the program wrote is dropped without a word.
  PageStorage.prototype.flush = function () {
    var self = this;
    if (!this.keeping || this.flushing) return;
    if (!this.db) {
      if (this.reopening) return;
      this.reopening = true;
      this.open().then(function (db) {
        self.reopening = false;
        self.reopenTries = 0;
        if (!self.keeping) return db.close();
        self.db = db;
        self.flush();
      }, function (problem) {
        self.reopening = false;
        // Just after the site's data were cleared the browser may refuse a moment longer.
        self.reopenTries = (self.reopenTries || 0) + 1;
        if (self.reopenTries <= REOPEN_TRIES) {
          setTimeout(function () { self.flush(); }, REOPEN_WAIT_MS);
        } else {
          self.reopenTries = 0;
          self.report(problem);
        }
      });
      return;
    }
    if (this.rewriteAll) {
      this.rewriteAll = false;
      this.allFiles().forEach(function (path) {
        if (!self.pending.has(path)) self.pending.set(path, 'put');
      });
    }
    if (!this.pending.size) return;
    var ops = this.pending;
    this.pending = new Map();
    var failed = function (problem) {
      self.flushing = false;
      // Put back what no later call replaced, for the next try.
      ops.forEach(function (op, path) { if (!self.pending.has(path)) self.pending.set(path, op); });
      self.report(problem);
    };
    this.flushing = true;
    var transaction;
    try {
      transaction = this.db.transaction([STORE], 'readwrite');
      var store = transaction.objectStore(STORE);
      ops.forEach(function (op, path) {
        if (op === 'put' && self.owns(path)) {
          var stat = FS.stat(path);
          store.put({timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)}, path);
        } else {
          store.delete(path);
        }
      });
    } catch (e) {
      // The connection is closing (data cleared): open again and write everything then.
      if (e && e.name === 'InvalidStateError') {
        this.db = null;
        this.rewriteAll = true;
      }
      return failed(e && e.name === 'QuotaExceededError' ? 'full' : 'failed');
    }
    transaction.oncomplete = function () {
      self.flushing = false;
      if (self.pending.size || self.rewriteAll) self.flush();
    };
    transaction.onabort = function () {
      var error = transaction.error;
      failed(error && error.name === 'QuotaExceededError' ? 'full' : 'failed');
    };
  };

  return PageStorage;
})();
