// A static server for the web edition's folder that counts what it sends,
// and can behave like a slow link: each response waits `delayMs` before its
// first byte, and all bytes together leave at no more than `bitsPerSecond`.
// The browser's own throttling does not reach a service worker's requests;
// a link shaped here does. Files go gzip-compressed to a browser that takes
// it (all but the icons), as from a web server set up for a site, and
// conditional requests (If-Modified-Since) are answered "304 Not Modified".
// What the offline test and bench/web_link_bench.js share.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain',
  '.mod': 'application/octet-stream',
};
const kChunk = 4096;
const kStored = new Set(['.png']);  // compressed already

// serve(directory, { bitsPerSecond, delayMs }) resolves to { url, log,
// sent(), close() }: log holds one entry per response ({ path, status,
// bytes }), bytes counting the status line and the headers too.
function serve(directory, { bitsPerSecond = 0, delayMs = 0 } = {}) {
  const log = [];
  // The shaped link: the responses under way take turns, a chunk each, as
  // connections share a link; all chunks together leave at the link's rate.
  const streams = [];
  let pumping = false;
  function pump() {
    if (pumping) return;
    const stream = streams.shift();
    if (!stream) return;
    const item = stream.shift();
    if (stream.length > 0) streams.push(stream);
    pumping = true;
    item.write();
    const waitMs = (item.bytes * 8 * 1000) / bitsPerSecond;
    setTimeout(() => { pumping = false; pump(); }, waitMs);
  }
  function sendAll(items) {
    if (bitsPerSecond <= 0) {
      for (const item of items) item.write();
      return;
    }
    streams.push(items);
    pump();
  }

  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let name = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (name === '' || name.endsWith('/')) name += 'index.html';
    const file = path.join(directory, name);
    const entry = { path: url.pathname, status: 0, bytes: 0 };
    log.push(entry);
    const finish = (status, headers, body) => {
      entry.status = status;
      const head = `HTTP/1.1 ${status} ${http.STATUS_CODES[status]}\r\n` +
        Object.entries(headers).map(([key, value]) => `${key}: ${value}\r\n`).join('') + '\r\n';
      entry.bytes = Buffer.byteLength(head) + body.length;
      const items = [{ bytes: Buffer.byteLength(head), write: () => response.writeHead(status, headers) }];
      for (let at = 0; at < body.length; at += kChunk) {
        const chunk = body.subarray(at, at + kChunk);
        items.push({ bytes: chunk.length, write: () => response.write(chunk) });
      }
      items.push({ bytes: 0, write: () => response.end() });
      setTimeout(() => sendAll(items), delayMs);
    };
    if (!file.startsWith(path.resolve(directory) + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      finish(404, { 'Content-Type': 'text/plain', 'Content-Length': 9 }, Buffer.from('not found'));
      return;
    }
    const stat = fs.statSync(file);
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    const since = request.headers['if-modified-since'];
    if (since && !Number.isNaN(Date.parse(since)) && Date.parse(since) >= modified.getTime()) {
      finish(304, { 'Last-Modified': modified.toUTCString() }, Buffer.alloc(0));
      return;
    }
    let body = fs.readFileSync(file);
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Last-Modified': modified.toUTCString(),
    };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') &&
        !kStored.has(path.extname(file))) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    if (request.method === 'HEAD') body = Buffer.alloc(0);
    finish(200, headers, body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        log,
        sent: () => log.reduce((sum, entry) => sum + entry.bytes, 0),
        close: () => { server.closeAllConnections(); server.close(); },
      });
    });
  });
}

module.exports = { serve };
