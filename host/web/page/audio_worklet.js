// The sound card's output: plays the batches of 16-bit samples the page
// renders from the music player, asks for more before it runs dry, and tells
// the page how much it played and how loud (for the tests and the figures).
'use strict';

// Ask for more while less than this is queued (frames at the context's
// rate: about 64 ms at 48 kHz), this much more than that at a time (about
// 85 ms): one render on the page's main thread and one message each.
const kLowWaterFrames = 3072;
const kBatchFrames = 4096;
const kStatsEveryFrames = 12000;

class TessaronOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;      // into the first chunk
    this.queued = 0;      // frames in the chunks not yet played
    this.playing = false;
    this.asked = false;   // a request is on its way
    this.frames = 0;      // frames of music played
    this.peak = 0;
    this.firstSound = false;
    this.sinceStats = 0;
    this.port.onmessage = (event) => this.receive(event.data);
  }

  receive(message) {
    if (message.samples) {
      this.chunks.push(message.samples);
      this.queued += message.samples.length;
      this.asked = false;
    }
    if (message.playing !== undefined) {
      this.playing = message.playing;
      if (!this.playing) {
        // The music stops at once, as when the player is stopped on the PC.
        this.chunks = [];
        this.offset = 0;
        this.queued = 0;
      }
      this.asked = false;
    }
    if (message.reset) {
      this.frames = 0;
      this.peak = 0;
      this.firstSound = false;
    }
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let written = 0;
    let peak = this.peak;
    while (written < out.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const take = Math.min(out.length - written, chunk.length - this.offset);
      for (let i = 0; i < take; i++) {
        const value = chunk[this.offset + i] / 32768;
        out[written + i] = value;
        const size = value < 0 ? -value : value;
        if (size > peak) peak = size;
      }
      written += take;
      this.offset += take;
      if (this.offset === chunk.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    out.fill(0, written);
    this.queued -= written;
    this.frames += written;
    this.sinceStats += written;
    const newSound = !this.firstSound && peak > 0;
    if (newSound) this.firstSound = true;
    this.peak = peak;
    if (this.playing && !this.asked && this.queued < kLowWaterFrames) {
      this.asked = true;
      this.port.postMessage({ need: kLowWaterFrames + kBatchFrames - this.queued });
    }
    if (newSound || this.sinceStats >= kStatsEveryFrames) {
      this.sinceStats = 0;
      this.port.postMessage({ stats: { frames: this.frames, peak: this.peak, firstSound: this.firstSound } });
    }
    return true;
  }
}

registerProcessor('tessaron-output', TessaronOutput);
