// Bundles the formula typesetter, entry.js, into one ES module for QJSEngine:
//   node bundle.mjs NODE_MODULES OUTFILE
// MathJax is built from the TypeScript sources its package ships rather than from its ES5 output:
// that output runs classes, loops, spreads and super calls through helper functions (`__values`,
// `__read`, `__spreadArray`, `_super.apply(this, arguments)`), each a call and a few objects
// more in QJSEngine, where ES2016 classes and loops run natively. Three changes on top:
//  - MathJax's Attributes is replaced by attributes.js (no members added to prototypes);
//  - for-of loops over arrays become index loops (for_of_loops.mjs);
//  - the two places where QJSEngine 6.4 compiles MathJax wrongly are written around (below).
import fs from 'fs';
import path from 'path';
import {createRequire} from 'module';
import {fileURLToPath} from 'url';
import {rewriteForOf} from './for_of_loops.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [nodeModules, outfile] = process.argv.slice(2);
if (!nodeModules || !outfile) {
    console.error('usage: node bundle.mjs NODE_MODULES OUTFILE');
    process.exit(2);
}
const esbuild = createRequire(path.join(nodeModules, 'noop.js'))('esbuild');
const mathjaxSources = path.join(nodeModules, 'mathjax-full', 'ts');

// Source text replaced in MathJax's files: [file under ts/, [[text, replacement], ...]].
const PATCHES = new Map([
    // QJSEngine 6.4 loses `this` in an arrow function inside the constructor of a derived class
    // ("this is not defined"): an ordinary function given `this` instead.
    ['output/common/Wrapper.ts', [[
        `this.childNodes = node.childNodes.map((child: MmlNode) => {
      const wrapped = this.wrap(child);
      if (wrapped.bbox.pwidth && (node.notParent || node.isKind('math'))) {
        this.bbox.pwidth = BBox.fullWidth;
      }
      return wrapped;
    });`,
        `this.childNodes = node.childNodes.map(function (this: any, child: MmlNode) {
      const wrapped = this.wrap(child);
      if (wrapped.bbox.pwidth && (node.notParent || node.isKind('math'))) {
        this.bbox.pwidth = BBox.fullWidth;
      }
      return wrapped;
    }, this);`,
    ]]],
    // ...and calls `super.method` from an arrow function with the wrong arguments.
    ['core/MmlTree/MmlNode.ts', [[
        'child.childNodes.forEach((node) => super.appendChild(node));',
        'for (const node of child.childNodes) { super.appendChild(node); }',
    ]]],
    // A spread argument goes through an iterator and a result object per element in QJSEngine;
    // apply() and Reflect.construct() take the array as it is. These calls make every node,
    // wrapper and parser item.
    ['core/Tree/Factory.ts', [[
        'return (this.node[kind] || this.node[this.defaultKind])(...args);',
        'return (this.node[kind] || this.node[this.defaultKind]).apply(undefined, args);',
    ], [
        'return new KIND(THIS, ...args);',
        'args.unshift(THIS);\n      return Reflect.construct(KIND, args);',
    ]]],
    ['input/tex/NodeFactory.ts', [[
        'const node = func(this, rest[0], ...rest.slice(1));',
        'const node = func.apply(undefined, [this, rest[0]].concat(rest.slice(1)));',
    ]]],
    ['input/tex/StackItem.ts', [[
        'this._nodes.push(...nodes);',
        'Array.prototype.push.apply(this._nodes, nodes);',
    ]]],
]);

let loops = 0;

const mathjaxFromTypeScript = {
    name: 'mathjax-from-typescript',
    setup(build) {
        // entry.js names MathJax's modules by their ES5 paths, as the package documents them.
        build.onResolve({filter: /^mathjax-full\/js\/.*\.js$/}, (args) => ({
            path: path.join(mathjaxSources,
                            args.path.slice('mathjax-full/js/'.length).replace(/\.js$/, '.ts')),
        }));
        build.onResolve({filter: /\/Attributes\.js$/}, (args) =>
            args.importer.startsWith(mathjaxSources + path.sep)
                ? {path: path.join(here, 'attributes.js')}
                : undefined);
        build.onLoad({filter: /\.ts$/}, (args) => {
            const file = path.relative(mathjaxSources, args.path).split(path.sep).join('/');
            let text = fs.readFileSync(args.path, 'utf8');
            for (const [from, to] of PATCHES.get(file) || []) {
                if (!text.includes(from)) {
                    throw new Error(`${file}: the text to patch is gone: ${from}`);
                }
                text = text.replace(from, to);
            }
            const rewritten = rewriteForOf(text);
            loops += rewritten.count;
            return {contents: rewritten.text, loader: 'ts'};
        });
    },
};

await esbuild.build({
    entryPoints: [path.join(here, 'entry.js')],
    bundle: true,
    format: 'esm',
    // QJSEngine 6.4 runs ES2016.
    target: 'es2016',
    minify: true,
    legalComments: 'none',
    logLevel: 'warning',
    outfile: outfile,
    nodePaths: [nodeModules],
    // As MathJax's own build (ES5 output) has it: fields declared without a value are not set
    // to undefined after the base class's constructor has set them.
    tsconfigRaw: {compilerOptions: {useDefineForClassFields: false}},
    plugins: [mathjaxFromTypeScript],
});
if (loops === 0) {
    throw new Error('no for-of loop rewritten: the sources are not where they were');
}
