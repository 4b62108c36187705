// The formula typesetter run by QJSEngine on the formula worker thread: TeX in, one
// self-contained SVG out. Bundled by bundle.mjs (esbuild, from MathJax's TypeScript sources)
// into an ES module, typeset.mjs, in the library's resources: QJSEngine compiles a module with
// its property look-up caches, which a script given to evaluate() goes without (every member
// read and write taking the slow path).
//
// QJSEngine is a bare ECMAScript engine (no window, no document, no timers); the lite adaptor
// keeps MathJax away from the DOM, and typesetting is synchronous, so nothing else is needed.
import {mathjax} from 'mathjax-full/js/mathjax.js';
import {TeX} from 'mathjax-full/js/input/tex.js';
import {SVG} from 'mathjax-full/js/output/svg.js';
import {liteAdaptor} from 'mathjax-full/js/adaptors/liteAdaptor.js';
import {LiteParser} from 'mathjax-full/js/adaptors/lite/Parser.js';
import {RegisterHTMLHandler} from 'mathjax-full/js/handlers/html.js';
import {RANGES} from 'mathjax-full/js/core/MmlTree/OperatorDictionary.js';
import {TEXCLASS} from 'mathjax-full/js/core/MmlTree/MmlNode.js';
import 'mathjax-full/js/input/tex/base/BaseConfiguration.js';
import 'mathjax-full/js/input/tex/ams/AmsConfiguration.js';
import 'mathjax-full/js/input/tex/newcommand/NewcommandConfiguration.js';
import 'mathjax-full/js/input/tex/boldsymbol/BoldsymbolConfiguration.js';
import 'mathjax-full/js/input/tex/cancel/CancelConfiguration.js';
import 'mathjax-full/js/input/tex/color/ColorConfiguration.js';
import 'mathjax-full/js/input/tex/mhchem/MhchemConfiguration.js';

// MathJax 3.2.2 fails on a character outside all of its Unicode ranges (the TeX parser reads
// `range[4]` of a missing range), which takes currency signs such as ₦ with it. Fill the gaps
// between its ranges with ordinary upright symbols.
(function fillRangeGaps() {
    const filled = [];
    let next = 0;
    for (const range of RANGES) {
        if (range[0] > next) {
            filled.push([next, range[0] - 1, TEXCLASS.ORD, 'mo']);
        }
        filled.push(range);
        next = Math.max(next, range[1] + 1);
    }
    filled.push([next, 0x10ffff, TEXCLASS.ORD, 'mo']);
    RANGES.splice(0, RANGES.length, ...filled);
})();

const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);

const texInput = new TeX({
    packages: ['base', 'ams', 'newcommand', 'boldsymbol', 'cancel', 'color', 'mhchem'],
});
// Each glyph's outline once per formula, in the SVG's own <defs>: no fonts needed, and a fifth
// less typesetting time in QJSEngine than repeating outlines inline.
const svgOutput = new SVG({fontCache: 'local'});
const html = mathjax.document('', {InputJax: texInput, OutputJax: svgOutput});

// MathJax styles its error node through a page style sheet, which a lone SVG does not carry.
const ERROR_TEXT = '#c62828';
const ERROR_BACKGROUND = '#fdecea';

function paint(node, colour) {
    if (!node || !node.attributes) {
        return;
    }
    for (const name of ['fill', 'stroke']) {
        if (node.attributes[name] === 'currentColor') {
            node.attributes[name] = colour;
        }
    }
    if (node.attributes['data-mml-node'] === 'merror') {
        colour = ERROR_TEXT;
        for (const child of node.children) {
            if (child.kind === 'rect') {
                child.attributes.fill = ERROR_BACKGROUND;
                child.attributes.stroke = 'none';
            } else if (child.kind === 'g') {
                // The message is text, not outlines: no stroke to thicken it.
                child.attributes.fill = colour;
                child.attributes.stroke = 'none';
            }
        }
    }
    for (const child of node.children || []) {
        paint(child, colour);
    }
}

// MathJax's message in its first error node, or '' when it drew none.
function errorMessage(node) {
    if (!node || !node.attributes) {
        return '';
    }
    if (node.attributes['data-mml-node'] === 'merror') {
        return String(node.attributes['data-mjx-error'] || 'error');
    }
    for (const child of node.children || []) {
        const message = errorMessage(child);
        if (message) {
            return message;
        }
    }
    return '';
}

// The SVG text the lite adaptor's outerHTML() gives once paint() has run, in one walk that
// paints as it writes; undefined when the tree holds an error node, which paint() recolours
// in ways this walk does not. It takes about a tenth fewer instructions per formula in QJSEngine
// than paint() followed by MathJax's serializer, with its many small arrays and closures.
const SELF_CLOSING = LiteParser.SELF_CLOSING;
const CDATA_ATTR = LiteParser.CDATA_ATTR;
const PCDATA = LiteParser.PCDATA;
const MARKUP = /[&<>]/;

function protectHTML(text) {
    return MARKUP.test(text)
        ? text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
        : text;
}

