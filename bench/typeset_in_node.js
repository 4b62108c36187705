// The floor of the formula benchmark: the application's own typesetting bundle run by node.
// Loads the bundle named on the command line (the ES module typeset.mjs, or an older build's
// script), prints "ready", then answers each line of standard input (a JSON list of LaTeX) with
// a JSON list of the milliseconds each formula took.
'use strict';
const fs = require('fs');
const readline = require('readline');
const url = require('url');
const vm = require('vm');

async function load(file) {
    if (file.endsWith('.mjs')) {
        return (await import(url.pathToFileURL(file).href)).typeset;
    }
    vm.runInThisContext(fs.readFileSync(file, 'utf8'));
    return globalThis.StudyquillMathJax.typeset;
}

load(process.argv[2]).then((typeset) => {
    process.stdout.write('ready\n');
    readline.createInterface({input: process.stdin}).on('line', (line) => {
        const times = JSON.parse(line).map((tex) => {
            const start = process.hrtime.bigint();
            typeset(tex, 16, 600, '#000000');
            return Number(process.hrtime.bigint() - start) / 1e6;
        });
        process.stdout.write(JSON.stringify(times) + '\n');
    });
});
