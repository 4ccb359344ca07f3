// Starts the web build in Debian's chromium for the browser tests: a static server on
// 127.0.0.1, a headless browser with software WebGL 2 and a fresh profile, and helpers that
// drive the game as a player would (taps where things are drawn) or through the page's harness.
import {createRequire} from 'node:module';
import {mkdtempSync, rmSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, dirname} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {serve} from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..', '..');
const require = createRequire(join(root, 'web', 'package.json'));
const puppeteer = (await import(pathToFileURL(require.resolve('puppeteer-core')))).default;

export const buildDir = process.env.SEABED_WEB_DIR || join(root, 'build', 'web');
export const shotsDir = process.env.SEABED_WEB_SHOTS || join(root, 'build', 'web-shots');

function chromium() {
  for (const path of [process.env.SEABED_CHROMIUM, '/usr/bin/chromium'])
    if (path && existsSync(path)) return path;
  throw new Error('no chromium: scripts/web-setup installs it');
}

// One browser with one page at `width` x `height` CSS pixels, touch enabled.
export async function launch({width = 1280, height = 720, scale = 1} = {}) {
  const server = await serve(buildDir);
  const profile = mkdtempSync(join(tmpdir(), 'seabed-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // Nothing but the local server: no update checks, sync or other background traffic.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--disable-default-apps', '--disable-extensions',
    '--no-default-browser-check', '--disable-features=MediaRouter,OptimizationHints',
    '--autoplay-policy=user-gesture-required',
    // A hidden test tab must keep its frames coming.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    `--window-size=${width},${height}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium(),
    headless: true,
    userDataDir: profile,
    args,
    defaultViewport: {width, height, deviceScaleFactor: scale, hasTouch: true, isLandscape: true},
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`pageerror: ${e.message}`));
  const address = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, page, server, address, messages,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Opens the game with the page's harness on and waits until its runtime is up.
export async function open(page, address, query = 'harness') {
  await page.goto(`${address}?${query}`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.seabedReady === true, {timeout: 120000});
}

// Runs harness lines in the page; fails the test on a script error.
export async function harness(page, text) {
  const reply = await page.evaluate((t) => Module.seabedHarness.run(t), text);
  if (reply.status !== 0) throw new Error(`harness: ${text}\n${reply.err}${reply.out}`);
  return reply.out;
}

// The value of one `get PATH` (or `pref get KEY`) answer.
export async function value(page, query) {
  const out = await harness(page, query);
  const line = out.split('\n').find((l) => / = /.test(l) && !l.startsWith('log:'));
  return JSON.parse(line.slice(line.indexOf(' = ') + 3));
}

// Waits for a scene by name (or one a test function accepts); returns its name.
export async function waitForScene(page, wanted, seconds = 60) {
  const fits = typeof wanted === 'function' ? wanted : (scene) => scene === wanted;
  for (let waited = 0; waited < seconds; waited += 0.25) {
    const scene = await value(page, 'get scene');
    if (fits(scene)) return scene;
    await harness(page, 'seconds 0.25');
  }
  throw new Error(`the scene ${wanted} did not come within ${seconds} s`);
}

// Where the game draws a button (`where` in the harness), in CSS pixels of the page.
export async function locate(page, what) {
  const [x, y] = await value(page, `where ${what}`);
  const ratio = await page.evaluate(() => canvas.width / canvas.clientWidth);
  return {x: x / ratio, y: y / ratio};
}

// Waits (in page frames) until `test` accepts the value of `query`; returns that value. Game
// time is what matters: a slow machine gets more wall-clock time, not a different answer.
export async function waitForValue(page, query, test, seconds = 60) {
  let last;
  for (let waited = 0; waited < seconds; waited += 0.25) {
    last = await value(page, query);
    if (test(last)) return last;
    await harness(page, 'seconds 0.25');
  }
  throw new Error(`${query} stayed at ${JSON.stringify(last)} for ${seconds} s`);
}

// Waits until `what` is drawn (the race's pedals appear only at the green light); where it is.
export async function waitUntilDrawn(page, what, seconds = 60) {
  for (let waited = 0; waited < seconds; waited += 0.25) {
    const reply = await page.evaluate((t) => Module.seabedHarness.run(t), `where ${what}`);
    if (reply.status === 0) return locate(page, what);
    await harness(page, 'seconds 0.25');
  }
  throw new Error(`${what} was not drawn within ${seconds} s`);
}

// A finger's tap where the button is drawn: down, a few frames, up, and a few frames for the
// game to react (a finger is never down and up within one frame).
export async function tap(page, what) {
  const at = await locate(page, what);
  await page.touchscreen.touchStart(at.x, at.y);
  await harness(page, 'frames 3');
  await page.touchscreen.touchEnd();
  await harness(page, 'frames 10');
}
