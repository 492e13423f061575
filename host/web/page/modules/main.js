// The page around the issue program (tessaron.js + tessaron.wasm): loading,
// the start screen, the monitor's picture on the canvas, keys and pointer,
// the sound card's output, full screen, the end of a run, the on-screen keys
// and the text layer for screen readers, one module each. The program calls
// in through Module.page (host/web/page_bridge.cpp); the page calls the
// program's exports (host/web/web_exports.cpp), which never suspend it.
import { options, status } from './status.js';
import { layout, presentRect, driverToClient, pictureImage } from './picture.js';
import { sleep, yieldOnce, awaitInput } from './waiting.js';
import { openAudio, audioFollow, bindMemory, outputGain } from './sound.js';
import { awaitStart, awaitRestart, failed } from './session.js';
import { updateTextLayer } from './text_layer.js';
import { startAddress, placeChanged, addressProblem } from './address.js';
import './fullscreen.js';
import './input.js';
import './touch.js';
import './focus.js';
import './corners.js';
import './controls.js';
import './offline.js';

// Opened from the disk, file_notice.js has said how to serve the page.
if (location.protocol !== 'file:') boot();

function boot() {
  window.Module = {
    page: {
      sleep,
      yieldOnce,
      awaitInput,
      awaitStart,
      awaitRestart,
      presentRect,
      audioFollow,
      introShown: (shown) => {
        status.intro.shown = shown;
        if (shown) {
          status.intro.runs++;
          status.intro.frames = 0;
          status.intro.shownAtMs = performance.now();
        } else {
          status.intro.lastMs = performance.now() - status.intro.shownAtMs;
        }
      },
      traceLine: (line) => { if (options.trace) status.trace.push(line); },
      bindMemory,
      startAddress,
      placeChanged,
      addressProblem,
    },
    // The directory: MUSIC.mod is fetched before the program starts.
    // Without it the program says what DOS said when the file was missing.
    preRun: [() => {
      Module.FS.mkdir('/issue');
      Module.addRunDependency('music');
      fetch('MUSIC.mod')
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .catch(() => null)
        .then((bytes) => {
          if (bytes) Module.FS.writeFile('/issue/MUSIC.mod', new Uint8Array(bytes));
          Module.removeRunDependency('music');
        });
    }],
    onRuntimeInitialized: () => layout(),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => failed(`The issue stopped with an error: ${what}`),
  };

  // What the tests and the benchmark read.
  window.tessaron = {
    status,
    runMs: () => (Module.calledRun ? Module._web_run_ms() : -1),
    waitCount: () => (Module.calledRun ? Module._web_wait_count() : 0),
    // The program's wasm memory, which grows and never shrinks.
    memoryBytes: () => (Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0),
    screenText: () => Module.UTF8ToString(Module._web_screen_text()),
    driverToClient,
    outputGain,
    pictureImage,
  };

  layout();
  openAudio().finally(() => {
    const script = document.createElement('script');
    script.src = 'tessaron.js';
    script.onerror = () => failed('The program (tessaron.js) could not be loaded.');
    document.body.appendChild(script);
  });
}
