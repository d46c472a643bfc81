// The page's side of the game (linked in front of game.js): canvas and scaling, keys and pointer
// into the queue web_platform.cpp drains, and the saves kept in the browser's IndexedDB.
// `Module` is declared by emscripten's output just above this file.
(function () {
  // The saves, options.txt and screenshots live in /game, kept in IndexedDB; the data are
  // packed into /data (game.data) and never copied into the browser's storage.
  var gameDir = '/game';
  var dataDir = '/data';
  Module.arguments = ['--data-dir', dataDir, '--save-dir', gameDir];

  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d', {alpha: false});
  var picture = null;
  var queue = [];
  var keysDown = new Map();  // KeyboardEvent.code -> SDL key, for the release on blur

  // Physical key positions (KeyboardEvent.code) to SDL 1.2 key symbols: the six step keys form
  // a hexagon on the keyboard, so they stay where they are whatever the layout's letters.
  var namedKeys = {
    Backspace: 8, Tab: 9, Enter: 13, Pause: 19, Escape: 27, Space: 32, Quote: 39, Comma: 44,
    Minus: 45, Period: 46, Slash: 47, Semicolon: 59, Equal: 61, BracketLeft: 91, Backslash: 92,
    BracketRight: 93, Backquote: 96, Delete: 127, NumpadDecimal: 266, NumpadDivide: 267,
    NumpadMultiply: 268, NumpadSubtract: 269, NumpadAdd: 270, NumpadEnter: 271, NumpadEqual: 272,
    ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Insert: 277, Home: 278,
    End: 279, PageUp: 280, PageDown: 281, NumLock: 300, CapsLock: 301, ScrollLock: 302,
    ShiftRight: 303, ShiftLeft: 304, ControlRight: 305, ControlLeft: 306, AltRight: 307,
    AltLeft: 308, MetaRight: 309, MetaLeft: 310,
  };
  function sdlKey(code) {
    if (code in namedKeys) return namedKeys[code];
    var m;
    if ((m = /^Key([A-Z])$/.exec(code))) return m[1].toLowerCase().charCodeAt(0);
    if ((m = /^Digit([0-9])$/.exec(code))) return 48 + Number(m[1]);
    if ((m = /^Numpad([0-9])$/.exec(code))) return 256 + Number(m[1]);
    if ((m = /^F([0-9]+)$/.exec(code)) && Number(m[1]) <= 15) return 281 + Number(m[1]);
    return 0;
  }
  // Keys the browser keeps: reload (F5), full screen (F11) and its developer tools (F12).
  var browserKeys = {F5: true, F11: true, F12: true};

  function push(kind, a, b, c, d) { queue.push([kind, a | 0, b | 0, c | 0, d | 0]); }

  window.addEventListener('keydown', function (e) {
    if (browserKeys[e.code]) return;
    e.preventDefault();
    // The game repeats held keys itself, as SDL does on the desktop.
    if (e.repeat) return;
    var key = sdlKey(e.code);
    if (!key) return;
    keysDown.set(e.code, key);
    push(1, 1, key, e.key.length === 1 ? e.key.charCodeAt(0) : 0);
  });
  window.addEventListener('keyup', function (e) {
    if (browserKeys[e.code]) return;
    e.preventDefault();
    var key = keysDown.get(e.code);
    if (!key) return;
    keysDown.delete(e.code);
    push(1, 0, key, 0);
  });
  // A key let go while another window had the keyboard is never reported: release them all.
  window.addEventListener('blur', function () {
    keysDown.forEach(function (key) { push(1, 0, key, 0); });
    keysDown.clear();
    push(4, 0, 2);  // SDL_APPINPUTFOCUS lost
  });
  window.addEventListener('focus', function () { push(4, 1, 2); });

  // Page coordinates to the canvas's own pixels, through whatever scale the page shows it at.
  function canvasPoint(e) {
    var rect = canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - rect.left) * canvas.width / rect.width);
    var y = Math.floor((e.clientY - rect.top) * canvas.height / rect.height);
    return [Math.max(0, Math.min(canvas.width - 1, x)), Math.max(0, Math.min(canvas.height - 1, y))];
  }
  // Browser buttons 0, 1, 2 are SDL's 1 (left), 2 (middle), 3 (right).
  canvas.addEventListener('mousedown', function (e) {
    e.preventDefault();
    canvas.focus();
    var p = canvasPoint(e);
    push(3, 1, e.button + 1, p[0], p[1]);
  });
  window.addEventListener('mouseup', function (e) {
    var p = canvasPoint(e);
    push(3, 0, e.button + 1, p[0], p[1]);
  });
  canvas.addEventListener('mousemove', function (e) {
    var p = canvasPoint(e);
    push(2, p[0], p[1]);
  });
  canvas.addEventListener('mouseenter', function () { push(4, 1, 1); });  // SDL_APPMOUSEFOCUS
  canvas.addEventListener('mouseleave', function () { push(4, 0, 1); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The largest whole scale that fits the window (at least 1), so pixels stay sharp squares.
  function fit() {
    var scale = Math.max(1, Math.floor(Math.min(window.innerWidth / canvas.width,
                                                (window.innerHeight - 40) / canvas.height)));
    if (document.fullscreenElement) {
      scale = Math.max(1, Math.floor(Math.min(window.innerWidth / canvas.width,
                                              window.innerHeight / canvas.height)));
    }
    canvas.style.width = canvas.width * scale + 'px';
    canvas.style.height = canvas.height * scale + 'px';
  }
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else {
      document.getElementById('stage').requestFullscreen().catch(function () {});
    }
    canvas.focus();
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', function () { fit(); canvas.focus(); });
  var fullscreenButton = document.getElementById('fullscreen');
  if (fullscreenButton) {
    fullscreenButton.addEventListener('click', toggleFullscreen);
  }

  function setStatus(text) {
    var status = document.getElementById('status');
    if (status) status.textContent = text;
  }

  // The game's full-screen switch (Alt+Return, the options menu), see web_platform.cpp; it runs
  // in the frame after the player's key or click, while the browser still allows full screen.
  Module.webToggleFullscreen = toggleFullscreen;
  Module.canvas = canvas;
  Module.webSetCanvasSize = function (width, height) {
    canvas.width = width;
    canvas.height = height;
    picture = context.createImageData(width, height);
    fit();
  };
  Module.webPresent = function (pointer, width, height) {
    if (!picture || picture.width !== width || picture.height !== height) Module.webSetCanvasSize(width, height);
    picture.data.set(HEAPU8.subarray(pointer, pointer + width * height * 4));
    context.putImageData(picture, 0, 0);
  };
  Module.webTakeEvent = function (index) {
    var event = queue.shift();
    if (!event) return 0;
    for (var i = 0; i < 5; i++) HEAP32[index + i] = event[i];
    return event[0];
  };
  Module.webEnded = function () { setStatus('The game has ended. Reload the page to play again.'); };
  Module.printErr = function (text) {
    console.error(text);
    if (/Fatal error/.test(text)) setStatus('The game stopped with an error (see the browser console).');
  };

  // Writes the saves to IndexedDB; a save made while one is being written is written after it.
  var syncing = false;
  var syncAgain = false;
  function persist() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('Saving to the browser failed:', error);
      if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // Only the player's own files go to IndexedDB: regular files directly in the save folder
    // (a left-over link or folder is no save, and is neither stored nor removed).
    var localSet = IDBFS.getLocalSet;
    IDBFS.getLocalSet = function (mount, callback) {
      localSet(mount, function (error, set) {
        if (error) return callback(error);
        Object.keys(set.entries).forEach(function (path) {
          var own = path.lastIndexOf('/') === gameDir.length && FS.isFile(FS.lstat(path).mode);
          if (!own) delete set.entries[path];
        });
        callback(null, set);
      });
    };
    FS.mkdir(gameDir);
    FS.mount(IDBFS, {}, gameDir);
    // Every save ends with the rename of its .new file over the old one: keep it then (the
    // writer's fsync calls also sync the mount; the rename is where a save is whole).
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      persist();
      return result;
    };
    // A screenshot (F9) is written in place, without a rename: keep it when its file closes.
    var close = FS.close;
    FS.close = function (stream) {
      var written = (stream.flags & 3) !== 0 && /\.png$/.test(stream.path || '');
      var result = close.apply(FS, arguments);
      if (written) persist();
      return result;
    };
    addRunDependency('saves');
    FS.syncfs(true, function (error) {
      if (error) console.error('Reading the saves from the browser failed:', error);
      removeRunDependency('saves');
    });
  });
  Module.onRuntimeInitialized = function () { setStatus(''); canvas.focus(); };
  setStatus('Loading…');
  canvas.focus();
})();
