// The sound card's output: the player renders on the main thread, in batches
// the output asks for; the output plays them at the audio context's own rate.
// The music, once started, plays on unchanged until it stops (which drops
// what is queued at once), so a batch may reach well ahead: one render and
// one message about ten times a second.
import { status } from './status.js';

// What the output gets at once when the music starts (about 70 ms).
const kStartFrames = 3072;
let audioContext = null;
let workletNode = null;
// Mute and volume: a gain after the output, so the music plays on (and the
// program hears nothing of it) while the reader hears it softer or not.
let gainNode = null;
let scriptNode = null;  // the script processor, where there is no worklet
let volume = 1;
let following = false;
let heap16 = null;  // the program's memory as 16-bit samples, once it runs

export function bindMemory(view16) {
  heap16 = view16;
}

function renderSamples(frames) {
  if (!heap16) return null;
  const pointer = Module._web_audio_render(frames);
  if (pointer === 0) return null;
  const heap = heap16();
  return heap.slice(pointer >> 1, (pointer >> 1) + frames);
}

function feedWorklet(frames) {
  if (!following) return;
  const samples = renderSamples(frames);
  if (samples) workletNode.port.postMessage({ samples }, [samples.buffer]);
}

export async function openAudio() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  try {
    audioContext = new Context({ latencyHint: 'interactive' });
  } catch (error) {
    audioContext = null;
    return;
  }
  status.audio.rate = audioContext.sampleRate;
  gainNode = audioContext.createGain();
  gainNode.gain.value = volume;
  gainNode.connect(audioContext.destination);
  if (audioContext.audioWorklet) {
    try {
      await audioContext.audioWorklet.addModule('audio_worklet.js');
      workletNode = new AudioWorkletNode(audioContext, 'tessaron-output',
                                         { numberOfInputs: 0, outputChannelCount: [1] });
      workletNode.port.onmessage = (event) => {
        const message = event.data;
        if (message.need) feedWorklet(message.need);
        if (message.stats) {
          status.audio.frames = message.stats.frames;
          status.audio.peak = message.stats.peak;
          if (message.stats.firstSound && status.audio.firstSoundMs === null) {
            status.audio.firstSoundMs = performance.now();
          }
        }
      };
      workletNode.connect(gainNode);
      status.audio.way = 'worklet';
      return;
    } catch (error) {
      workletNode = null;
    }
  }
  // Without a worklet: the older script processor, rendering right here.
  const processor = audioContext.createScriptProcessor(2048, 0, 1);
  scriptNode = processor;
  processor.onaudioprocess = (event) => {
    const out = event.outputBuffer.getChannelData(0);
    const samples = following ? renderSamples(out.length) : null;
    if (!samples) { out.fill(0); return; }
    let peak = status.audio.peak;
    for (let i = 0; i < out.length; i++) {
      out[i] = samples[i] / 32768;
      peak = Math.max(peak, Math.abs(out[i]));
    }
    if (status.audio.firstSoundMs === null && peak > 0) status.audio.firstSoundMs = performance.now();
    status.audio.frames += out.length;
    status.audio.peak = peak;
  };
  processor.connect(gainNode);
  status.audio.way = 'script-processor';
}

// The start gesture: the browser lets the context play from now on, and
// the output drops what an earlier run left. The audio rate, 0 without
// sound output.
export function startAudio() {
  if (!audioContext) return 0;
  audioContext.resume().catch(() => {});
  if (workletNode) workletNode.port.postMessage({ reset: true });
  return audioContext.sampleRate;
}

export function audioFollow(playing) {
  if (playing === following) return;
  following = playing;
  if (playing) {
    status.audio.followMs = performance.now();
    status.audio.firstSoundMs = null;
  }
  if (workletNode) {
    workletNode.port.postMessage({ playing });
    if (playing) feedWorklet(kStartFrames);
  }
}

// The reader's volume, 0 (muted) to 1.
export function setVolume(value) {
  volume = value;
  status.audio.gain = value;
  if (gainNode) gainNode.gain.value = value;
}

// What the output's gain is now (the tests read it).
export function outputGain() {
  return gainNode ? gainNode.gain.value : volume;
}

// The music as a media stream, for a film: the card's output as it is
// rendered, before the reader's volume. Null without sound output.
let filmDestination = null;
export function musicStream() {
  if (!audioContext || !audioContext.createMediaStreamDestination) return null;
  if (!filmDestination) {
    filmDestination = audioContext.createMediaStreamDestination();
    (workletNode || scriptNode).connect(filmDestination);
  }
  return filmDestination.stream;
}
