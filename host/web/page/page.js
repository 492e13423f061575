// The page around the issue program (tessaron.js + tessaron.wasm): loading,
// the start screen, the monitor's picture on the canvas, keys and pointer,
// the sound card's output, full screen, and the end of a run. The program
// calls in through Module.page (host/web/page_bridge.cpp); the page calls the
// program's exports (host/web/web_exports.cpp), which never suspend it.
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const $ = (id) => document.getElementById(id);
  const stage = $('stage');
  const canvas = $('screen');
  // Desynchronized: the canvas goes to the screen without waiting for the
  // page's next frame; without a GPU that costs the main thread a third as
  // much on the animated menu.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });

  // What the tests and the benchmark read (window.tessaron).
  const status = {
    state: 'loading',        // loading, start, running, ended, failed
    loadedMs: null,          // page load to the start screen
    startedAtMs: null,       // the gesture, on the page's clock
    trace: [],
    exitStatus: null,
    endMessage: '',
    runs: 0,
    framesDrawn: 0,
    audio: { way: 'none', rate: 0, frames: 0, peak: 0, followMs: null, firstSoundMs: null },
    fullscreen: false,
    intro: { shown: false, runs: 0, frames: 0, shownAtMs: null, lastMs: null },
  };

  function showLoadingMessage(text) {
    $('loading-text').textContent = text;
    $('loading').hidden = false;
    $('start').hidden = true;
  }

  if (location.protocol === 'file:') {
    status.state = 'failed';
    showLoadingMessage(
      'This page must come from a web server: browsers do not run WebAssembly ' +
      'programs from files opened directly.\n\n' +
      'In a terminal, in the folder of this page, run\n' +
      'python3 -m http.server --bind 127.0.0.1 8000\n' +
      'and open http://127.0.0.1:8000/ - or, from the source tree, run ' +
      'bash tools/run-web.sh and open the address it prints.');
    window.tessaron = status;
    return;
  }

  // --- options -------------------------------------------------------------

  function flag(name) {
    const value = params.get(name);
    if (value === null) return null;
    return !(value === '0' || value === 'false' || value === 'no');
  }
  const options = {
    soundBlaster: flag('soundblaster'),  // null: present when there is audio
    trace: flag('trace') === true,
  };

  // --- the picture ---------------------------------------------------------
  // The program sends the monitor's rows as they change into `source`, a
  // canvas of the monitor's own size (320 x 200 or 720 x 400). `enlarged`
  // holds the picture blown up by whole numbers in each direction, nearest
  // pixel, to at least the size it is shown at, and the visible canvas,
  // exactly as large as its place in the letterbox in device pixels, gets
  // that scaled down smoothly: sharp pixels of even size at 4:3. A change
  // redoes only its band of rows. The page does the fit itself rather than
  // leaving it to the browser: without a GPU, a canvas that the browser has
  // to scale costs more on every frame it shows.

  const source = document.createElement('canvas');
  const sourceContext = source.getContext('2d', { alpha: false });
  const enlarged = document.createElement('canvas');
  const enlargedContext = enlarged.getContext('2d', { alpha: false });
  source.width = 320;
  source.height = 200;
  let area = { x: 0, y: 0, width: 1, height: 1 };  // device pixels
  let scaleX = 1;
  let scaleY = 1;

  function drawRows(first, end) {
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(source, 0, first, source.width, end - first,
                              0, first * scaleY, enlarged.width, (end - first) * scaleY);
    // One row more on each side: the smooth fit of a band's edge samples
    // its neighbours.
    const from = Math.max(0, first - 1);
    const to = Math.min(source.height, end + 1);
    const top = Math.floor((from * canvas.height) / source.height);
    const bottom = Math.ceil((to * canvas.height) / source.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(enlarged, 0, (top * enlarged.height) / canvas.height, enlarged.width,
                      ((bottom - top) * enlarged.height) / canvas.height,
                      0, top, canvas.width, bottom - top);
    status.framesDrawn++;
  }

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(window.innerWidth * ratio));
    const height = Math.max(1, Math.round(window.innerHeight * ratio));
    if (Module.calledRun) {
      Module._web_layout(width, height);
      area = { x: Module._web_area(0), y: Module._web_area(1),
               width: Module._web_area(2), height: Module._web_area(3) };
    } else {
      const w = Math.min(width, Math.round(height * 4 / 3));
      const h = Math.round(w * 3 / 4);
      area = { x: (width - w) >> 1, y: (height - h) >> 1, width: w, height: h };
    }
    canvas.style.left = `${area.x / ratio}px`;
    canvas.style.top = `${area.y / ratio}px`;
    canvas.style.width = `${area.width / ratio}px`;
    canvas.style.height = `${area.height / ratio}px`;
    if (canvas.width !== area.width || canvas.height !== area.height) {
      canvas.width = area.width;
      canvas.height = area.height;
    }
    scaleX = Math.max(1, Math.ceil(area.width / source.width));
    scaleY = Math.max(1, Math.ceil(area.height / source.height));
    if (enlarged.width !== source.width * scaleX || enlarged.height !== source.height * scaleY) {
      enlarged.width = source.width * scaleX;
      enlarged.height = source.height * scaleY;
    }
    drawRows(0, source.height);
  }

  function presentRows(pixels, width, height, first, end) {
    if (source.width !== width || source.height !== height) {
      source.width = width;
      source.height = height;
      layout();
    }
    if (status.intro.shown) status.intro.frames++;
    sourceContext.putImageData(new ImageData(pixels, width, end - first), 0, first);
    drawRows(first, end);
  }

  window.addEventListener('resize', layout);
  // A change of devicePixelRatio (zoom, another monitor) without a resize.
  function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => { layout(); watchRatio(); }, { once: true });
  }
  watchRatio();

  // --- waiting -------------------------------------------------------------

  let inputWaiter = null;
  function wakeForInput() {
    if (inputWaiter) {
      const wake = inputWaiter;
      inputWaiter = null;
      wake();
    }
  }
  function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }
  // A turn for the page's events without a timer's minimum delay.
  const yieldChannel = new MessageChannel();
  const yieldQueue = [];
  yieldChannel.port1.onmessage = () => { const resume = yieldQueue.shift(); if (resume) resume(); };
  function yieldOnce() {
    return new Promise((resolve) => { yieldQueue.push(resolve); yieldChannel.port2.postMessage(0); });
  }
  function awaitInput(ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => { inputWaiter = null; resolve(); }, ms);
      inputWaiter = () => { clearTimeout(timer); resolve(); };
    });
  }

  // --- sound ---------------------------------------------------------------
  // The player renders on the main thread, in chunks the output asks for;
  // the output plays them at the audio context's own rate.

  const kChunkFrames = 1024;
  const kAheadChunks = 3;
  let audioContext = null;
  let workletNode = null;
  let following = false;
  let heap16 = null;  // the program's memory as 16-bit samples, once it runs

  function renderChunk(frames) {
    if (!heap16) return null;
    const pointer = Module._web_audio_render(frames);
    if (pointer === 0) return null;
    const heap = heap16();
    return heap.slice(pointer >> 1, (pointer >> 1) + frames);
  }

  function feedWorklet(chunks) {
    for (let i = 0; i < chunks && following; i++) {
      const samples = renderChunk(kChunkFrames);
      if (!samples) return;
      workletNode.port.postMessage({ samples }, [samples.buffer]);
    }
  }

  async function openAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audioContext = new Context({ latencyHint: 'interactive' });
    } catch (error) {
      audioContext = null;
      return;
    }
    status.audio.rate = audioContext.sampleRate;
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
        workletNode.connect(audioContext.destination);
        status.audio.way = 'worklet';
        return;
      } catch (error) {
        workletNode = null;
      }
    }
    // Without a worklet: the older script processor, rendering right here.
    const processor = audioContext.createScriptProcessor(2048, 0, 1);
    processor.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      const samples = following ? renderChunk(out.length) : null;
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
    processor.connect(audioContext.destination);
    status.audio.way = 'script-processor';
  }

  function audioFollow(playing) {
    if (playing === following) return;
    following = playing;
    if (playing) {
      status.audio.followMs = performance.now();
      status.audio.firstSoundMs = null;
    }
    if (workletNode) {
      workletNode.port.postMessage({ playing });
      if (playing) feedWorklet(kAheadChunks);
    }
  }

  // --- keys and pointer ----------------------------------------------------

  let running = false;

  function modifierBits(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
      (event.getModifierState && event.getModifierState('CapsLock') ? 8 : 0) |
      (event.getModifierState && event.getModifierState('NumLock') ? 16 : 0);
  }

  function isFullscreenToggle(event) {
    return event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter');
  }

  function onKey(event) {
    if (status.state === 'start' && event.type === 'keydown') {
      // Modifier keys alone do not start the issue (Alt+Tab away, say).
      if (!['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'OS'].includes(event.key)) {
        event.preventDefault();
        start();
      }
      return;
    }
    if (status.state === 'ended' && event.type === 'keydown' && event.code === 'Enter' &&
        !event.altKey) {
      event.preventDefault();
      restart();
      return;
    }
    if (isFullscreenToggle(event)) {
      event.preventDefault();
      if (event.type === 'keydown' && !event.repeat) toggleFullscreen();
      return;
    }
    if (!running) return;
    const down = event.type === 'keydown' ? 1 : 0;
    const known = Module.ccall('web_key', 'number', ['string', 'number', 'number', 'number'],
                               [event.code, modifierBits(event), down, event.repeat ? 1 : 0]);
    // The PC's keys are the issue's; the browser's own shortcuts with Ctrl
    // or the system key stay the browser's.
    if (known && !event.ctrlKey && !event.metaKey) event.preventDefault();
    wakeForInput();
  }
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);

  function onPointer(event) {
    if (!running) return;
    if (event.type === 'pointerdown') stage.setPointerCapture(event.pointerId);
    const ratio = window.devicePixelRatio || 1;
    // PointerEvent.buttons: 1 left, 2 right, 4 middle: the driver's bits.
    Module._web_pointer(event.clientX * ratio, event.clientY * ratio, event.buttons & 7);
    event.preventDefault();
    wakeForInput();
  }
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    stage.addEventListener(type, onPointer);
  }
  stage.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- full screen ---------------------------------------------------------
  // In full screen the keyboard lock (where the browser has it) keeps Esc
  // for the issue: holding Esc down leaves full screen instead.

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
  }
  document.addEventListener('fullscreenchange', () => {
    status.fullscreen = Boolean(document.fullscreenElement);
    if (navigator.keyboard && navigator.keyboard.lock) {
      if (status.fullscreen) {
        navigator.keyboard.lock(['Escape']).catch(() => {});
      } else {
        navigator.keyboard.unlock();
      }
    }
    layout();
  });
  $('fullscreen-button').addEventListener('click', (event) => {
    event.currentTarget.blur();
    toggleFullscreen();
  });

  // --- start and end -------------------------------------------------------

  let startWaiter = null;
  let restartWaiter = null;

  function start() {
    if (!startWaiter) return;
    const resolve = startWaiter;
    startWaiter = null;
    if (audioContext) audioContext.resume().catch(() => {});
    $('start').hidden = true;
    $('end').hidden = true;
    stage.classList.add('running');
    status.state = 'running';
    status.startedAtMs = performance.now();
    status.trace = [];
    status.exitStatus = null;
    status.endMessage = '';
    status.audio.frames = 0;
    status.audio.peak = 0;
    status.runs++;
    running = true;
    const rate = audioContext ? audioContext.sampleRate : 0;
    const soundBlaster = options.soundBlaster === null ? rate > 0 : options.soundBlaster;
    if (workletNode) workletNode.port.postMessage({ reset: true });
    resolve(rate * 4 + (options.trace ? 2 : 0) + (soundBlaster ? 1 : 0));
  }

  function restart() {
    if (!restartWaiter) return;
    const resolve = restartWaiter;
    restartWaiter = null;
    resolve();
  }

  function awaitStart() {
    return new Promise((resolve) => {
      startWaiter = resolve;
      if (status.runs > 0) { start(); return; }  // "start again" was the gesture
      $('loading').hidden = true;
      $('start').hidden = false;
      status.state = 'start';
      if (status.loadedMs === null) status.loadedMs = performance.now();
      $('start-button').focus();
    });
  }

  function awaitRestart(exitStatus, message) {
    running = false;
    stage.classList.remove('running');
    status.state = 'ended';
    status.exitStatus = exitStatus;
    status.endMessage = message;
    $('end-text').textContent = message
      ? `The issue was stopped: ${message}.`
      : `The issue has ended (exit code ${exitStatus}).`;
    $('end').hidden = false;
    return new Promise((resolve) => { restartWaiter = resolve; });
  }

  $('start-button').addEventListener('click', start);
  $('start').addEventListener('pointerdown', (event) => {
    // Anywhere but on a link (the licence notes) or the button itself.
    if (!event.target.closest('a, button')) start();
  });
  $('again-button').addEventListener('click', restart);

  // --- the program ---------------------------------------------------------

  window.Module = {
    page: {
      sleep,
      yieldOnce,
      awaitInput,
      awaitStart,
      awaitRestart,
      presentRows,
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
      bindMemory: (view16) => { heap16 = view16; },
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
    onAbort: (what) => {
      status.state = 'failed';
      showLoadingMessage(`The issue stopped with an error: ${what}`);
    },
  };

  window.tessaron = {
    status,
    runMs: () => (Module.calledRun ? Module._web_run_ms() : -1),
    waitCount: () => (Module.calledRun ? Module._web_wait_count() : 0),
    screenText: () => Module.UTF8ToString(Module._web_screen_text()),
    // Where a point of the mouse driver's range is on the page, in CSS
    // pixels (the centre of the device pixel the driver maps it from).
    driverToClient: (x, y) => {
      const ratio = window.devicePixelRatio || 1;
      return {
        x: (area.x + (x + 0.5) * area.width / 640) / ratio,
        y: (area.y + (y + 0.5) * area.height / 200) / ratio,
      };
    },
  };

  layout();
  openAudio().finally(() => {
    const script = document.createElement('script');
    script.src = 'tessaron.js';
    script.onerror = () => {
      status.state = 'failed';
      showLoadingMessage('The program (tessaron.js) could not be loaded.');
    };
    document.body.appendChild(script);
  });
})();
