// The browser game against a real dusk-server in headless chromium, played as a player plays it
// (mouse presses on its buttons): it signs in (the server holds the new player), reaches the main
// menu, whose PLAY saves the record and opens a run; a reload keeps the player; the autopilot
// (the page's "?autoplay&seconds=20&seed=7") plays a run to its end, whose picture is a real one.
//
// Settings (CTest sets them): DUSK_SERVER, the server binary; DLD_WEB_ROOT, the browser build
// (scripts/web makes it); DLD_WEB_TEST_OUTPUT, where the screenshots and logs go.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { openBrowser } from './support/Chromium.mjs';
import { ConsoleLines } from './support/ConsoleLines.mjs';
import { DuskServer } from './support/DuskServer.mjs';
import { measurePicture } from './support/Picture.mjs';

const webRoot = process.env.DLD_WEB_ROOT ?? path.resolve('build-web/web');
const serverBinary = process.env.DUSK_SERVER ?? path.resolve('build/bin/dusk-server');
const output = process.env.DLD_WEB_TEST_OUTPUT ?? fs.mkdtempSync(path.join(os.tmpdir(), 'dld-web-'));

// Generous: SwiftShader draws on the processor of a machine that other tests load too.
const LOAD_MS = 180_000;
const RUN_SECONDS = 20;
const RUN_MS = RUN_SECONDS * 1000 + LOAD_MS;
// Between two presses of a button that has not answered yet.
const PRESS_AGAIN_MS = 2_000;

// The game's own log lines, which it writes to the page's console.
const SIGNALS = {
  firstSignIn: /This is the player's first time logging in/,
  newPlayer: /^New Player/,
  returningPlayer: /^returninig/,
  mainMenu: /DO IN GO TO MAIN MENU/,
  // The record reply ("Success|name|…|id"), which the lists' replies ("Success;…") are not.
  recordSaved: /^Success\|[^;]*DONE IN FINISH FUNCTION$/,
  run: /^scene: Game[pP]layScene/,
  runEnded: /^The game ended/,
};

// Where the buttons are on the portrait screens (540 × 960, the page's size in these tests).
const BUTTONS = {
  signIn: { x: 270, y: 690 },
  dailySpinLater: { x: 270, y: 860 },
  play: { x: 270, y: 737 },
};

function requireBrowserBuild() {
  if (!fs.existsSync(path.join(webRoot, 'index.html'))) {
    assert.fail(`no browser build in ${webRoot}: run scripts/web to build it (scripts/test does)`);
  }
}

// Lets the page draw a few more frames, so a screenshot shows the scene a log line announced.
async function drawnFrames(page, frames) {
  await page.evaluate((count) => new Promise((resolve) => {
    const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
    next(count);
  }), frames);
}

// The bytes of the replies' bodies as they came over the wire (compressed; none for a 304).
async function downloadedBytes(responses) {
  const sizes = await Promise.all(responses.map((response) => response.request().sizes()));
  return sizes.reduce((sum, size) => sum + size.responseBodySize, 0);
}

// Presses the buttons in turn, as a player taps them, until the game logs `pattern` (a press may
// land before the screen takes input: it is pressed again after a while).
async function pressUntil(page, consoleLines, buttons, pattern, what) {
  const from = consoleLines.lines.length;
  const deadline = Date.now() + LOAD_MS;
  while (Date.now() < deadline) {
    for (const { x, y } of buttons) {
      await page.mouse.click(x, y);
      await drawnFrames(page, 10);
    }
    try {
      return await consoleLines.waitFor(pattern, { timeoutMs: PRESS_AGAIN_MS, from, what });
    } catch { /* not yet: press again */ }
  }
  return consoleLines.waitFor(pattern, { timeoutMs: 1, from, what });
}

