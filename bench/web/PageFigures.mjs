// Opens the browser game in headless chromium (SwiftShader's WebGL) against a real dusk-server
// and prints the time from opening the page to its first drawn frame (median of 5 fresh
// profiles, at real time) and the frame rate of an autopilot run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { openBrowser } from '../../tests/web/support/Chromium.mjs';
import { ConsoleLines } from '../../tests/web/support/ConsoleLines.mjs';
import { DuskServer } from '../../tests/web/support/DuskServer.mjs';

const OPENINGS = 5;
const RUN_SECONDS = 30;
const MEASURED_SECONDS = 20;
const WAIT_MS = 180_000;
// The game's line for its first frame; its clock starts when the page opened.
const FIRST_FRAME = /First frame shown (\d+) ms after the page opened/;

const { values } = parseArgs({ options: { server: { type: 'string' }, 'web-root': { type: 'string' } } });
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dld-web-bench-'));
const server = await DuskServer.start({ binary: values.server, webRoot: values['web-root'], folder });

// Frames the page draws in `seconds`, counted by the page's own animation frames (the game
// draws one frame on each).
function countFrames(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const next = (now) => {
      if (now - start >= ms) return resolve(frames / ((now - start) / 1000));
      ++frames;
      requestAnimationFrame(next);
    };
    requestAnimationFrame(next);
  }), seconds * 1000);
}

async function open(profile, address) {
  const browser = await openBrowser(path.join(folder, profile));
  const page = browser.pages()[0] ?? await browser.newPage();
  const lines = new ConsoleLines(page);
  await page.goto(address);
  return { browser, page, lines };
}

try {
  const firstFrames = [];
  for (let i = 0; i < OPENINGS; ++i) {
    const { browser, lines } = await open(`first-frame-${i}`, `${server.url}/`);
    const { line } = await lines.waitFor(FIRST_FRAME, { timeoutMs: WAIT_MS, what: 'its first frame' });
    firstFrames.push(Number(FIRST_FRAME.exec(line)[1]));
    await browser.close();
  }
  const sorted = [...firstFrames].sort((a, b) => a - b);
  console.log(`first frame after opening the page: median ${sorted[Math.floor(OPENINGS / 2)]} ms ` +
              `of ${OPENINGS} (${firstFrames.join(', ')} ms; target under 2000 ms)`);

  const { browser, page, lines } = await open('run', `${server.url}/?autoplay&seconds=${RUN_SECONDS}&seed=7`);
  await lines.waitFor(/^scene: Game[pP]layScene/, { timeoutMs: WAIT_MS, what: 'the run' });
  const rate = await countFrames(page, MEASURED_SECONDS);
  console.log(`frame rate of the autopilot run: ${rate.toFixed(1)} frames per second over ` +
              `${MEASURED_SECONDS} s (SwiftShader draws on the processor)`);
  await browser.close();
} finally {
  await server.stop();
  fs.rmSync(folder, { recursive: true, force: true });
}
