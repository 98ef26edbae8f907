// The browser build served by a fresh dusk-server with a fresh database and opened in a fresh
// chromium profile, for the tests that play the page.
//
// Settings (CTest sets them): DUSK_SERVER, the server binary; DLD_WEB_ROOT, the browser build
// (scripts/web makes it); DLD_WEB_TEST_OUTPUT, where the screenshots and logs go.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { openBrowser } from './Chromium.mjs';
import { ConsoleLines } from './ConsoleLines.mjs';
import { DuskServer } from './DuskServer.mjs';

export const webRoot = process.env.DLD_WEB_ROOT ?? path.resolve('build-web/web');
export const serverBinary = process.env.DUSK_SERVER ?? path.resolve('build/bin/dusk-server');

// Generous: SwiftShader draws on the processor of a machine that other tests load too.
export const LOAD_MS = 180_000;

export function requireBrowserBuild() {
  if (!fs.existsSync(path.join(webRoot, 'index.html'))) {
    assert.fail(`no browser build in ${webRoot}: run scripts/web to build it (scripts/test does)`);
  }
}

// Starts the server and the browser for test `t` (`name` names its scratch folder); when `t`
// ends both stop, and the server's log and the page's console lines are kept in `output`.
export async function openServedGame(t, name) {
  requireBrowserBuild();
  const output = process.env.DLD_WEB_TEST_OUTPUT ?? fs.mkdtempSync(path.join(os.tmpdir(), 'dld-web-'));
  fs.mkdirSync(output, { recursive: true });
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `dld-web-${name}-`));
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
  return { server, browser, page, consoleLines, output };
}
