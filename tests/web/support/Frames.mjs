// Lets the page draw a few more frames, so a screenshot or a click meets the scene a log line
// announced.
export async function drawnFrames(page, frames) {
  await page.evaluate((count) => new Promise((resolve) => {
    const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
    next(count);
  }), frames);
}
