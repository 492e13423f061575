// Opened straight from the disk (file://), browsers load no modules and run
// no WebAssembly: this one classic script says how to serve the page.
'use strict';

if (location.protocol === 'file:') {
  document.getElementById('loading-text').textContent =
    'This page must come from a web server: browsers do not run WebAssembly ' +
    'programs from files opened directly.\n\n' +
    'In a terminal, in the folder of this page, run\n' +
    'python3 -m http.server --bind 127.0.0.1 8000\n' +
    'and open http://127.0.0.1:8000/ - or, from the source tree, run ' +
    'bash tools/run-web.sh and open the address it prints.';
  window.tessaron = { state: 'failed' };
}
