// Makes the site's pages around the built programs:
//   node make-site.mjs WEB_DIR SITE_DIR NATIVE_BIN_DIR
// Each program's page comes from program.html; the index shows every
// program with its icon and a picture the native build snaps headless.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { programs } from './programs.mjs';

const [webDir, siteDir, nativeBin] = process.argv.slice(2);
const template = readFileSync(join(webDir, 'program.html'), 'utf8');

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function page(program) {
  const fields = {
    PROGRAM: program.name,
    TITLE: `${program.name}: ${program.title}`,
    KEYS: escape(program.keys),
    ARGS: JSON.stringify(program.args),
  };
  return template.replace(/@([A-Z]+)@/g, (all, field) => (field in fields ? fields[field] : all));
}

// The program's picture: what the native program shows at the end of its picture script.
function snapPicture(program) {
  const dir = mkdtempSync(join(tmpdir(), 'marbleon-site-'));
  try {
    writeFileSync(join(dir, 'script'), `${program.picture}snap ${join(dir, 'picture.png')}\n`);
    try {
      execFileSync(join(nativeBin, program.name), program.pictureArgs || program.args, {
        cwd: nativeBin,
        env: { ...process.env, MARBLEON_BACKEND: 'headless', MARBLEON_SCRIPT: join(dir, 'script'),
               XDG_CONFIG_HOME: join(dir, 'config') },
        stdio: 'ignore',
        timeout: 60000,
      });
    } catch (error) {
      if (error.status !== 3) throw error;  // 3: the script ran out, as it does here
    }
    copyFileSync(join(dir, 'picture.png'), join(siteDir, 'pictures', `${program.name}.png`));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function card(program) {
  return `  <a class="card" href="${program.name}.html">
    <header><img src="icons/${program.name}.svg" alt=""><h2>${program.name}</h2></header>
    <img class="picture" src="pictures/${program.name}.png" alt="${escape(program.name)} on screen">
    <p>${escape(program.summary)}</p>
  </a>`;
}

function index() {
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Marbleon: five programs in the browser</title>
<link rel="icon" href="icons/sylvanto.svg">
<link rel="stylesheet" href="site.css">
</head>
<body>
<main class="index">
<h1>Marbleon</h1>
<p>Five programs from one Marbleon disk, running in this page as they ran on a PC. Pick one; each opens full window.</p>
<div class="programs">
${programs.map(card).join('\n')}
</div>
</main>
</body>
</html>
`;
}

for (const program of programs) {
  writeFileSync(join(siteDir, `${program.name}.html`), page(program));
  copyFileSync(join(webDir, 'icons', `${program.name}.svg`), join(siteDir, 'icons', `${program.name}.svg`));
  snapPicture(program);
}
writeFileSync(join(siteDir, 'index.html'), index());