function protectAttribute(value) {
    const text = typeof value === 'string' ? value : String(value);
    return text.indexOf('"') < 0 ? text : text.replace(/"/g, '&quot;');
}

function paintedSvg(root, colour) {
    const parts = [];
    const write = (node) => {
        const attributes = node.attributes;
        if (attributes['data-mml-node'] === 'merror') {
            return false;
        }
        const tag = node.kind;
        parts.push('<', tag);
        const names = Object.keys(attributes);
        for (let i = 0; i < names.length; i++) {
            const name = names[i];
            let value = attributes[name];
            if ((name === 'fill' || name === 'stroke') && value === 'currentColor') {
                value = colour;
            }
            parts.push(' ', name, '="', CDATA_ATTR[name] ? String(value) : protectAttribute(value),
                       '"');
        }
        if (SELF_CLOSING[tag]) {
            // outerHTML() drops the content of a void element.
            parts.push('>');
            return true;
        }
        parts.push('>');
        const children = node.children;
        const raw = Object.prototype.hasOwnProperty.call(PCDATA, tag);
        for (let i = 0; i < children.length; i++) {
            const child = children[i];
            const kind = child.kind;
            if (kind === '#text') {
                parts.push(raw ? child.value : protectHTML(child.value));
            } else if (kind === '#comment') {
                parts.push(raw ? child.value.replace(/^<!(--)?((?:.|\n)*)\1>$/, '$2')
                               : child.value);
            } else if (raw) {
                // The lite adaptor's value() of an element is empty.
            } else if (!write(child)) {
                return false;
            }
        }
        parts.push('</', tag, '>');
        return true;
    };
    return write(root) ? parts.join('') : undefined;
}

// A tagged equation is laid out across the whole width of a page (nested <svg>s without a
// viewBox), which a lone formula image has not: the tag follows the formula after a space.
function inlineTags(source) {
    let out = '';
    let at = 0;
    const pattern = /\\tag(\*?)\s*\{/g;
    let match;
    while ((match = pattern.exec(source)) !== null) {
        let depth = 1;
        let end = pattern.lastIndex;
        while (end < source.length && depth > 0) {
            depth += source[end] === '{' ? 1 : source[end] === '}' ? -1 : 0;
            end++;
        }
        if (depth > 0) {
            break;
        }
        const label = source.slice(pattern.lastIndex, end - 1);
        out += source.slice(at, match.index) + '\\qquad ' + (match[1] ? label : '(' + label + ')');
        at = end;
        pattern.lastIndex = end;
    }
    return out + source.slice(at);
}

// Typesets `tex` (display style) with 1 em = `pixelSize` pixels, glyphs in `colour`; weights
// above 400 thicken the glyph outlines, as the fonts have no bolder cut.
// Answers {svg, width, height, baseline, error, message}: sizes in pixels, baseline measured from
// the top; `error` when MathJax drew its error node, `message` its text. `viaMathJax` writes the
// SVG with MathJax's own serializer (the tests compare the two).
export function typeset(tex, pixelSize, weight, colour, viaMathJax) {
    try {
        return typesetOnce(tex, pixelSize, weight, colour, viaMathJax);
    } catch (error) {
        // QJSEngine 6.4 fails the first run of a member write that a setter on a prototype
        // answers by adding a member (MathJax's `env`), and takes the slow path from then on.
        return typesetOnce(tex, pixelSize, weight, colour, viaMathJax);
    }
}

function typesetOnce(tex, pixelSize, weight, colour, viaMathJax) {
    // MathJax 3 ignores a bare `\\` outside an environment; put the lines under one another.
    let source = inlineTags(String(tex));
    if (source.includes('\\\\')) {
        source = '\\begin{gathered}' + source + '\\end{gathered}';
    }
    const container = html.convert(source, {display: true});
    const svg = adaptor.firstChild(container);
    // A margin of 0.06 em: stretched delimiters and thickened outlines reach a little past the
    // box MathJax reports.
    const margin = 60;
    const viewBox = adaptor.getAttribute(svg, 'viewBox');
    if (!viewBox) {
        throw new Error('MathJax laid the formula out to the page width: ' + source);
    }
    const box = viewBox.split(' ').map(Number);
    box[0] -= margin;
    box[1] -= margin;
    box[2] += 2 * margin;
    box[3] += 2 * margin;
    const unit = pixelSize / 1000; // viewBox units are thousandths of an em
    const width = box[2] * unit;
    const height = box[3] * unit;
    adaptor.setAttribute(svg, 'viewBox', box.join(' '));
    adaptor.setAttribute(svg, 'width', width.toFixed(3));
    adaptor.setAttribute(svg, 'height', height.toFixed(3));
    adaptor.removeAttribute(svg, 'style');
    const glyphs = adaptor.firstChild(svg);
    adaptor.setAttribute(glyphs, 'stroke-width', String(Math.max(0, (weight - 400) / 16)));
    let text = viaMathJax ? undefined : paintedSvg(svg, colour);
    let message = '';
    if (text === undefined) {
        paint(svg, colour);
        message = errorMessage(svg);
        text = adaptor.outerHTML(svg);
    }
    return {
        svg: text,
        width: width,
        height: height,
        baseline: -box[1] * unit,
        error: message !== '',
        message: message,
    };
}
