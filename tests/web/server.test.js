// scripts/serve-web.py, the server play.sh starts: the built page's files with the
// caching their names call for, compressed as the browser accepts, and nothing else.
'use strict';
const {test} = require('node:test');
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('./support.js');
const {assert} = web;

web.deadline(60);

const SERVE = path.join(__dirname, '..', '..', 'scripts', 'serve-web.py');
const WEB_DIR = process.env.SPRINT_WEB_DIR;

async function startServer() {
  const child = spawn('python3', [SERVE, '--port', '0', WEB_DIR], {env: {...process.env, SERVE_WEB_QUIET: '1'}});
  const url = await new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      const found = /(http:\/\/\S+?\/)\s/.exec(String(chunk));
      if (found) resolve(found[1]);
    });
    child.on('exit', (code) => reject(new Error(`serve-web.py exited ${code}`)));
  });
  return {url, stop: () => child.kill()};
}

function get(url, encoding) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers: encoding ? {'Accept-Encoding': encoding} : {}}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

function decoded({headers, body}) {
  if (headers['content-encoding'] === 'br') return zlib.brotliDecompressSync(body);
  if (headers['content-encoding'] === 'gzip') return zlib.gunzipSync(body);
  return body;
}

test('files carry the caching their names call for, compressed as accepted, and nothing else is served', async () => {
  const build = JSON.parse(fs.readFileSync(path.join(WEB_DIR, 'index.html'), 'utf8').split('/*build*/')[1]);
  const server = await startServer();
  try {
    const wasm = build.game.wasm.url;
    const served = [
      {path: wasm, encoding: 'gzip, deflate, br', sent: 'br', cache: /immutable/, type: 'application/wasm', file: wasm},
      {path: wasm, encoding: 'gzip', sent: 'gzip', cache: /immutable/, type: 'application/wasm', file: wasm},
      {path: wasm, encoding: '', sent: undefined, cache: /immutable/, type: 'application/wasm', file: wasm},
      {path: build.game.data.url, encoding: 'br', sent: 'br', cache: /immutable/, type: 'application/octet-stream', file: build.game.data.url},
      {path: '', encoding: 'br', sent: 'br', cache: /^no-cache$/, type: 'text/html; charset=utf-8', file: 'index.html'},
      {path: 'sw.js', encoding: 'gzip', sent: 'gzip', cache: /^no-cache$/, type: 'text/javascript; charset=utf-8', file: 'sw.js'},
      {path: 'icons/icon-192.png', encoding: 'br', sent: undefined, cache: /^no-cache$/, type: 'image/png', file: 'icons/icon-192.png'},
    ];
    for (const c of served) {
      const response = await get(server.url + c.path, c.encoding);
      const what = `${c.path || '/'} with "${c.encoding}"`;
      assert.equal(response.status, 200, what);
      assert.equal(response.headers['content-encoding'], c.sent, what);
      assert.match(response.headers['cache-control'], c.cache, what);
      assert.equal(response.headers['content-type'], c.type, what);
      assert.ok(decoded(response).equals(fs.readFileSync(path.join(WEB_DIR, c.file))), `${what}: not the file`);
    }
    const refused = ['icons/', 'icons', '../README.md', '%2e%2e/play.sh', '.git/config', 'no-such-file.js', wasm + '.br'];
    for (const name of refused) {
      const response = await get(server.url + name);
      assert.equal(response.status, 404, name);
      assert.doesNotMatch(String(response.body), /icon-192|Directory listing/, name);
    }
  } finally {
    server.stop();
  }
});
