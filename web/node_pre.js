// Run first inside the module: in Node its binary is read from beside this file, which the
// loader would otherwise fetch() by its path, and Node's fetch takes a path for no URL.
if (typeof process === 'object' && typeof process.versions === 'object' &&
    typeof process.versions.node === 'string' && !Module['wasmBinary']) {
  Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'planetvis.wasm'));
}
