// MathJax keeps each MathML node's attributes in a chain of four objects linked by prototypes
// (explicit -> inherited -> defaults -> the math element's defaults) and fills the middle ones
// after they have become prototypes. QJSEngine answers every property added to an object that
// serves as a prototype by walking all of its hidden classes, which made that filling most of
// the typesetting time. This class keeps the same four layers as separate objects: only the
// defaults still sit on the math element's defaults, and they are filled before anything
// inherits from them; lookups walk the layers in code instead.
//
// The bundling script gives this module to MathJax's sources in place of its own Attributes.

export const INHERIT = '_inherit_';
const own = (object, name) => Object.prototype.hasOwnProperty.call(object, name);

// The defaults layer of a node class, made once per class: every node of a kind gets the same
// class defaults over the same math defaults, and MathJax only reads the layer.
const LAYER = Symbol('defaults layer');

function defaultsLayer(defaults, global) {
    const made = defaults[LAYER];
    if (made !== undefined && made.global === global) {
        return made.layer;
    }
    const layer = Object.assign(Object.create(global), defaults);
    Object.defineProperty(defaults, LAYER, {value: {global: global, layer: layer}, writable: true});
    return layer;
}

export class Attributes {
    constructor(defaults, global) {
        this.global = global;
        this.defaults = defaultsLayer(defaults, global);
        this.inherited = {};
        this.attributes = {};
    }

    set(name, value) {
        this.attributes[name] = value;
    }

    setList(list) {
        Object.assign(this.attributes, list);
    }

    get(name) {
        const value = own(this.attributes, name) ? this.attributes[name] : this.getInherited(name);
        return value === INHERIT ? this.global[name] : value;
    }

    getExplicit(name) {
        return own(this.attributes, name) ? this.attributes[name] : undefined;
    }

    getList(...names) {
        const values = {};
        // An index loop: QJSEngine makes an iterator and a result object per step of for-of.
        for (let i = 0; i < names.length; i++) {
            values[names[i]] = this.get(names[i]);
        }
        return values;
    }

    setInherited(name, value) {
        this.inherited[name] = value;
    }

    getInherited(name) {
        return own(this.inherited, name) ? this.inherited[name] : this.defaults[name];
    }

    getDefault(name) {
        return this.defaults[name];
    }

    isSet(name) {
        return own(this.attributes, name) || own(this.inherited, name);
    }

    hasDefault(name) {
        return name in this.defaults;
    }

    getExplicitNames() {
        return Object.keys(this.attributes);
    }

    getInheritedNames() {
        return Object.keys(this.inherited);
    }

    getDefaultNames() {
        return Object.keys(this.defaults);
    }

    getGlobalNames() {
        return Object.keys(this.global);
    }

    getAllAttributes() {
        return this.attributes;
    }

    getAllInherited() {
        return this.inherited;
    }

    getAllDefaults() {
        return this.defaults;
    }

    getAllGlobals() {
        return this.global;
    }
}
