// Rewrites `for (const|let|var BINDING of ITERABLE) {` in MathJax's TypeScript sources so that
// an array is walked by index. QJSEngine 6.4 runs for-of through an iterator object that makes a
// new result object for every element, and MathJax loops over arrays in nearly every method.
// Anything other than an array is still iterated the standard way, lazily and in order.
// The one difference: leaving such a loop early does not call the iterator's return(), which
// none of MathJax's iterables (lists, maps, strings) has.
//
// The scan passes over strings, comments and regular expressions (told from a division by the
// character before the slash, which holds for MathJax's sources).

function skipString(text, at) {
    const quote = text[at];
    for (at++; at < text.length && text[at] !== quote; at++) {
        if (text[at] === '\\') {
            at++;
        }
    }
    return at + 1;
}

// Where the comment or regular expression starting at `at` ends, or `at` when none starts there.
function skipCommentOrRegExp(text, at, previous) {
    if (text[at] !== '/') {
        return at;
    }
    if (text[at + 1] === '/') {
        const end = text.indexOf('\n', at);
        return end < 0 ? text.length : end;
    }
    if (text[at + 1] === '*') {
        const end = text.indexOf('*/', at + 2);
        return end < 0 ? text.length : end + 2;
    }
    if (!/[(,=:[!&|?{};+\-*%<>~^]/.test(previous)) {
        return at; // a division
    }
    let inClass = false;
    for (at++; at < text.length && text[at] !== '\n'; at++) {
        const c = text[at];
        if (c === '\\') {
            at++;
        } else if (c === '[') {
            inClass = true;
        } else if (c === ']') {
            inClass = false;
        } else if (c === '/' && !inClass) {
            return at + 1;
        }
    }
    return at;
}

// The end of a loop head beginning at `from` (just after `for (`): the index of its ` of ` and of
// its closing parenthesis, or null for any other kind of loop.
function loopHead(text, from) {
    let depth = 0;
    let of = -1;
    for (let at = from; at < text.length;) {
        const c = text[at];
        if (c === '"' || c === "'" || c === '`') {
            at = skipString(text, at);
            continue;
        }
        if (c === '(' || c === '[' || c === '{') {
            depth++;
        } else if (c === ')' || c === ']' || c === '}') {
            if (depth === 0) {
                return of < 0 ? null : {of: of, close: at};
            }
            depth--;
        } else if (depth === 0 && c === ';') {
            return null;
        } else if (depth === 0 && of < 0 && text.startsWith(' of ', at)) {
            of = at;
        }
        at++;
    }
    return null;
}

// `typed` adds TypeScript's `any` to the new variables (MathJax's sources); `suffix` keeps the
// names of the variables of different files apart for reading the bundle.
export function rewriteForOf(text, {typed = true, suffix = ''} = {}) {
    const any = typed ? ': any' : '';
    const head = /^for \((const|let|var) /;
    let out = '';
    let copied = 0;
    let count = 0;
    let previous = ';'; // the last character that was not white space
    for (let at = 0; at < text.length;) {
        const c = text[at];
        if (c === '"' || c === "'" || c === '`') {
            at = skipString(text, at);
            previous = c;
            continue;
        }
        const skipped = skipCommentOrRegExp(text, at, previous);
        if (skipped !== at) {
            if (text[at + 1] !== '/' && text[at + 1] !== '*') {
                previous = '/';
            }
            at = skipped;
            continue;
        }
        const match = c === 'f' && !/[\w$.]/.test(text[at - 1] || '')
                          ? head.exec(text.slice(at, at + 12))
                          : null;
        const loop = match && loopHead(text, at + match[0].length);
        if (!loop) {
            if (!/\s/.test(c)) {
                previous = c;
            }
            at++;
            continue;
        }
        let body = loop.close + 1;
        while (text[body] === ' ') {
            body++;
        }
        // A body without braces stays as it is.
        if (text[body] !== '{') {
            previous = c;
            at++;
            continue;
        }
        const binding = text.slice(at + match[0].length, loop.of);
        const iterable = text.slice(loop.of + 4, loop.close);
        const id = suffix + count++;
        const [source, list, iterator, index, step] =
            ['source', 'list', 'iterator', 'index', 'step'].map((name) => `$${name}${id}`);
        out += text.slice(copied, at) +
               `for (let ${source}${any} = (${iterable}), ` +
               `${list}${any} = Array.isArray(${source}) ? ${source} : null, ` +
               `${iterator}${any} = ${list} === null ? ${source}[Symbol.iterator]() : null, ` +
               `${index} = 0, ${step}${any}; ` +
               `${list} !== null ? ${index} < ${list}.length ` +
               `: !(${step} = ${iterator}.next()).done; ` +
               `${index}++) { ` +
               `${match[1]} ${binding} = ${list} !== null ? ${list}[${index}] : ${step}.value;`;
        copied = body + 1;
        // The body is scanned as the rest: loops nested in it are rewritten too.
        at = body + 1;
        previous = '{';
    }
    return {text: out + text.slice(copied), count: count};
}
