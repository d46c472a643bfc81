// Writes the brotli-compressed twin of a file of the web build (FILE.br), for servers that send
// it to browsers that take it (web/serve.mjs): a quarter fewer bytes than gzip for the game's code
// and pictures, so the title comes sooner on a slow link.
// usage: node web/brotli.mjs FILE
import {readFileSync, renameSync, writeFileSync} from 'node:fs';
import {brotliCompressSync, constants} from 'node:zlib';

const [file] = process.argv.slice(2);
if (!file) {
  console.error('usage: node web/brotli.mjs FILE');
  process.exit(2);
}
const bytes = readFileSync(file);
// The best compression and the largest window a browser's decoder must take (16 MB).
const packed = brotliCompressSync(bytes, {params: {
  [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
  [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
  [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
}});
writeFileSync(`${file}.br.new`, packed);
renameSync(`${file}.br.new`, `${file}.br`);
