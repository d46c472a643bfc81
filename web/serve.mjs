// Serves the browser build's folder over HTTP, sending each file's brotli- or gzip-compressed
// twin (made by `make web`) to browsers that accept it, so the game loads with under a third of
// the bytes.
// usage: node web/serve.mjs [BUILD_WEB_DIR] [PORT] [ADDRESS]  (defaults: build-web 8000 127.0.0.1)
import {createServer} from 'node:http';
import {existsSync, readFileSync, statSync} from 'node:fs';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
  '.md': 'text/plain; charset=utf-8', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves the files of root (and nothing outside it) on port of address (0: any free port).
// Resolves to {url, close}; close() also ends open connections, as a network gone away would.
export async function serveFolder(root, port = 0, address = '127.0.0.1') {
  root = resolve(root);
  const server = createServer((request, response) => {
    try {
      const path = normalize(join(root, decodeURIComponent(new URL(request.url, 'http://localhost').pathname)));
      if (!(path + sep).startsWith(root + sep) && path !== root) throw new Error('outside');
      let file = path;
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        // Every visit asks again (a changed build is seen at once); unchanged files cost no bytes.
        'Cache-Control': 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      // The smallest twin the browser takes: brotli, else gzip, else the file itself.
      const accepted = request.headers['accept-encoding'] || '';
      const twin = [['br', '.br'], ['gzip', '.gz']].find(([name, suffix]) =>
        new RegExp(`\\b${name}\\b`).test(accepted) && existsSync(file + suffix));
      let body;
      if (twin) {
        body = readFileSync(file + twin[1]);
        headers['Content-Encoding'] = twin[0];
      } else {
        body = readFileSync(file);
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(port, address, done));
  return {
    url: `http://${address}:${server.address().port}/`,
    close: () => {
      server.close();
      server.closeAllConnections();
    },
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root = 'build-web', port = '8000', address = '127.0.0.1'] = process.argv.slice(2);
  if (!existsSync(join(root, 'index.html'))) {
    console.error(`${root}/index.html not found: run \`make web\` first`);
    process.exit(2);
  }
  const server = await serveFolder(root, Number(port), address);
  console.log(`Pebbleskip is served at ${server.url} (Ctrl+C stops)`);
}
