// A printout read back as paper shows it: the words of each page of a PDF with their boxes
// (poppler's pdftotext), and the colours of its first page (pdftoppm).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const kEntities = {'&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"', '&apos;': "'"};
const unescape = (s) => s.replace(/&(amp|lt|gt|quot|apos);/g, (e) => kEntities[e]);

// The pages of `pdf` (a Buffer), each {width, height, words: [{text, x0, y0, x1, y1}]} in points,
// and the first page drawn at `dpi` as {width, height, pixels: [[r, g, b], ...]}.
export function readPrintout(pdf, dpi = 30) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'minmax-print-'));
  try {
    const file = path.join(dir, 'printout.pdf');
    fs.writeFileSync(file, pdf);
    const xml = execFileSync('pdftotext', ['-bbox', file, '-'], {encoding: 'utf8'});
    const pages = [];
    for (const [, attributes, body] of xml.matchAll(/<page ([^>]*)>([\s\S]*?)<\/page>/g)) {
      const size = (name) => Number(new RegExp(`${name}="([\\d.]+)"`).exec(attributes)[1]);
      const words = [];
      for (const m of body.matchAll(
        /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g,
      ))
        words.push({x0: +m[1], y0: +m[2], x1: +m[3], y1: +m[4], text: unescape(m[5])});
      pages.push({width: size('width'), height: size('height'), words});
    }
    execFileSync('pdftoppm', ['-r', String(dpi), '-f', '1', '-l', '1', file, path.join(dir, 'p')]);
    const ppm = fs.readFileSync(
      path.join(
        dir,
        fs.readdirSync(dir).find((f) => f.endsWith('.ppm')),
      ),
    );
    return {pages, picture: readPpm(ppm)};
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

function readPpm(data) {
  // "P6 width height 255" and a single blank, then the pixels.
  const header = /^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(data.toString('latin1', 0, 64));
  const [width, height] = [Number(header[1]), Number(header[2])];
  const pixels = [];
  for (let i = header[0].length; i + 2 < data.length; i += 3)
    pixels.push([data[i], data[i + 1], data[i + 2]]);
  return {width, height, pixels};
}

// Words between `left` and `right`, as lines top to bottom: each line's words left to right,
// joined by one blank.
export function linesOf(words, left = -Infinity, right = Infinity) {
  const inside = words.filter((w) => w.x0 >= left && w.x1 <= right);
  inside.sort((a, b) => a.y0 - b.y0 || a.x0 - b.x0);
  const lines = [];
  for (const w of inside) {
    const last = lines[lines.length - 1];
    if (last && Math.abs(last.y0 - w.y0) < 2) last.words.push(w);
    else lines.push({y0: w.y0, words: [w]});
  }
  return lines.map((l) => l.words.map((w) => w.text).join(' '));
}

// Pairs of words whose boxes overlap by more than a hair.
export function overlaps(words) {
  const out = [];
  for (let i = 0; i < words.length; ++i)
    for (let j = i + 1; j < words.length; ++j) {
      const [a, b] = [words[i], words[j]];
      if (
        Math.min(a.x1, b.x1) - Math.max(a.x0, b.x0) > 0.5 &&
        Math.min(a.y1, b.y1) - Math.max(a.y0, b.y0) > 0.5
      )
        out.push(`"${a.text}" and "${b.text}"`);
    }
  return out;
}

export const isRed = ([r, g, b]) => r > 200 && g < 60 && b < 60;
