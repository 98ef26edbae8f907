// The page around the game: its address becomes the game's flags, its persistent storage the
// game's data folder (written through after every change), its console the game's log.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  const DATA = '/data';
  const statusLine = () => document.getElementById('status');

  // "?autoplay&seconds=60&seed=7" is "--autoplay --seconds 60 --seed 7". The folders stay the
  // page's own; another web API is taken only on a developer's own machine, since the game
  // hands its player's secret to whichever server it talks to.
  const onOwnMachine = ['localhost', '127.0.0.1', '[::1]'].includes(location.hostname);
  const args = [];
  // (No destructuring here: the build's script optimizer does not read it.)
  for (const pair of new URLSearchParams(location.search)) {
    const key = pair[0], value = pair[1];
    if (key === 'data-dir' || key === 'assets-dir' || (key === 'api-url' && !onOwnMachine)) {
      console.warn(`The page's address may not set ${key}: left out`);
      continue;
    }
    args.push('--' + key);
    if (value !== '') args.push(value);
  }
  Module.arguments = args;

  Module.canvas = document.getElementById('canvas');
  Module.setStatus = (text) => { const line = statusLine(); if (line) line.textContent = text; };
  Module.onAbort = (what) => Module.setStatus('The game stopped: ' + what);

  // Write-through: every change under the data folder is copied to IndexedDB as soon as the
  // current task ends (one transaction per copy, so a reload sees all of a change or none).
  let queued = false, syncing = false, again = false;
  const waiting = [];
  function persist() {
    queued = false;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn('The game\'s storage could not be written: ' + error);
      if (again) { again = false; persist(); return; }
      while (waiting.length) waiting.shift()();
    });
  }
  function persistSoon() {
    if (!queued) { queued = true; setTimeout(persist, 0); }
  }
  Module.persistThen = (done) => { waiting.push(done); persistSoon(); };
  const inData = (path) => typeof path === 'string' && path.startsWith(DATA + '/');
  function watch(name, pathOf) {
    const original = FS[name];
    FS[name] = function () {
      const result = original.apply(this, arguments);
      if (inData(pathOf.apply(null, arguments))) persistSoon();
      return result;
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    watch('write', (stream) => stream.path);
    watch('close', (stream) => stream.path);
    watch('rename', (from, to) => (inData(from) ? from : to));
    watch('unlink', (path) => path);
    watch('rmdir', (path) => path);
    watch('mkdir', (path) => path);
    // The game starts once what it kept last time is back in its folder.
    addRunDependency('data folder');
    FS.syncfs(true, (error) => {
      if (error) console.warn('The game\'s storage could not be read: ' + error);
      removeRunDependency('data folder');
    });
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(() => { const line = statusLine(); if (line) line.remove(); });
  // A tab closed or sent away keeps what was written up to then.
  addEventListener('pagehide', () => persist());
})();
