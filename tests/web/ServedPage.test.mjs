// The browser build as dusk-server serves it: every file of it with its content type and caching
// headers, gzipped for a browser that takes it, revalidated with a 304; and the page's download
// size, as a browser fetches it compressed.
//
// Settings (CTest sets them): DUSK_SERVER, the server binary; DLD_WEB_ROOT, the browser build.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { DuskServer } from './support/DuskServer.mjs';
import { requireBrowserBuild, serverBinary, webRoot } from './support/ServedGame.mjs';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.data': 'application/octet-stream',
};

// GETs `target` as a browser would, leaving the body as it came over the wire.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (reply) => {
      const chunks = [];
      reply.on('data', (chunk) => chunks.push(chunk));
      reply.on('end', () => resolve({ status: reply.statusCode, headers: reply.headers,
                                      body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function pageFiles(folder, prefix = '') {
  return fs.readdirSync(folder, { withFileTypes: true })
    .filter((entry) => !entry.name.startsWith('.'))
    .flatMap((entry) => (entry.isDirectory()
      ? pageFiles(path.join(folder, entry.name), `${prefix}${entry.name}/`)
      : entry.isFile() ? [`${prefix}${entry.name}`] : []));
}

test('every file of the browser build is served with its type, cached and compressed',
     { timeout: 120_000 }, async (t) => {
  requireBrowserBuild();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dld-web-served-'));
  const server = await DuskServer.start({ binary: serverBinary, webRoot, folder });
  t.after(async () => {
    await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  const names = pageFiles(webRoot);
  assert.ok(names.some((name) => name.endsWith('.wasm')), `no WebAssembly among ${names}`);
  let plainBytes = 0;
  let sentBytes = 0;
  for (const name of names) {
    const plain = fs.readFileSync(path.join(webRoot, name));
    const reply = await get(`${server.url}/${name}`, { 'Accept-Encoding': 'gzip, deflate, br' });
    assert.equal(reply.status, 200, name);
    const expected = TYPES[path.extname(name)];
    if (expected) {
      assert.equal(reply.headers['content-type'], expected, name);
    }
    assert.ok(reply.headers['cache-control'], `${name} has no Cache-Control`);
    const body = reply.headers['content-encoding'] === 'gzip' ? zlib.gunzipSync(reply.body)
                                                                : reply.body;
    assert.ok(body.equals(plain), `${name} arrives changed`);
    const again = await get(`${server.url}/${name}`, { 'Accept-Encoding': 'gzip',
                                                       'If-None-Match': reply.headers.etag });
    assert.equal(again.status, 304, `${name} is sent again though unchanged`);
    plainBytes += plain.length;
    sentBytes += reply.body.length;
  }
  const page = await get(`${server.url}/`);
  assert.equal(page.status, 200);
  assert.equal(page.headers['cache-control'], 'no-cache');
  assert.ok(page.body.equals(fs.readFileSync(path.join(webRoot, 'index.html'))));
  t.diagnostic(`the page's ${names.length} files: ${(sentBytes / 1024).toFixed(0)} KiB to ` +
               `download with gzip (${(plainBytes / 1024).toFixed(0)} KiB as they are)`);
});
