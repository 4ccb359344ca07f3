// Figures of the browser build in headless chromium at 1280 x 720 (software WebGL):
// the time from opening the page to the first frame of the menu, and the frame rate of an
// eight-car race (the lines of tests/windowed/perf/race_fps_8cars.script, as in the window).
//   node tests/web/perf/race_fps.mjs        (after scripts/web --build)
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {launch, harness, value, root} from '../browser.mjs';

const game = await launch({width: 1280, height: 720});
try {
  const {page, address} = game;
  const opened = Date.now();
  await page.goto(`${address}?harness`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.seabedReady === true, {timeout: 120000});
  // One frame at a time until the menu's scene has drawn its first frame.
  while ((await value(page, 'frames 1\nget scene')) !== 'home') {}
  console.log(`first menu frame: ${Date.now() - opened} ms after opening the page`);
  const script = readFileSync(join(root, 'tests/windowed/perf/race_fps_8cars.script'), 'utf8');
  const out = await harness(page, script.split('\n').filter((l) => !l.startsWith('#')).join('\n'));
  for (const line of out.split('\n')) if (line.startsWith('{') || line.includes('aiVehicles')) console.log(line);
} finally {
  await game.close();
}
