// Sharing in the browser: a page cannot hand a picture to other apps, so SHARE THE GAME copies
// the game's words to the clipboard and tells the player so, with the words to copy by hand.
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
import { drawnFrames } from './support/Frames.mjs';

const webRoot = process.env.DLD_WEB_ROOT ?? path.resolve('build-web/web');
const serverBinary = process.env.DUSK_SERVER ?? path.resolve('build/bin/dusk-server');
const output = process.env.DLD_WEB_TEST_OUTPUT ?? fs.mkdtempSync(path.join(os.tmpdir(), 'dld-web-'));

// Generous: SwiftShader draws on the processor of a machine that other tests load too.
const LOAD_MS = 180_000;
// The middle of SHARE THE GAME on the settings screen in the 540x960 page.
const SHARE_BUTTON = { x: 157, y: 402 };
const SHARED_WORDS = 'Dusk Lantern Dash\nBest runner game out there';

test('sharing copies the game\'s words to the clipboard', { timeout: LOAD_MS * 2 },
     async (t) => {
  assert.ok(fs.existsSync(path.join(webRoot, 'index.html')), `no browser build in ${webRoot}`);
  fs.mkdirSync(output, { recursive: true });
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dld-web-share-'));
  const server = await DuskServer.start({ binary: serverBinary, webRoot, folder });
  const browser = await openBrowser(path.join(folder, 'profile'));
  t.after(async () => {
    await browser.close();
    await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  });
  await browser.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = browser.pages()[0] ?? await browser.newPage();
  const consoleLines = new ConsoleLines(page);
  t.after(() => fs.writeFileSync(path.join(output, 'console.log'), consoleLines.lines.join('\n')));

  await page.goto(`${server.url}/?scene=SettingsScene`);
  await consoleLines.waitFor(/^scene: SettingsScene/, { timeoutMs: LOAD_MS, what: 'the settings' });
  await drawnFrames(page, 30);
  await page.mouse.click(SHARE_BUTTON.x, SHARE_BUTTON.y);
  await drawnFrames(page, 30);
  await page.screenshot({ path: path.join(output, 'web-shared.png') });

  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), SHARED_WORDS);
});
