// Fails when the page outgrows its budget: a school may send it as an attachment.
import fs from 'node:fs';
import zlib from 'node:zlib';

const kMostBytes = 400 * 1024;
const kMostGzipped = 150 * 1024;
const page = process.argv[2];
const bytes = fs.readFileSync(page);
const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
const kb = (n) => (n / 1024).toFixed(1) + ' KB';
console.log(
  `${page}: ${kb(bytes.length)} (budget ${kb(kMostBytes)}), gzipped ${kb(gzipped)} ` +
    `(budget ${kb(kMostGzipped)})`,
);
let failed = 0;
if (bytes.length > kMostBytes) {
  console.error('the page is larger than its budget');
  failed = 1;
}
if (gzipped > kMostGzipped) {
  console.error('the gzipped page is larger than its budget');
  failed = 1;
}
process.exit(failed);
