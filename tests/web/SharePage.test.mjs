// Sharing in the browser: a page cannot hand a picture to other apps, so SHARE THE GAME copies
// the game's words to the clipboard and tells the player so, with the words to copy by hand.
//
// Settings (CTest sets them): DUSK_SERVER, the server binary; DLD_WEB_ROOT, the browser build
// (scripts/web makes it); DLD_WEB_TEST_OUTPUT, where the screenshots and logs go.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';

import { drawnFrames } from './support/Frames.mjs';
import { LOAD_MS, openServedGame } from './support/ServedGame.mjs';

// The middle of SHARE THE GAME on the settings screen in the 540x960 page.
const SHARE_BUTTON = { x: 157, y: 402 };
const SHARED_WORDS = 'Dusk Lantern Dash\nBest runner game out there';

test('sharing copies the game\'s words to the clipboard', { timeout: LOAD_MS * 2 },
     async (t) => {
  const { server, browser, page, consoleLines, output } = await openServedGame(t, 'share');
  await browser.grantPermissions(['clipboard-read', 'clipboard-write']);

  await page.goto(`${server.url}/?scene=SettingsScene`);
  await consoleLines.waitFor(/^scene: SettingsScene/, { timeoutMs: LOAD_MS, what: 'the settings' });
  await drawnFrames(page, 30);
  await page.mouse.click(SHARE_BUTTON.x, SHARE_BUTTON.y);
  await drawnFrames(page, 30);
  await page.screenshot({ path: path.join(output, 'web-shared.png') });

  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), SHARED_WORDS);
});
