// Writes one build of the page into PAGE_DIR: the game's .js/.wasm/.data under names that
// carry their content's hash (so a cache can keep them for good and two builds can never
// share a name), index.html and sw.js told that build's names and sizes, and beside each
// file a .br and .gz copy for the server to send compressed. Hashed files of earlier
// builds are removed, as a host would after a deploy.
// Usage: node stamp-page.js PAGE_DIR GAME_BASE TEMPLATE_DIR [--fast]
//   GAME_BASE    the linked game without extension (GAME_BASE.js, .wasm, .data)
//   TEMPLATE_DIR holds index.html and sw.js; an already stamped page is a template too
//   --fast       quicker, larger compression (tests that deploy builds of their own)
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const GAME_PARTS = ['js', 'wasm', 'data'];
const HASHED = /^sprint-hurdles\.[0-9a-f]{16}\.(js|wasm|data)(\.br|\.gz)?$/;
// Small files the worker keeps with the game; none carries a hash, so each is checked
// against the network on every start (the server sends them with no-cache).
const SHELL = ['index.html', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png'];

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 16);

function writeCompressed(file, fast) {
  const bytes = fs.readFileSync(file);
  const quality = fast ? 4 : zlib.constants.BROTLI_MAX_QUALITY;
  const br = zlib.brotliCompressSync(bytes, {
    params: {[zlib.constants.BROTLI_PARAM_QUALITY]: quality, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length},
  });
  fs.writeFileSync(file + '.br', br);
  fs.writeFileSync(file + '.gz', zlib.gzipSync(bytes, {level: fast ? 1 : 9}));
}

// Replaces the JSON between /*NAME*/ marks, keeping the marks so the result stamps again.
function stamp(text, name, value) {
  const mark = `/*${name}*/`;
  const start = text.indexOf(mark);
  const end = text.indexOf(mark, start + mark.length);
  if (start < 0 || end < 0) throw new Error(`no ${mark}...${mark} to stamp`);
  return text.slice(0, start + mark.length) + JSON.stringify(value) + text.slice(end);
}

// A template's text without what stamping writes in, so stamping it again is stable.
const unstamped = (text) => text.split('/*build*/').filter((_, i) => i % 2 === 0).join('');

function main() {
  const [pageDir, gameBase, templateDir] = process.argv.slice(2, 5);
  const fast = process.argv.includes('--fast');
  if (!templateDir) throw new Error('usage: stamp-page.js PAGE_DIR GAME_BASE TEMPLATE_DIR [--fast]');

  const game = {};
  for (const part of GAME_PARTS) {
    const bytes = fs.readFileSync(`${gameBase}.${part}`);
    game[part] = {url: `sprint-hurdles.${hashOf(bytes)}.${part}`, size: bytes.length};
    const target = path.join(pageDir, game[part].url);
    if (!fs.existsSync(target)) {
      fs.writeFileSync(target, bytes);
      writeCompressed(target, fast);
    }
  }
  const kept = new Set(GAME_PARTS.flatMap((part) => ['', '.br', '.gz'].map((ext) => game[part].url + ext)));
  for (const name of fs.readdirSync(pageDir)) {
    if (HASHED.test(name) && !kept.has(name)) fs.unlinkSync(path.join(pageDir, name));
  }

  // Any change to the page or its worker is a new build too.
  const templates = ['index.html', 'sw.js'].map((name) => fs.readFileSync(path.join(templateDir, name), 'utf8'));
  const version = hashOf([...GAME_PARTS.map((part) => game[part].url), ...templates.map(unstamped)].join(' '));
  const indexFile = path.join(pageDir, 'index.html');
  fs.writeFileSync(indexFile, stamp(templates[0], 'build',
                                    {version, game}));
  const files = SHELL.map((url) => ({url, size: fs.statSync(path.join(pageDir, url)).size}))
                  .concat(GAME_PARTS.map((part) => game[part]));
  const worker = stamp(templates[1], 'build', {version, files});
  fs.writeFileSync(path.join(pageDir, 'sw.js'), worker);
  for (const name of ['index.html', 'sw.js', 'manifest.webmanifest']) writeCompressed(path.join(pageDir, name), fast);
  console.log(`page build ${version}: ${GAME_PARTS.map((part) => game[part].url).join(', ')}`);
}

main();
