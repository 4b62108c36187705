// The formula bundle's for-of rewrite: each case runs as written and as rewritten (in node, whose
// for-of is the reference), and both must give the same result; loops that are not for-of with a
// braced body, and text in strings, must come out unchanged.
import assert from 'assert/strict';
import {rewriteForOf} from '../../app/render/mathjax/for_of_loops.mjs';

function run(source) {
    return new Function(source)();
}

const same = {
    'array, with continue and break': `
        const out = [];
        for (const x of [1, 2, 3, 4, 5, 6]) { if (x === 2) continue; if (x === 5) break; out.push(x); }
        return out;`,
    'array grown and shrunk while walked': `
        const list = [1, 2, 3]; const out = [];
        for (const x of list) { out.push(x); if (x === 1) list.push(4); if (x === 3) list.length = 3; }
        return out;`,
    'array with holes': `
        const out = []; for (const x of [1, , 3]) { out.push(x); } return out;`,
    'destructured entries of a map, changed while walked': `
        const map = new Map([['a', 1], ['b', 2]]); const out = [];
        for (const [key, value] of map) { out.push(key + value); if (key === 'a') { map.delete('b'); map.set('c', 3); } }
        return out;`,
    'map keys, set and string (code points)': `
        const out = [];
        for (let key of new Map([[1, 'x'], [2, 'y']]).keys()) { out.push(key); }
        for (var item of new Set(['p', 'q', 'p'])) { out.push(item); }
        for (const c of 'a\u{1D400}b') { out.push(c); }
        return out;`,
    'generator, left early by return': `
        function* count() { let i = 0; while (true) yield i++; }
        const first = () => { for (const n of count()) { if (n === 3) return n; } };
        return first();`,
    'nested loops with a label and closures per element': `
        const out = []; const fns = [];
        outer: for (const row of [[1, 2], [3, 4], [5, 6]]) {
            for (const x of row) { if (x === 4) continue outer; if (x === 6) break outer; out.push(x); fns.push(() => x); }
        }
        return [out, fns.map((f) => f())];`,
    'iterable expression with calls and an object pattern': `
        const data = {rows: () => [{a: 1, b: [2]}, {a: 3, b: [4]}]}; const out = [];
        for (const {a, b: [c]} of data.rows().filter((r) => r.a > 0)) { out.push(a * 10 + c); }
        return out;`,
};

for (const [name, source] of Object.entries(same)) {
    const rewritten = rewriteForOf(source, {typed: false});
    assert.ok(rewritten.count > 0, `${name}: nothing rewritten`);
    assert.ok(!/\bfor \((const|let|var) [^;]* of /.test(rewritten.text), `${name}: a loop left`);
    assert.deepEqual(run(rewritten.text), run(source), name);
}

const untouched = [
    'for (let i = 0; i < 3; i++) { f(i); }',
    'for (const key in object) { f(key); }',
    'for (const x of list) f(x);',
    'const text = "for (const x of list) {"; const other = `for (const y of z) {`;',
];
for (const source of untouched) {
    const rewritten = rewriteForOf(source, {typed: false});
    assert.equal(rewritten.text, source);
    assert.equal(rewritten.count, 0);
}

// MathJax's sources are TypeScript: the loop's own variables are typed `any`.
const typed = rewriteForOf('for (const x of xs) { f(x); }');
assert.match(typed.text, /^for \(let \$source0: any = \(xs\), /);
console.log('formula bundle for-of: all cases pass');
