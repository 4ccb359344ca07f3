// The page around the game: what the browser needs from a phone game that SDL does not do.
// - the address chooses a few command-line options (?harness, ?autopilot, ?scene=NAME);
// - a loading bar while the game and its packed assets download;
// - the first tap asks for fullscreen and a landscape lock, starts the sound (browsers only
//   allow sound after a gesture) and asks for the tilt sensor where the browser wants that;
// - tilt: deviceorientation turned into gravity along the screen's axes, as an accelerometer
//   reports it on a phone, handed to the game;
// - a hidden tab silences the sound and saves; the game pauses itself (it sees focus loss).
'use strict';

var canvas = document.getElementById('canvas');
var loading = document.getElementById('loading');
var loadingText = document.getElementById('loading-text');
var loadingFill = document.getElementById('loading-fill');

function commandLine() {
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('harness')) args.push('--script', 'page');
  if (params.has('autopilot')) args.push('--autopilot');
  var scene = params.get('scene');
  if (scene && /^[A-Za-z0-9_]+$/.test(scene)) args.push('--scene', scene);
  return args;
}

var Module = {
  canvas: canvas,
  arguments: commandLine(),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  // Emscripten reports the download as "Downloading data... (done/total)".
  setStatus: function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) {
      loadingFill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
      loadingText.textContent = 'Loading…';
    } else if (text) {
      loadingText.textContent = text;
    }
  },
  // The game's first frame is drawn (and its harness, if asked for, listens).
  onFirstFrame: function () {
    loading.style.display = 'none';
    Module.seabedReady = true;
    canvas.focus();
  },
  onAbort: function (what) {
    loading.style.display = 'flex';
    loading.classList.add('failed');
    loadingText.textContent = 'The game stopped: ' + what;
  },
};
canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

// Sound. SDL keeps its audio context on Module.SDL2 once the game opened the sound device.
function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
var soundWanted = false;
function startSound() {
  soundWanted = true;
  var context = audioContext();
  if (context && context.state === 'suspended') context.resume();
}

// Tilt. Gravity in the device's frame from the orientation angles (x right, y up the screen,
// z out of it; lying flat face up reads 0, 0, -1), then turned with the screen.
var tiltListening = false;
function onOrientation(e) {
  if (e.beta === null || e.gamma === null || !Module._seabed_page_tilt) return;
  var rad = Math.PI / 180;
  var beta = e.beta * rad, gamma = e.gamma * rad;
  var gx = Math.sin(gamma) * Math.cos(beta);
  var gy = -Math.sin(beta);
  var gz = -Math.cos(gamma) * Math.cos(beta);
  var angle = ((screen.orientation && screen.orientation.angle) || window.orientation || 0) * rad;
  var sx = gx * Math.cos(angle) - gy * Math.sin(angle);
  var sy = gx * Math.sin(angle) + gy * Math.cos(angle);
  Module._seabed_page_tilt(sx, sy, gz);
}
function listenToTilt() {
  if (tiltListening) return;
  tiltListening = true;
  window.addEventListener('deviceorientation', onOrientation);
}
var tiltNeedsPermission = typeof DeviceOrientationEvent !== 'undefined' &&
                          typeof DeviceOrientationEvent.requestPermission === 'function';
if (!tiltNeedsPermission) listenToTilt();

// The first gesture: fullscreen in landscape, sound, and the tilt permission.
var firstGestureSeen = false;
function onGesture(e) {
  startSound();
  if (firstGestureSeen) return;
  firstGestureSeen = true;
  if (tiltNeedsPermission) {
    DeviceOrientationEvent.requestPermission().then(function (answer) {
      if (answer === 'granted') listenToTilt();
    }, function () {});
  }
  var root = document.documentElement;
  var pointer = e.pointerType || (e.type.indexOf('touch') === 0 ? 'touch' : '');
  if (pointer === 'touch' && !document.fullscreenElement && root.requestFullscreen) {
    root.requestFullscreen({navigationUI: 'hide'}).then(function () {
      if (screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock('landscape').catch(function () {});
      }
    }).catch(function () {});
  }
}
['pointerup', 'touchend', 'keydown'].forEach(function (type) {
  window.addEventListener(type, onGesture, {capture: true, passive: true});
});

// A hidden tab: silence, and make sure everything written is saved.
document.addEventListener('visibilitychange', function () {
  var context = audioContext();
  if (document.hidden) {
    if (context && context.state === 'running') context.suspend();
    if (Module.seabedStorage) Module.seabedStorage.sync();
  } else if (soundWanted && context && context.state === 'suspended') {
    context.resume();
  }
});
window.addEventListener('pagehide', function () {
  if (Module.seabedStorage) Module.seabedStorage.sync();
});
