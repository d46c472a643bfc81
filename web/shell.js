// The page's side of the game (linked in front of game.js): canvas and scaling, keys, pointer and
// touch into the queue web_platform.cpp drains, the frame clock, and the saves kept in IndexedDB.
// `Module` is declared by emscripten's output just above this file.
(function () {
  // The saves, options.txt and screenshots live in /game, kept in IndexedDB file by file; the
  // data are packed into /data (game.data) and never copied into the browser's storage.
  var gameDir = '/game';
  var dataDir = '/data';
  Module.arguments = ['--data-dir', dataDir, '--save-dir', gameDir];

  var canvas = document.getElementById('screen');
  var newBuild = false;  // a newer build's service worker took over this page (see registerWorker)
  var stage = document.getElementById('stage');
  var context = canvas.getContext('2d', {alpha: false});
  var picture = null;
  var queue = [];
  var keysDown = new Map();  // KeyboardEvent.code (or .key) -> SDL key, for the release on blur

  // Page events as web_platform.cpp reads them: a kind, then up to four numbers.
  var KEY = 1, MOTION = 2, BUTTON = 3, FOCUS = 4, STORAGE = 5, LATE_DATA = 6;
  var wake = null;  // ends the wait of a still picture at once (see webNextFrame)
  function push(kind, a, b, c, d) {
    queue.push([kind, a | 0, b | 0, c | 0, d | 0]);
    if (wake) wake();
  }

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
  // A key without a position (e.code empty: some on-screen keyboards, some automation) by
  // what it types or its name.
  function keyByName(name) {
    if (typeof name !== 'string' || !name) return 0;
    if (name === ' ') return 32;
    if (name.length === 1 && /[a-z0-9]/i.test(name)) return name.toLowerCase().charCodeAt(0);
    return name in namedKeys ? namedKeys[name] : 0;
  }
  // Keys the browser keeps: Tab (to the page's buttons), every function key but the game's
  // screenshot key F9, the level editor's save key F2 (which no browser uses) and, while the
  // editor is open, its test-play key F5 (a reload there would lose the level being drawn), and
  // Ctrl or Cmd with anything but the game's Ctrl+R (restart) and Ctrl+Escape (zoom, new tab,
  // find, ... stay the browser's). Alt+F4 is the browser's too.
  function editorOpen() { return typeof _WebEditorOpen === 'function' && _WebEditorOpen() !== 0; }
  function browserKey(e) {
    if (e.code === 'Tab') return true;
    if (e.code === 'F5' && !e.ctrlKey && !e.metaKey && editorOpen()) return false;
    if (/^F[0-9]+$/.test(e.code) && e.code !== 'F9' && e.code !== 'F2') return true;
    if ((e.ctrlKey || e.metaKey) && !/^(Control|Meta|Shift|Alt)/.test(e.code)) {
      return !(e.ctrlKey && (e.code === 'KeyR' || e.code === 'Escape'));
    }
    return false;
  }

  window.addEventListener('keydown', function (e) {
    // Keys typed into the page's own buttons (Enter or Space on them) are theirs.
    if (e.target !== canvas && e.target !== document.body && e.target !== document.documentElement) return;
    if (browserKey(e)) return;
    e.preventDefault();
    // The game repeats held keys itself, as SDL does on the desktop.
    if (e.repeat) return;
    var key = sdlKey(e.code) || keyByName(e.key);
    if (!key) return;
    keysDown.set(e.code || e.key, key);
    push(KEY, 1, key, e.key.length === 1 ? e.key.charCodeAt(0) : 0);
  });
  window.addEventListener('keyup', function (e) {
    var key = keysDown.get(e.code || e.key);
    if (!key) return;
    e.preventDefault();
    keysDown.delete(e.code || e.key);
    push(KEY, 0, key, 0);
  });
  // A key let go while another window had the keyboard is never reported: release them all.
  function releaseKeys() {
    keysDown.forEach(function (key) { push(KEY, 0, key, 0); });
    keysDown.clear();
  }
  window.addEventListener('blur', function () {
    releaseKeys();
    push(FOCUS, 0, 2);  // SDL_APPINPUTFOCUS lost
  });
  window.addEventListener('focus', function () { push(FOCUS, 1, 2); });

  // Page coordinates to the canvas's own pixels, through whatever scale the page shows it at.
  function canvasPoint(e) {
    var rect = canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - rect.left) * canvas.width / rect.width);
    var y = Math.floor((e.clientY - rect.top) * canvas.height / rect.height);
    return [Math.max(0, Math.min(canvas.width - 1, x)), Math.max(0, Math.min(canvas.height - 1, y))];
  }

  // Mouse, pen and finger alike through pointer events. A finger is a left button pressed where
  // it lands and let go where it lifts; after it the game's pointer arrow is hidden (as when a
  // mouse leaves the window), since nothing points there any more. Only buttons pressed on the
  // canvas are let go to the game: a release after a press elsewhere (the full-screen button)
  // is no click of the game's.
  var held = new Set();  // browser buttons pressed on the canvas
  var touchSeen = false;
  function touchLike(e) { return e.pointerType === 'touch' || e.pointerType === 'pen'; }
  function noteTouch() {
    if (touchSeen) return;
    touchSeen = true;
    document.body.classList.add('touch');
    fit();
  }
  canvas.addEventListener('pointerdown', function (e) {
    if (!e.isPrimary) return;
    // Also keeps the browser from making mouse events of a touch.
    e.preventDefault();
    canvas.focus({preventScroll: true});
    if (touchLike(e)) noteTouch();
    try { canvas.setPointerCapture(e.pointerId); } catch (error) { /* a pointer already gone */ }
    var p = canvasPoint(e);
    if (touchLike(e)) {
      push(FOCUS, 1, 1);
      push(MOTION, p[0], p[1]);
    }
    held.add(e.button);
    push(BUTTON, 1, e.button + 1, p[0], p[1]);
  });
  function release(e) {
    if (!e.isPrimary || !held.has(e.button)) return;
    held.delete(e.button);
    var p = canvasPoint(e);
    push(BUTTON, 0, e.button + 1, p[0], p[1]);
    if (touchLike(e)) push(FOCUS, 0, 1);  // SDL_APPMOUSEFOCUS lost: no arrow where the finger was
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', function (e) {
    // A gesture the browser took over: the finger never lifted on the game, so nothing moves.
    if (!e.isPrimary) return;
    held.forEach(function (button) { push(BUTTON, 0, button + 1, 0, 0); });
    held.clear();
    if (touchLike(e)) push(FOCUS, 0, 1);
  });
  canvas.addEventListener('pointermove', function (e) {
    if (!e.isPrimary || (touchLike(e) && !held.size)) return;
    var p = canvasPoint(e);
    push(MOTION, p[0], p[1]);
  });
  canvas.addEventListener('pointerenter', function (e) { if (e.pointerType === 'mouse') push(FOCUS, 1, 1); });
  canvas.addEventListener('pointerleave', function (e) { if (e.pointerType === 'mouse') push(FOCUS, 0, 1); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // Pinching and double-tap zoom over the page are the browser's gestures, not the game's.
  ['gesturestart', 'gesturechange', 'dblclick'].forEach(function (name) {
    document.addEventListener(name, function (e) { e.preventDefault(); }, {passive: false});
  });

  // The on-screen buttons for touch (hidden until the page is touched or the device has a
  // coarse pointer): each presses the game's key for as long as the button is held, Escape for
  // Menu (which also leaves the ending and closes any menu). data-keys holds SDL key symbols,
  // several for a chord (Ctrl+R).
  document.querySelectorAll('#pad button').forEach(function (button) {
    var keys = button.dataset.keys.split(' ').map(Number);
    var down = false;
    function press(e) {
      e.preventDefault();
      if (down) return;
      down = true;
      button.classList.add('down');
      keys.forEach(function (key) { push(KEY, 1, key, key >= 32 && key < 127 ? key : 0); });
    }
    function lift(e) {
      e.preventDefault();
      if (!down) return;
      down = false;
      button.classList.remove('down');
      keys.slice().reverse().forEach(function (key) { push(KEY, 0, key, 0); });
    }
    button.addEventListener('pointerdown', function (e) {
      if (touchLike(e)) noteTouch();
      try { button.setPointerCapture(e.pointerId); } catch (error) { /* a pointer already gone */ }
      press(e);
    });
    button.addEventListener('pointerup', lift);
    button.addEventListener('pointercancel', lift);
    button.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  });

  // The picture's scale. Where a mouse points, the largest whole number of device pixels per
  // game pixel that fits, so pixels are sharp, even squares at any device pixel ratio; if not
  // even one fits, the best fit. On touch devices the best fit always: the picture as large as
  // the screen allows, which matters more to a finger than even pixels on a dense screen.
  // Smoothed when shrunk, sharp otherwise.
  var coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)') : null;
  function touchDevice() { return touchSeen || (coarse !== null && coarse.matches); }
  if (touchDevice()) {
    document.body.classList.add('touch');
    // No mouse points anywhere yet: no arrow drawn where the game would put one.
    push(FOCUS, 0, 1);
  }
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var width = stage.clientWidth;
    var height = stage.clientHeight;
    if (!width || !height) return;
    var best = Math.min(width / canvas.width, height / canvas.height);
    var whole = Math.floor(best * ratio);
    var scale = !touchDevice() && whole >= 1 ? whole / ratio : best;
    var shownWidth = canvas.width * scale;
    var shownHeight = canvas.height * scale;
    // Placed on whole device pixels, so even a whole scale lines up with the screen's pixels.
    var left = Math.round((width - shownWidth) / 2 * ratio) / ratio;
    var top = Math.round((height - shownHeight) / 2 * ratio) / ratio;
    canvas.style.width = shownWidth + 'px';
    canvas.style.height = shownHeight + 'px';
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    canvas.style.imageRendering = scale * ratio < 1 ? 'auto' : 'pixelated';
    canvas.dataset.scale = String(scale);
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  // The room changes without a resize too: the loading bar and its words go once the game runs.
  if (window.ResizeObserver) new ResizeObserver(fit).observe(stage);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  if (coarse && coarse.addEventListener) coarse.addEventListener('change', fit);
  // A new device pixel ratio (the window dragged to another screen, browser zoom) refits.
  function watchRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () {
      query.removeEventListener('change', changed);
      fit();
      watchRatio();
    };
    if (query.addEventListener) query.addEventListener('change', changed);
  }
  watchRatio();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (document.body.requestFullscreen) {
      document.body.requestFullscreen().catch(function () {});
    }
    canvas.focus({preventScroll: true});
  }
  document.addEventListener('fullscreenchange', function () { fit(); canvas.focus({preventScroll: true}); });
  var fullscreenButton = document.getElementById('fullscreen');
  if (fullscreenButton) fullscreenButton.addEventListener('click', toggleFullscreen);

  // The line beside the loading bar; the news of a newer build stays on it whatever comes after.
  var NEW_BUILD = 'A new version of the game is ready: reload the page to play it.';
  var statusText = '';
  function setStatus(text) {
    statusText = text;
    var status = document.getElementById('status');
    if (status) status.textContent = newBuild ? (text ? text + ' ' : '') + NEW_BUILD : text;
  }

  // The loading bar: emscripten reports the data package's bytes as "Downloading data...
  // (received/total)"; the bar and its words follow them until the game starts.
  var bar = document.getElementById('progress');
  function megabytes(bytes) { return (bytes / 1e6).toFixed(1) + ' MB'; }
  Module.setStatus = function (text) {
    if (firstFrameShown) return;  // late.data comes quietly behind the title
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && bar) {
      var received = Number(m[1]);
      var total = Number(m[2]);
      bar.max = total;
      bar.value = received;
      setStatus('Loading… ' + megabytes(received) + ' of ' + megabytes(total));
    }
  };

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
    if (!firstFrameShown) {
      firstFrameShown = true;
      document.body.classList.add('playing');
      if (Module.onFirstFrame) Module.onFirstFrame();
      loadLateData();
    }
  };

  // The world map's pictures and the music loop (late.js, which fetches and unpacks late.data)
  // come once the title is up; the game is told when they are in /data (web_platform.cpp).
  var firstFrameShown = false;
  var lateFiles = ['/data/graphics/map.dat', '/data/graphics/map_top.dat', '/data/sounds/music.ogg'];
  var lateLoading = false;
  Module.webLateData = true;
  Module.webLateDataArrived = false;
  function loadLateData() {
    if (lateLoading) return;
    lateLoading = true;
    var script = document.createElement('script');
    script.src = 'late.js';
    script.onerror = function () { setStatus('The world map and the music could not be loaded: reload to try again.'); };
    document.body.appendChild(script);
  }
  Module.monitorRunDependencies = function (left) {
    if (!lateLoading || left || Module.webLateDataArrived) return;
    var all = lateFiles.every(function (path) { return FS.analyzePath(path).exists; });
    if (!all) return;
    Module.webLateDataArrived = true;
    push(LATE_DATA);
    registerWorker();
  };
  Module.webTakeEvent = function (index) {
    var event = queue.shift();
    if (!event) return 0;
    for (var i = 0; i < 5; i++) HEAP32[index + i] = event[i];
    return event[0];
  };
  // For the browser test: Pim's cell, the score and the moves held for undo (web_platform.cpp).
  Module.webPlayState = function () {
    var at = _WebPlayState() >> 2;
    return {x: HEAP32[at], y: HEAP32[at + 1], score: HEAP32[at + 2], held: HEAP32[at + 3]};
  };
  // The game's loop waits here between frames (web_platform.cpp): for the display's next frame,
  // and while the page is hidden until it is shown again, so a hidden game costs nothing. A
  // picture that has not changed for a second (an idle title or map, a player thinking) is
  // looked at again only every STILL_WAIT_MS, or at once at the first key, click or touch; in
  // between no display frame is asked for, as each costs the browser work even when nothing is
  // drawn.
  var stillFrames = 0;
  var STILL_AFTER = 60;
  var STILL_WAIT_MS = 40;
  Module.webNextFrame = function (pictureChanged) {
    stillFrames = pictureChanged ? 0 : stillFrames + 1;
    var still = stillFrames >= STILL_AFTER;
    return new Promise(function (resume) {
      function frame() { requestAnimationFrame(function () { resume(); }); }
      function stillWait() {
        if (!still || queue.length) return frame();
        var timer = setTimeout(go, STILL_WAIT_MS);
        function go() {
          clearTimeout(timer);
          wake = null;
          frame();
        }
        wake = go;
      }
      if (!document.hidden) return stillWait();
      document.addEventListener('visibilitychange', function shown() {
        if (document.hidden) return;
        document.removeEventListener('visibilitychange', shown);
        frame();
      });
    });
  };
  Module.webEnded = function () {
    // The message would be outside a full-screen game: leave full screen to show it.
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    document.body.classList.remove('playing');
    setStatus('The game has ended. Reload the page to play again.');
  };
  Module.printErr = function (text) {
    console.error(text);
    if (/Fatal error/.test(text)) setStatus('The game stopped with an error (see the browser console).');
  };

  // A screenshot (F9) is offered as a download as soon as its file is whole.
  function offerDownload(path) {
    var bytes = FS.readFile(path);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    link.download = path.slice(path.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  // What can go wrong with the browser's storage, in the order of web_platform.cpp's messages.
  var storageProblems = ['absent', 'refused', 'full', 'failed', 'cleared', 'taken'];
  var storage = new PageStorage(gameDir, function (problem) {
    console.error('Browser storage:', problem);
    push(STORAGE, storageProblems.indexOf(problem));
  });
  Module.pageStorage = storage;
  storage.onWritten = function (path) { if (/\.png$/.test(path)) offerDownload(path); };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(gameDir);
    storage.watch();
    addRunDependency('saves');
    storage.load().then(function () { removeRunDependency('saves'); });
  });
  // The service worker (sw.js) keeps this build for offline play. It is registered once all the
  // game's files are in, so its copying never slows the first load. A page that a worker served
  // learns when a newer build's worker takes over (the browser looks for one at every visit,
  // often before this page's files are all in, hence the listener from the start), and offers a
  // reload instead of playing on stale.
  var workers = 'serviceWorker' in navigator && location.protocol !== 'file:';
  if (workers && navigator.serviceWorker.controller !== null) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      newBuild = true;
      setStatus(statusText);
    });
  }
  function registerWorker() {
    if (!workers) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.error('No offline play:', error);
    });
  }

  Module.onRuntimeInitialized = function () {
    setStatus('');
    canvas.focus({preventScroll: true});
  };
  setStatus('Loading…');
  fit();
  canvas.focus({preventScroll: true});
})();
