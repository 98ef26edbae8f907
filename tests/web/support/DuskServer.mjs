// The real dusk-server, started for one test on a free port of 127.0.0.1 with a fresh SQLite
// database, serving the browser build beside its web API.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';

const START_DEADLINE_MS = 60_000;
const STOP_DEADLINE_MS = 20_000;

export class DuskServer {
  // Starts `binary` with `webRoot` and its data in `folder`; resolves once it prints its address.
  static async start({ binary, webRoot, folder }) {
    const dataDir = path.join(folder, 'server');
    fs.mkdirSync(dataDir, { recursive: true });
    const logFile = path.join(folder, 'dusk-server.log');
    const log = fs.openSync(logFile, 'a');
    const child = spawn(binary, ['--listen', '127.0.0.1', '--port', '0', '--data-dir', dataDir,
                                 '--web-root', webRoot], { stdio: ['ignore', 'pipe', log] });
    fs.closeSync(log);
    const server = new DuskServer(child, path.join(dataDir, 'dusk-server.sqlite3'), logFile);
    server.url = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(server.failure('did not say where it listens')),
                               START_DEADLINE_MS);
      const lines = readline.createInterface({ input: child.stdout });
      lines.once('line', (line) => {
        clearTimeout(timer);
        const match = /^dusk-server listening on (http:\/\/\S+)$/.exec(line);
        match ? resolve(match[1]) : reject(server.failure(`printed "${line}"`));
      });
      child.once('exit', (code) => {
        clearTimeout(timer);
        reject(server.failure(`ended with ${code} before it listened`));
      });
    });
    return server;
  }

  constructor(child, dbFile, logFile) {
    this.child = child;
    this.dbFile = dbFile;
    this.logFile = logFile;
    this.exited = new Promise((resolve) => child.once('exit', resolve));
  }

  failure(what) {
    let log = '';
    try { log = fs.readFileSync(this.logFile, 'utf8'); } catch { /* no log yet */ }
    return new Error(`dusk-server ${what}; its log:\n${log}`);
  }

  // Runs one SQL query on the server's database file (read-only, beside the running server) and
  // returns its rows as arrays of text.
  query(sql) {
    const out = execFileSync('sqlite3', ['-readonly', '-separator', '\t', this.dbFile, sql],
                             { encoding: 'utf8' });
    return out.split('\n').filter((line) => line !== '').map((line) => line.split('\t'));
  }

  // The players the server holds, as { id, name, highScore }.
  players() {
    return this.query('SELECT player_id, username, high_score FROM players ORDER BY player_id')
      .map(([id, name, highScore]) => ({ id, name, highScore: Number(highScore) }));
  }

  // Stops the server as Ctrl-C would and waits for it to finish its replies.
  async stop() {
    if (this.child.exitCode !== null || this.child.signalCode !== null) {
      return;
    }
    this.child.kill('SIGTERM');
    const timer = setTimeout(() => this.child.kill('SIGKILL'), STOP_DEADLINE_MS);
    await this.exited;
    clearTimeout(timer);
  }
}
