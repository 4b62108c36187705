// The floor of the formula benchmark: the application's own typesetting bundle run by node.
// Loads the bundle named on the command line, prints "ready", then answers each line of
// standard input (a JSON list of LaTeX) with a JSON list of the milliseconds each formula took.
'use strict';
const fs = require('fs');
const readline = require('readline');
const vm = require('vm');

vm.runInThisContext(fs.readFileSync(process.argv[2], 'utf8'));
const typeset = globalThis.StudyquillMathJax.typeset;
process.stdout.write('ready\n');
readline.createInterface({input: process.stdin}).on('line', (line) => {
    const times = JSON.parse(line).map((tex) => {
        const start = process.hrtime.bigint();
        typeset(tex, 16, 600, '#000000');
        return Number(process.hrtime.bigint() - start) / 1e6;
    });
    process.stdout.write(JSON.stringify(times) + '\n');
});
