// The browser game against a real dusk-server in headless chromium. The page's
// "?autoplay&seconds=20&seed=7" plays a whole session as a player would: it signs in (the server
// holds the new player), reaches the main menu, whose PLAY saves the record, lets the autopilot
// play a run, lets the chaser end it and presses DONE, which posts the run's record; the run's
// picture is a real one. Opened again, the page keeps its player (no second record) and its files.
//
// Settings (CTest sets them): DUSK_SERVER, the server binary; DLD_WEB_ROOT, the browser build
// (scripts/web makes it); DLD_WEB_TEST_OUTPUT, where the screenshots and logs go.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';

import { drawnFrames } from './support/Frames.mjs';
import { measurePicture } from './support/Picture.mjs';
import { LOAD_MS, openServedGame } from './support/ServedGame.mjs';

const RUN_SECONDS = 20;
const RUN_MS = RUN_SECONDS * 1000 + LOAD_MS;

// The game's own log lines, which it writes to the page's console.
const SIGNALS = {
  newPlayer: /^New Player/,
  returningPlayer: /^returninig/,
  firstSignIn: /This is the player's first time logging in/,
  mainMenu: /DO IN GO TO MAIN MENU/,
  // The record reply ("Success|name|…|id"), which the lists' replies ("Success;…") are not.
  recordSaved: /^Success\|[^;]*DONE IN FINISH FUNCTION$/,
  run: /^scene: Game[pP]layScene/,
  runRecordSaved: /^Success\|[^;]*DONE IN UPDATE PLAYER DATA FUNCTION$/,
  summary: /^scene: GameSummaryScene/,
};

// The bytes of the replies' bodies as they came over the wire (compressed; none for a 304).
async function downloadedBytes(responses) {
  const sizes = await Promise.all(responses.map((response) => response.request().sizes()));
  return sizes.reduce((sum, size) => sum + size.responseBodySize, 0);
}

test('the browser game plays a whole session against the server and keeps its player',
     { timeout: LOAD_MS * 4 + RUN_MS }, async (t) => {
  const { server, browser, page, consoleLines, output } = await openServedGame(t, 'session');
  const pageFiles = [];
  page.on('response', (response) => {
    if (!new URL(response.url()).pathname.startsWith('/apis/')) pageFiles.push(response);
  });
  const waitFor = (pattern, what, timeoutMs = LOAD_MS, from = 0) =>
    consoleLines.waitFor(pattern, { timeoutMs, from, what });

  let player;
  await t.test('a new player signs in and the server holds its record', async () => {
    await page.goto(`${server.url}/?autoplay&seconds=${RUN_SECONDS}&seed=7`);
    await waitFor(SIGNALS.newPlayer, 'a new player');
    const players = server.players();
    assert.equal(players.length, 1, `the server holds ${JSON.stringify(players)}`);
    [player] = players;
  });

  let firstLoadBytes = 0;
  await t.test('the page came compressed, its WebAssembly as application/wasm', async () => {
    const wasm = pageFiles.find((response) => response.url().endsWith('.wasm'));
    assert.ok(wasm, `no WebAssembly among ${pageFiles.map((response) => response.url())}`);
    assert.equal(wasm.headers()['content-type'], 'application/wasm');
    assert.equal(wasm.headers()['content-encoding'], 'gzip');
    firstLoadBytes = await downloadedBytes(pageFiles);
    t.diagnostic(`the browser downloaded ${pageFiles.length} files of the page: ` +
                 `${(firstLoadBytes / 1024).toFixed(0)} KiB`);
  });

  await t.test('the main menu opens and its PLAY saves the record', async () => {
    await waitFor(SIGNALS.mainMenu, 'the main menu');
    const saved = await waitFor(SIGNALS.recordSaved, 'the record saved by PLAY');
    assert.ok(saved.line.endsWith(`|${player.id}DONE IN FINISH FUNCTION`), saved.line);
  });

  let runPicture;
  await t.test('the autopilot plays a run', async () => {
    await waitFor(SIGNALS.run, 'the run');
    // Two seconds of the run: the runner, the track, the lanterns and the pickups are on screen.
    await drawnFrames(page, 120);
    runPicture = await page.screenshot({ path: path.join(output, 'web-run.png') });
  });

  await t.test('the run ends and its record and score reach the server', async () => {
    const posted = await waitFor(SIGNALS.runRecordSaved, 'the run\'s record post', RUN_MS);
    assert.ok(posted.line.endsWith(`|${player.id}DONE IN UPDATE PLAYER DATA FUNCTION`),
              posted.line);
    await waitFor(SIGNALS.summary, 'the run summary');
    await drawnFrames(page, 30);
    await page.screenshot({ path: path.join(output, 'web-summary.png') });
    const players = server.players();
    assert.equal(players.length, 1, `the server holds ${JSON.stringify(players)}`);
    assert.equal(players[0].id, player.id);
    assert.ok(players[0].highScore > 0, `the stored high score is ${players[0].highScore}`);
    const [[scores]] = server.query(
      `SELECT count(*) FROM weekly_scores WHERE player_id = '${player.id.replace(/'/g, "''")}'`);
    assert.equal(scores, '1', 'no score of this week on the server');
  });

  let menuPicture;
  await t.test('opened again, the page keeps its player and its files', async () => {
    const from = consoleLines.lines.length;
    const firstLoad = pageFiles.length;
    await page.goto(`${server.url}/`);
    await waitFor(SIGNALS.returningPlayer, 'the returning player', LOAD_MS, from);
    await waitFor(SIGNALS.mainMenu, 'the main menu', LOAD_MS, from);
    assert.equal(consoleLines.count(SIGNALS.newPlayer, from), 0);
    assert.equal(consoleLines.count(SIGNALS.firstSignIn, from), 0);
    assert.deepEqual(server.players().map(({ id }) => id), [player.id]);
    // The browser kept the page's files and only asked whether they changed (304s, which it
    // shows the page as the kept 200s).
    const again = await downloadedBytes(pageFiles.slice(firstLoad));
    t.diagnostic(`opened again, the page downloaded ${again} bytes of its files`);
    assert.ok(again * 10 < firstLoadBytes, `the page downloaded ${again} bytes again`);
    await drawnFrames(page, 60);
    menuPicture = await page.screenshot({ path: path.join(output, 'web-main-menu.png') });
  });

  await t.test('the run\'s screenshot is a real picture, not a blank page nor the menu', async () => {
    const figures = await measurePicture(browser, runPicture, menuPicture);
    t.diagnostic(`run picture: ${JSON.stringify(figures)}`);
    assert.ok(figures.colours >= 64, `only ${figures.colours} colours: a blank picture`);
    assert.ok(figures.lumaDeviation >= 10, `brightness deviates by ${figures.lumaDeviation}: flat`);
    assert.ok(figures.difference >= 8, `differs from the menu by only ${figures.difference}`);
  });
});
