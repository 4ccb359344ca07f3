// The game in a real browser, driven as a player would: taps where buttons are drawn, a finger
// held on the on-screen gas, the phone tilted. The harness of the page only asks questions and
// waits for frames (and sets the steering mode the player would pick in Settings).
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import {launch, open, harness, value, waitForScene, waitForValue, waitUntilDrawn, tap, shotsDir} from
  './browser.mjs';

let game;
before(async () => {
  mkdirSync(shotsDir, {recursive: true});
  game = await launch({width: 1280, height: 720});
});
after(async () => {
  if (game) await game.close();
});

// Saves a picture of the page and checks it shows something: a blank or single-colour
// canvas has a handful of colours, a drawn menu or race hundreds.
async function assertNotBlank(page, file) {
  // Written to the file as it is; the check below gets the same bytes.
  const png = Buffer.from(await page.screenshot({path: join(shotsDir, file)})).toString('base64');
  const colours = await page.evaluate(async (data) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${data}`;
    await picture.decode();
    const c = document.createElement('canvas');
    c.width = 128;
    c.height = 72;
    const g = c.getContext('2d');
    g.drawImage(picture, 0, 0, c.width, c.height);
    const rgba = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < rgba.length; i += 4) seen.add(((rgba[i] >> 4) << 8) | ((rgba[i + 1] >> 4) << 4) | (rgba[i + 2] >> 4));
    return seen.size;
  }, png);
  assert.ok(colours > 40, `${file} shows only ${colours} colours`);
}

// From the main menu to the first level of the timed coin run, by taps as a player goes.
async function startFirstLevelByTaps(page) {
  await tap(page, 'MainMenu.Play');
  await tap(page, 'MainMenu.SelectMode 1');
  await harness(page, 'seconds 0.5');
  await tap(page, 'VehicleSelection.Continue');
  await harness(page, 'seconds 0.5');
  await tap(page, 'LevelSelection.SelectLevel 0');
  await waitForScene(page, (scene) => scene !== 'home');
}

test('the page loads and the boot scene hands over to home', async () => {
  const {page, address} = game;
  await open(page, address);
  const size = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
  assert.deepEqual(size, [1280, 720, 1]);
  await waitForScene(page, 'home');
});

test('the consent is accepted by a tap', async () => {
  const {page} = game;
  assert.equal(await value(page, 'pref has PrivacyPolicy'), false);
  await assertNotBlank(page, 'web_consent.png');
  await tap(page, 'MainMenu.AcceptPolicy');
  assert.equal(await value(page, 'pref get PrivacyPolicy'), 1);
  await page.evaluate(() => Module.seabedStorage.idle());
});

test('a race is started with taps only and the held gas pedal moves the car', async () => {
  const {page} = game;
  await harness(page, 'seconds 1');
  // The daily prize comes up on the first visit.
  await tap(page, 'DailyRewardCalendar.Claim');
  await tap(page, 'DailyRewardCalendar.Close');
  await harness(page, 'seconds 0.5');
  await assertNotBlank(page, 'web_menu.png');
  await startFirstLevelByTaps(page);
  // The pedals come up when the lights turn green; 0 is the gas pedal.
  const gas = await waitUntilDrawn(page, 'KIV_UIButton buttonType 0');
  const speed = 'get VehicleControl.speed';
  const still = await value(page, speed);
  await page.touchscreen.touchStart(gas.x, gas.y);
  const moving = await waitForValue(page, speed, (v) => v > still + 5);
  await assertNotBlank(page, 'web_race.png');
  await page.touchscreen.touchEnd();
  assert.ok(moving > still + 5, `speed ${still} -> ${moving} with the gas held`);
});

test('a reload keeps the coins and the consent', async () => {
  const {page, address} = game;
  await harness(page, 'load home\nseconds 1');
  const coins = await value(page, 'pref get Coins');
  assert.ok(coins > 0, `coins ${coins}`);
  await page.evaluate(() => Module.seabedStorage.idle());
  await open(page, address);
  await waitForScene(page, 'home');
  assert.equal(await value(page, 'pref get Coins'), coins);
  assert.equal(await value(page, 'pref get PrivacyPolicy'), 1);
  // The consent is not asked again.
  const asked = await page.evaluate(() => Module.seabedHarness.run('where MainMenu.AcceptPolicy'));
  assert.notEqual(asked.status, 0, asked.out);
});

// The phone held in landscape (the page is emulated as a phone turned a quarter to the left, so
// the screen's right edge is the device's bottom) and turned as a steering wheel is turned:
// `degrees` > 0 lowers the screen's right edge, which raises the device's top (beta).
async function holdPhone(session, degrees) {
  await session.send('DeviceOrientation.setDeviceOrientationOverride',
                     {alpha: 0, beta: degrees, gamma: 0});
}

test('with tilt chosen in Settings, turning the phone steers the car', async () => {
  const {page} = game;
  const session = await page.createCDPSession();
  assert.equal(await page.evaluate(() => screen.orientation.angle), 90);
  await holdPhone(session, 0);
  await tap(page, 'MainMenu.OpenSettings');
  await tap(page, 'Settings.SetTiltControl');
  await tap(page, 'MainMenu.CloseSettings');
  await startFirstLevelByTaps(page);
  await waitUntilDrawn(page, 'KIV_UIButton buttonType 0');
  const steer = 'get GameManager.vehicleObj.KIV_CarController.steerInput';
  const level = await value(page, steer);
  await holdPhone(session, 30);
  const right = await waitForValue(page, steer, (v) => v > 0.3, 20);
  await holdPhone(session, -30);
  const left = await waitForValue(page, steer, (v) => v < -0.3, 20);
  await session.send('DeviceOrientation.clearDeviceOrientationOverride');
  assert.ok(Math.abs(level) < 0.1, `level: ${level}`);
  assert.ok(right > 0.3 && left < -0.3, `turned right: ${right}, left: ${left}`);
});
