// The JavaScript half of bench/compare-peers: times mdx-m3-viewer and
// war3-model on each file (read into memory first, then parsed repeatedly for
// about a quarter of a second), joins the result with tarkel-cli's times and
// prints the table. Each parser runs on each file in a process of its own, so
// one that loops or runs out of memory on a file counts as refusing it.
//
//   node compare_peers.js TARKEL_TIMES.tsv FILE...

'use strict';

const {spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const viewer = require('mdx-m3-viewer');
const war3 = require('war3-model');

const kTimePerFile = 250;  // milliseconds

function isMdx(file) { return file.toLowerCase().endsWith('.mdx'); }

// Microseconds per parse, or the error message when the parser refuses it.
function time(parse) {
  let runs = 0;
  const start = process.hrtime.bigint();
  try {
    do {
      parse();
      ++runs;
    } while (runs < 3 || Number(process.hrtime.bigint() - start) / 1e6 < kTimePerFile);
  } catch (error) {
    return {error: String(error.message || error).split('\n')[0]};
  }
  return {micros: Number(process.hrtime.bigint() - start) / 1e3 / runs};
}

function timeOne(parser, file) {
  const bytes = fs.readFileSync(file);
  const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  const text = bytes.toString('latin1');
  const mdx = isMdx(file);
  if (parser === 'viewer') {
    return time(() => new viewer.parsers.mdlx.Model().load(mdx ? new Uint8Array(buffer) : text));
  }
  return time(() => (mdx ? war3.parseMDX(buffer) : war3.parseMDL(text)));
}

function measure(parser, file) {
  const child = spawnSync(
      process.execPath, ['--max-old-space-size=2048', __filename, '--one', parser, file],
      {encoding: 'utf8', timeout: 60000});
  if (child.status !== 0 || !child.stdout) {
    return {error: child.signal ? `stopped (${child.signal})` : 'crashed'};
  }
  return JSON.parse(child.stdout);
}

function peers(file) { return {viewer: measure('viewer', file), war3: measure('war3', file)}; }

function readTarkel(tsv) {
  const times = new Map();
  for (const line of fs.readFileSync(tsv, 'utf8').split('\n')) {
    const [file, bytes, micros, outcome] = line.split('\t');
    if (!file) continue;
    times.set(
        file,
        outcome === 'ok' ? {micros: Number(micros), bytes: Number(bytes)} :
                           {error: outcome, bytes: Number(bytes)});
  }
  return times;
}

function cell(result, ours) {
  if (result.error) return 'refused'.padStart(22);
  const ratio = ours.error ? '' : ` (${(result.micros / ours.micros).toFixed(1)}x)`;
  return `${result.micros.toFixed(0).padStart(12)}${ratio.padStart(10)}`;
}

function geometricMean(values) {
  if (values.length === 0) return NaN;
  return Math.exp(values.reduce((sum, v) => sum + Math.log(v), 0) / values.length);
}

// Counts, ratios and byte totals of one group of files.
function newSummary() {
  return {
    files: 0,
    accepted: {tarkel: 0, viewer: 0, war3: 0},
    ratios: {viewer: [], war3: []},
    totals: {tarkel: 0, viewer: 0, war3: 0, bytes: 0},
  };
}

function add(summary, ours, theirs) {
  ++summary.files;
  if (!ours.error) ++summary.accepted.tarkel;
  for (const name of ['viewer', 'war3']) {
    if (theirs[name].error) continue;
    ++summary.accepted[name];
    if (!ours.error) summary.ratios[name].push(theirs[name].micros / ours.micros);
  }
  if (!ours.error && !theirs.viewer.error && !theirs.war3.error) {
    summary.totals.tarkel += ours.micros;
    summary.totals.viewer += theirs.viewer.micros;
    summary.totals.war3 += theirs.war3.micros;
    summary.totals.bytes += ours.bytes;
  }
}

function print(label, summary) {
  const {accepted, ratios, totals} = summary;
  const rate = (micros) => (totals.bytes / micros).toFixed(0);
  console.log(`${label}:`);
  console.log(
      `  files accepted: tarkel ${accepted.tarkel}, mdx-m3-viewer ${accepted.viewer}, ` +
      `war3-model ${accepted.war3} of ${summary.files}`);
  console.log(
      '  theirs/ours, geometric mean over the files both accept: ' +
      `mdx-m3-viewer ${geometricMean(ratios.viewer).toFixed(1)}x, ` +
      `war3-model ${geometricMean(ratios.war3).toFixed(1)}x`);
  console.log(
      `  the ${(totals.bytes / 1048576).toFixed(2)} MB all three accept: ` +
      `tarkel ${rate(totals.tarkel)} MB/s, ` +
      `mdx-m3-viewer ${rate(totals.viewer)} MB/s (${
          (totals.viewer / totals.tarkel).toFixed(1)}x), ` +
      `war3-model ${rate(totals.war3)} MB/s (${(totals.war3 / totals.tarkel).toFixed(1)}x)`);
}

function main() {
  const [tsv, ...files] = process.argv.slice(2);
  const tarkel = readTarkel(tsv);
  console.log(
      `${'file'.padEnd(44)} ${'KB'.padStart(7)} ${'tarkel us'.padStart(11)} ` +
      `${'mdx-m3-viewer us'.padStart(22)} ${'war3-model us'.padStart(22)}`);
  const summaries = {MDX: newSummary(), MDL: newSummary(), all: newSummary()};
  for (const file of files) {
    const ours = tarkel.get(file) || {error: 'not timed', bytes: 0};
    const theirs = peers(file);
    add(summaries[isMdx(file) ? 'MDX' : 'MDL'], ours, theirs);
    add(summaries.all, ours, theirs);
    const name = path.basename(file);
    const shown = name.length > 44 ? '...' + name.slice(name.length - 41) : name;
    const ourCell = ours.error ? 'refused' : ours.micros.toFixed(1);
    console.log(
        `${shown.padEnd(44)} ${(ours.bytes / 1024).toFixed(1).padStart(7)} ` +
        `${ourCell.padStart(11)} ${cell(theirs.viewer, ours)} ${cell(theirs.war3, ours)}`);
  }
  console.log('');
  for (const [label, summary] of Object.entries(summaries)) {
    if (summary.files > 0) print(label, summary);
  }
}

if (process.argv[2] === '--one') {
  process.stdout.write(JSON.stringify(timeOne(process.argv[3], process.argv[4])));
} else {
  main();
}