test('the browser game signs in, saves the record, plays an autopilot run and keeps its player',
     { timeout: LOAD_MS * 4 + RUN_MS }, async (t) => {
  requireBrowserBuild();
  fs.mkdirSync(output, { recursive: true });
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dld-web-session-'));
  const server = await DuskServer.start({ binary: serverBinary, webRoot, folder });
  const browser = await openBrowser(path.join(folder, 'profile'));
  t.after(async () => {
    await browser.close();
    await server.stop();
    fs.cpSync(server.logFile, path.join(output, 'dusk-server.log'));
    fs.rmSync(folder, { recursive: true, force: true });
  });
  const page = browser.pages()[0] ?? await browser.newPage();
  const consoleLines = new ConsoleLines(page);
  t.after(() => fs.writeFileSync(path.join(output, 'console.log'), consoleLines.lines.join('\n')));

  const pageFiles = [];
  let firstLoadBytes = 0;
  page.on('response', (response) => {
    if (!new URL(response.url()).pathname.startsWith('/apis/')) pageFiles.push(response);
  });

  let player;
  await t.test('a new player signs in and the server holds its record', async () => {
    await page.goto(`${server.url}/`);
    await consoleLines.waitFor(SIGNALS.firstSignIn, { timeoutMs: LOAD_MS, what: 'the sign-in' });
    await pressUntil(page, consoleLines, [BUTTONS.signIn], SIGNALS.newPlayer, 'a new player');
    const players = server.players();
    assert.equal(players.length, 1, `the server holds ${JSON.stringify(players)}`);
    [player] = players;
  });

  await t.test('the page came compressed, its WebAssembly as application/wasm', async () => {
    const wasm = pageFiles.find((response) => response.url().endsWith('.wasm'));
    assert.ok(wasm, `no WebAssembly among ${pageFiles.map((response) => response.url())}`);
    assert.equal(wasm.headers()['content-type'], 'application/wasm');
    assert.equal(wasm.headers()['content-encoding'], 'gzip');
    firstLoadBytes = await downloadedBytes(pageFiles);
    t.diagnostic(`the browser downloaded ${pageFiles.length} files of the page: ` +
                 `${(firstLoadBytes / 1024).toFixed(0)} KiB`);
  });

  let menuPicture;
  await t.test('the main menu opens', async () => {
    await consoleLines.waitFor(SIGNALS.mainMenu, { timeoutMs: LOAD_MS, what: 'the main menu' });
    await drawnFrames(page, 30);
    menuPicture = await page.screenshot({ path: path.join(output, 'web-main-menu.png') });
  });

  await t.test('PLAY saves the record on the server and opens a run', async () => {
    const from = consoleLines.lines.length;
    const saved = await pressUntil(page, consoleLines, [BUTTONS.dailySpinLater, BUTTONS.play],
                                   SIGNALS.recordSaved, 'the record saved by PLAY');
    assert.ok(saved.line.endsWith(`|${player.id}DONE IN FINISH FUNCTION`), saved.line);
    await consoleLines.waitFor(SIGNALS.run, { timeoutMs: LOAD_MS, from, what: 'the run' });
    assert.deepEqual(server.players().map(({ id }) => id), [player.id]);
  });

  await t.test('a reload keeps the player: no second record on the server', async () => {
    const from = consoleLines.lines.length;
    const firstLoad = pageFiles.length;
    await page.reload();
    await consoleLines.waitFor(SIGNALS.returningPlayer,
                               { timeoutMs: LOAD_MS, from, what: 'the returning player' });
    await consoleLines.waitFor(SIGNALS.mainMenu, { timeoutMs: LOAD_MS, from, what: 'the main menu' });
    assert.equal(consoleLines.count(SIGNALS.newPlayer, from), 0);
    assert.equal(consoleLines.count(SIGNALS.firstSignIn, from), 0);
    assert.deepEqual(server.players().map(({ id }) => id), [player.id]);
    // The browser kept the page's files and only asked whether they changed (304s, which it
    // shows the page as the kept 200s).
    const reloaded = await downloadedBytes(pageFiles.slice(firstLoad));
    t.diagnostic(`the reload downloaded ${reloaded} bytes of the page's files`);
    assert.ok(reloaded * 10 < firstLoadBytes, `the reload downloaded ${reloaded} bytes again`);
  });

  await t.test('the autopilot plays a run to its end, drawing a real picture', async () => {
    const from = consoleLines.lines.length;
    await page.goto(`${server.url}/?autoplay&seconds=${RUN_SECONDS}&seed=7`);
    await consoleLines.waitFor(SIGNALS.run, { timeoutMs: LOAD_MS, from, what: 'the run' });
    // Two seconds of the run: the track, the lanterns and the pickups are all on screen by then.
    await drawnFrames(page, 120);
    const runPicture = await page.screenshot({ path: path.join(output, 'web-run.png') });
    const figures = await measurePicture(browser, runPicture, menuPicture);
    t.diagnostic(`run picture: ${JSON.stringify(figures)}`);
    assert.ok(figures.colours >= 64, `only ${figures.colours} colours: a blank picture`);
    assert.ok(figures.lumaDeviation >= 10, `brightness deviates by ${figures.lumaDeviation}: flat`);
    assert.ok(figures.difference >= 8, `differs from the menu by only ${figures.difference}`);
    await consoleLines.waitFor(SIGNALS.runEnded, { timeoutMs: RUN_MS, from, what: 'the run\'s end' });
    assert.deepEqual(server.players().map(({ id }) => id), [player.id]);
  });
});
