// A film of a headless run played in Debian's chromium: a <video> element
// loads it, and its length and size are the film's.
//
//   node tests/record/video_in_browser.js TESSARON
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const browser = require('../web/browser');

const tessaron = process.argv[2] && path.resolve(process.argv[2]);
if (!tessaron) {
  console.error('usage: video_in_browser.js TESSARON');
  process.exit(2);
}

const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaron-film-'));
let chromium;
let server;

before(async () => {
  // The menu, the welcome's first page, the menu again; with the music.
  fs.writeFileSync(path.join(directory, 'walk.txt'),
                   'at 3000 key Enter\nat 5000 key Esc\nat 7000 key Esc\n');
  const run = spawnSync(tessaron, ['--headless', '--soundblaster', '--script', 'walk.txt',
                                   '--record', 'film.webm', '--record-size', '640x480',
                                   '--wav', 'film.wav'], { cwd: directory, encoding: 'utf8' });
  // The credits end the issue.
  assert.equal(run.status, 0, run.stderr || String(run.error));
  fs.writeFileSync(path.join(directory, 'index.html'),
                   '<!doctype html><video src="film.webm" preload="auto" muted></video>\n');
  server = await browser.serve(directory);
  chromium = await browser.launch();
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.close();
  fs.rmSync(directory, { recursive: true, force: true });
});

test('chromium plays the film with its length and size', async () => {
  const page = chromium.context.pages()[0] || await chromium.context.newPage();
  await page.goto(server.url);
  const film = await page.evaluate(() => new Promise((resolve, reject) => {
    const video = document.querySelector('video');
    const done = () => resolve({ duration: video.duration, width: video.videoWidth,
                                 height: video.videoHeight, error: null });
    if (video.readyState >= 1) done();
    video.addEventListener('loadedmetadata', done);
    video.addEventListener('error', () => reject(new Error(`cannot play: ${video.error.code}`)));
  }));
  // The run's length: the WAV's samples at 22050 Hz, mono 16-bit.
  const runSeconds = (fs.statSync(path.join(directory, 'film.wav')).size - 44) / 2 / 22050;
  assert.equal(film.width, 640);
  assert.equal(film.height, 480);
  assert.ok(Math.abs(film.duration - runSeconds) <= 1 / 70,
            `duration ${film.duration} s, the run ${runSeconds} s`);
  // It plays: the clock moves and a picture is decoded.
  const played = await page.evaluate(async () => {
    const video = document.querySelector('video');
    await video.play();
    await new Promise((resolve) => setTimeout(resolve, 1500));
    video.pause();
    return { time: video.currentTime, frames: video.getVideoPlaybackQuality().totalVideoFrames };
  });
  assert.ok(played.time > 0.5, `played to ${played.time} s`);
  assert.ok(played.frames > 0);
});
