// Debian's chromium, headless, driven through playwright-core (which never downloads a browser
// here: its executable is the one on this machine).
import fs from 'node:fs';
import path from 'node:path';

// Loaded when first needed, so that a missing install says what to do.
async function playwright() {
  try {
    return await import('playwright-core');
  } catch (failure) {
    throw new Error(`playwright-core is not installed: run "npm ci" in tests/web (scripts/test ` +
                    `does): ${failure.message}`);
  }
}

// WebGL 2 through SwiftShader on machines without a GPU; nothing reaches out to the internet.
const FLAGS = [
  '--headless',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// The browser to drive: $DLD_CHROMIUM, else chromium (or chromium-browser) on the PATH.
export function findChromium() {
  if (process.env.DLD_CHROMIUM) {
    return process.env.DLD_CHROMIUM;
  }
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch { /* not here */ }
    }
  }
  throw new Error('no chromium found: install it (scripts/setup does) or set DLD_CHROMIUM');
}

// Opens a browser with a fresh profile in `profileFolder`; its storage survives page reloads, as a
// player's browser keeps it.
export async function openBrowser(profileFolder, viewport = { width: 540, height: 960 }) {
  fs.mkdirSync(profileFolder, { recursive: true });
  const { chromium } = await playwright();
  return chromium.launchPersistentContext(profileFolder, {
    executablePath: findChromium(),
    headless: true,
    args: FLAGS,
    viewport,
  });
}
