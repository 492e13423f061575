// Where the program waits, the page runs its events: timers, a turn without
// a timer's minimum delay, and waits that the next input ends early.

let inputWaiter = null;

export function wakeForInput() {
  if (inputWaiter) {
    const wake = inputWaiter;
    inputWaiter = null;
    wake();
  }
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// A turn for the page's events without a timer's minimum delay.
const yieldChannel = new MessageChannel();
const yieldQueue = [];
yieldChannel.port1.onmessage = () => { const resume = yieldQueue.shift(); if (resume) resume(); };
export function yieldOnce() {
  return new Promise((resolve) => { yieldQueue.push(resolve); yieldChannel.port2.postMessage(0); });
}

export function awaitInput(ms) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => { inputWaiter = null; resolve(); }, ms);
    inputWaiter = () => { clearTimeout(timer); resolve(); };
  });
}
