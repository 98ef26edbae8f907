// The page's console lines (the game writes its log there): kept in order, and waited for.

export class ConsoleLines {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (message) => this.add(message.text()));
    page.on('pageerror', (error) => this.add(`page error: ${error.message}`));
  }

  add(line) {
    this.lines.push(line);
    this.waiters = this.waiters.filter((waiter) => !waiter.check());
  }

  // Resolves with the first line from index `from` on that matches `pattern` (a RegExp); fails
  // after `timeoutMs` naming what was awaited and the last lines seen.
  waitFor(pattern, { timeoutMs, from = 0, what = String(pattern) }) {
    return new Promise((resolve, reject) => {
      const waiter = {
        check: () => {
          const index = this.lines.findIndex((line, i) => i >= from && pattern.test(line));
          if (index < 0) {
            return false;
          }
          clearTimeout(waiter.timer);
          resolve({ line: this.lines[index], index });
          return true;
        },
      };
      if (waiter.check()) {
        return;
      }
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((other) => other !== waiter);
        reject(new Error(`the page did not log ${what} within ${timeoutMs / 1000} s; ` +
                         `its last lines:\n${this.lines.slice(-40).join('\n')}`));
      }, timeoutMs);
      this.waiters.push(waiter);
    });
  }

  // Returns how many lines from index `from` on match `pattern`.
  count(pattern, from = 0) {
    return this.lines.slice(from).filter((line) => pattern.test(line)).length;
  }
}
