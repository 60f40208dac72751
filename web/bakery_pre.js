// The page's side of the game in the web build, run before the program starts (linked in with --pre-js).
//
// - The data folder (/data: stored settings, kept cakes) is the browser's IndexedDB, mirrored in memory:
//   read in full before the game starts, and copied back after every commit the game makes
//   (Module.bakeryPersistDataFolder, asked for by the program) and when the page is hidden or left.
// - The address's query gives the command line: ?script=NAME runs content/scripts/NAME.json, ?demo the
//   demo, ?scene=NAME starts in that scene, ?fast=N runs the fixed clock N game frames a display refresh;
//   anything else plays the game.
// - window.bakeryState() returns the state dump (JSON text), as the desktop's --dump-state writes it;
//   window.bakeryScreenRect(name) where a UI element is, in the same pixels as the dump's (the canvas as the
//   page lays it out).
// - When a run ends (a script's end), window.bakeryRunStatus holds its exit status and the page gets a
//   "bakery-run-ended" event.
(function () {
  if (typeof window === 'undefined') return;  // a worker thread of the program: nothing of the page here

  var dataFolder = '/data';

  function commandLine() {
    var args = ['--content', '/content', '--data-dir', dataFolder];
    var query = new URLSearchParams(window.location.search);
    if (query.has('script')) {
      var name = query.get('script');
      // A name only, never a path: the script must be one of the content's.
      if (/^[A-Za-z0-9_-]{1,64}$/.test(name)) {
        args.push('--script', '/content/scripts/' + name + '.json');
      } else {
        console.error('[error] ?script= takes the name of one of the content\'s scripts (letters, digits, - and _)');
      }
    } else if (query.has('demo')) {
      args.push('--demo');
    }
    if (query.has('fast')) {  // the fixed clock, N game frames a display refresh (tests: faster than real time)
      var fast = query.get('fast');
      if (/^[1-9][0-9]?$/.test(fast)) {
        args.push('--fast', fast);
      } else {
        console.error('[error] ?fast= takes a whole number of game frames a display refresh, 1 to 60');
      }
    }
    if (query.has('scene')) {  // start in this scene (a scene's name: letters, digits, spaces, - and _)
      var scene = query.get('scene');
      if (/^[A-Za-z0-9 _-]{1,64}$/.test(scene)) {
        args.push('--scene', scene);
      } else {
        console.error('[error] ?scene= takes the name of one of the content\'s scenes (letters, digits, spaces, - and _)');
      }
    }
    return args;
  }

  Module['arguments'] = commandLine();
  if (!Module['canvas']) Module['canvas'] = document.getElementById('canvas');

  var copying = false;
  var copyAgain = false;
  Module['bakeryPersistDataFolder'] = function () {
    if (copying) {  // one copy at a time; the one asked for meanwhile follows, so the last commit is kept
      copyAgain = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.error('[error] the data folder could not be kept in the browser: ' + error);
      if (copyAgain) {
        copyAgain = false;
        Module['bakeryPersistDataFolder']();
      }
    });
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('bakery-data-folder');
    FS.syncfs(true, function (error) {
      if (error) console.error('[error] the data folder could not be read from the browser: ' + error);
      removeRunDependency('bakery-data-folder');
    });
  }]);

  window.addEventListener('pagehide', function () { Module['bakeryPersistDataFolder'](); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['bakeryPersistDataFolder']();
  });

  window.bakeryState = function () {
    if (!Module['_bakery_state_json']) return 'null';
    return UTF8ToString(Module['_bakery_state_json']());
  };

  // Where a UI element (by object name) is, in the game's window pixels (the canvas as the page lays it out):
  // {x, y, w, h, screen_width, screen_height};
  // null when none of that name is active.
  window.bakeryScreenRect = function (name) {
    if (!Module['_bakery_screen_rect_json']) return null;
    var text = withStackString(String(name), function (pointer) { return Module['_bakery_screen_rect_json'](pointer); });
    return JSON.parse(UTF8ToString(text));
  };

  function withStackString(text, use) {
    var saved = stackSave();
    try {
      return use(allocateUTF8OnStack(text));
    } finally {
      stackRestore(saved);
    }
  }

  Module['bakeryRunEnded'] = function (status) {
    window.bakeryRunStatus = status;
    window.dispatchEvent(new CustomEvent('bakery-run-ended', { detail: status }));
  };
})();
