// The browser game against a real dusk-server in headless chromium: it signs in (the server holds
// the new player), reaches the main menu, lets the autopilot play a run to its end and posts the
// record; the run's picture is a real one; a reload keeps the player.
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
const RUN_MS = 300_000;
const RUN_SECONDS = 20;

// The game's own log lines, which it writes to the page's console.
const SIGNALS = {
  newPlayer: /New Player/,
  returningPlayer: /returninig/,
  mainMenu: /DO IN GO TO MAIN MENU/,
  runScene: /scene: Game[pP]layScene/,
  recordPosted: /DONE IN UPDATE PLAYER DATA FUNCTION/,
  summary: /scene: GameSummaryScene/,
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

async function screenshot(page, name) {
  const file = path.join(output, name);
  const png = await page.screenshot({ path: file });
  return png;
}

test('the browser game signs in, plays an autopilot run, posts the record and keeps its player',
     { timeout: LOAD_MS * 2 + RUN_MS }, async (t) => {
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

  await page.goto(`${server.url}/?autoplay&seconds=${RUN_SECONDS}&seed=7`);

  await t.test('a new player signs in and the server holds its record', async () => {
    await consoleLines.waitFor(SIGNALS.newPlayer, { timeoutMs: LOAD_MS, what: 'a new player' });
    const players = server.players();
    assert.equal(players.length, 1, `the server holds ${JSON.stringify(players)}`);
  });

  let menuPicture;
  await t.test('the main menu opens', async () => {
    await consoleLines.waitFor(SIGNALS.mainMenu, { timeoutMs: LOAD_MS, what: 'the main menu' });
    await drawnFrames(page, 10);
    menuPicture = await screenshot(page, 'web-main-menu.png');
  });

  await t.test('the run draws a real picture', async () => {
    const run = await consoleLines.waitFor(SIGNALS.runScene, { timeoutMs: LOAD_MS, what: 'the run' });
    // A second of the run: the track, the runner and the chaser are all on screen by then.
    await drawnFrames(page, 60);
    const runPicture = await screenshot(page, 'web-run.png');
    const figures = await measurePicture(browser, runPicture, menuPicture);
    t.diagnostic(`run picture: ${JSON.stringify(figures)} (from line ${run.index})`);
    assert.ok(figures.colours >= 64, `only ${figures.colours} colours: a blank picture`);
    assert.ok(figures.lumaDeviation >= 10, `brightness deviates by ${figures.lumaDeviation}: flat`);
    assert.ok(figures.difference >= 8, `differs from the menu by only ${figures.difference}`);
  });

  let player;
  await t.test('the run ends and its record reaches the server', async () => {
    await consoleLines.waitFor(SIGNALS.recordPosted, { timeoutMs: RUN_MS, what: 'the record post' });
    await consoleLines.waitFor(SIGNALS.summary, { timeoutMs: LOAD_MS, what: 'the run summary' });
    const players = server.players();
    assert.equal(players.length, 1, `the server holds ${JSON.stringify(players)}`);
    [player] = players;
    assert.ok(player.highScore > 0, `the stored high score is ${player.highScore}`);
    await screenshot(page, 'web-summary.png');
  });

  await t.test('a reload keeps the player: no second record on the server', async () => {
    const from = consoleLines.lines.length;
    await page.reload();
    await consoleLines.waitFor(SIGNALS.returningPlayer,
                               { timeoutMs: LOAD_MS, from, what: 'the returning player' });
    await consoleLines.waitFor(SIGNALS.mainMenu, { timeoutMs: LOAD_MS, from, what: 'the main menu' });
    assert.equal(consoleLines.count(SIGNALS.newPlayer, from), 0);
    assert.deepEqual(server.players(), [player]);
  });
});
