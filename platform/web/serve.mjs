// A small static server for the site: node serve.mjs SITE_DIR [PORT]
// (127.0.0.1 only). Also used by the browser tests and the benchmarks.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
};

// Serves root (and, under /extra/, files of extraRoot when given) on port; resolves to the server.
export function serve(root, port, extraRoot) {
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let base = root;
    if (extraRoot && path.startsWith('/extra/')) {
      base = extraRoot;
      path = path.slice('/extra'.length);
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = join(base, normalize(path).replace(/^(\.\.[/\\])+/, ''));
    let info;
    try {
      info = statSync(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) {
      response.writeHead(404, { 'content-type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    response.writeHead(200, {
      'content-type': types[extname(file)] || 'application/octet-stream',
      'content-length': info.size,
      'cache-control': 'no-cache',
    });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = '8000'] = process.argv.slice(2);
  serve(root, Number(port)).then(() => console.log(`web: serving ${root} on http://127.0.0.1:${port}/`));
}
