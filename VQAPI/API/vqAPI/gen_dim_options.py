"""Generates the dimension option groups from dim_options.tsv.

Usage: gen_dim_options.py [--list] <dim_options.tsv> <out folder>

Writes vqDimOptionGroups.h, the two classes of each of the nine groups (the
style form and the override form over a shared base that carries the
properties), and vqDimOptionGroups.inc, the accessors of the plain
properties; the custom ones are written by hand (vqDimOptionGroups.cpp).
A getter given a null out-pointer answers the row's null column at once.
"""
import os
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402

COLUMNS = ['group', 'property', 'kind', 'variable', 'check', 'null']
GROUPS = ['AngularDimension', 'Arrows', 'DualDimension', 'LinearDimension', 'RadialDiameterDimension',
          'Fit', 'Line', 'Text', 'Tolerance']
NUMBER = r'-?[0-9]+(\.[0-9]+)?'


def setter(variable):
    return 'set' + variable[0].upper() + variable[1:]


def parse(table):
    groups = {g: [] for g in GROUPS}
    for row in tsgen.read_table(table, header=COLUMNS):
        if len(row.cells) != len(COLUMNS):
            raise tsgen.TableError('%s: %d columns' % (row.where, len(row.cells)))
        group, prop, kind, variable, check, null = row.cells
        if null not in ('0', '1'):
            raise tsgen.TableError('%s: null answer %s, not 0 or 1' % (row.where, null))
        if group not in groups:
            raise tsgen.TableError('%s: no group %s' % (row.where, group))
        if kind == 'custom':
            decls = prop.split(';')
            if len(decls) != 2 or not all(re.match(r'^\w+\(.*\)$', d) for d in decls):
                raise tsgen.TableError('%s: a custom row names "getter(...);setter(...)"' % row.where)
        elif not re.match(r'^(bool|double|color|linetype|feet|inches|bit:[0-9]+|enum:\w+_e:[\w:]+)$', kind):
            raise tsgen.TableError('%s: kind %s unknown' % (row.where, kind))
        elif not re.match(r'^dim[a-z0-9]+(,dim[a-z0-9]+)*$', variable) or (',' in variable and not (
                kind in ('feet', 'inches') or kind.startswith('bit:'))):
            raise tsgen.TableError('%s: variable %s' % (row.where, variable))
        if check != '-' and not (kind == 'double' and re.match(r'^(min:%s|range:%s:%s)$' % (NUMBER, NUMBER, NUMBER),
                                                               check)):
            raise tsgen.TableError('%s: check %s' % (row.where, check))
        if any(p[0] == prop for p in groups[group]):
            raise tsgen.TableError('%s: %s twice' % (row.where, prop))
        groups[group].append((prop, kind, variable, check, null))
    return groups


def value_type(kind):
    if kind in ('bool', 'bit', 'feet', 'inches') or kind.startswith('bit:'):
        return 'bool'
    if kind == 'double':
        return 'double'
    if kind == 'color':
        return 'vqColor*'
    if kind == 'linetype':
        return 'QString'
    return kind.split(':', 2)[1]


def declarations(prop, kind):
    if kind == 'custom':
        return prop.split(';')
    t = value_type(kind)
    arg = 'QString const& value' if t == 'QString' else '%s value' % t
    out = 'vqColor** out' if t == 'vqColor*' else '%s* out' % t
    return ['get_%s(%s)' % (prop, out), 'put_%s(%s)' % (prop, arg)]


def check_code(check):
    if check == '-':
        return ''
    parts = check.split(':')
    if parts[0] == 'min':
        return '  if (value < %s)\n    return 0;\n' % parts[1]
    return '  if (value < %s || value > %s)\n    return 0;\n' % (parts[1], parts[2])


def accessors(cls, prop, kind, variable, check, null):
    get, put = declarations(prop, kind)
    g = ['int %s::%s\n{\n  if (!out)\n    return %s;\n' % (cls, get, null)]
    p = ['int %s::%s\n{\n%s' % (cls, put, check_code(check))]
    # A zero byte may be copied into further variables: read from the first,
    # the new byte written to each in turn.
    variables = variable.split(',')
    variable = variables[0]
    stores = ''.join('    r.%s(bits);\n' % setter(v) for v in variables)
    set_ = setter(variable)
    if kind in ('bool', 'double'):
        g.append('  return vqDimOptions::read(this, [&](Rec const& r) { *out = r.%s(); return true; });\n' % variable)
        p.append('  return vqDimOptions::write(this, [&](Rec& r) { r.%s(value); return true; });\n' % set_)
    elif kind.startswith('enum:'):
        _, etype, ctype = kind.split(':', 2)
        # Read through the stored type as it is written, so an unsigned one
        # comes back zero-extended.
        g.append('  return vqDimOptions::read(this, [&](Rec const& r) { *out = %s(%s(r.%s())); return true; });\n'
                 % (etype, ctype, variable))
        p.append('  return vqDimOptions::write(this, [&](Rec& r) { r.%s(%s(value)); return true; });\n' % (set_, ctype))
    elif kind.startswith('bit:'):
        bit = kind.split(':')[1]
        g.append('  return vqDimOptions::read(this, [&](Rec const& r) { *out = (r.%s() & %s) != 0; return true; });\n'
                 % (variable, bit))
        p.append('  return vqDimOptions::write(this, [&](Rec& r) {\n'
                 '    const OdInt16 bits = OdInt16(value ? (r.%s() | %s) : (r.%s() & ~%s));\n%s    return true;\n  });\n'
                 % (variable, bit, variable, bit, stores))
    elif kind in ('feet', 'inches'):
        shown = '3' if kind == 'feet' else '2'
        util = 'getDimZinHide0Feet' if kind == 'feet' else 'getDimZinHide0Inches'
        g.append('  return vqDimOptions::read(this, [&](Rec const& r) {\n    const int code = r.%s() & 3;\n'
                 '    *out = code == 0 || code == %s;\n    return true;\n  });\n' % (variable, shown))
        p.append('  return vqDimOptions::write(this, [&](Rec& r) {\n'
                 '    const OdInt16 bits = OdInt16(vqDimStyleUtility::%s(r.%s(), value) & 0xFF);\n%s'
                 '    return true;\n  });\n' % (util, variable, stores))
    elif kind == 'color':
        g = ['int %s::%s\n{\n  if (!out)\n    return %s;\n  *out = nullptr;\n' % (cls, get, null)]
        g.append('  return vqDimOptions::read(this, [&](Rec const& r) { *out = vqDimOptions::newColor(r.%s()); return true; });\n'
                 % variable)
        p.append('  if (!value)\n    return 0;\n  const OdCmColor color = static_cast<vqColor_o*>(value)->GetOdColor();\n'
                 '  return vqDimOptions::write(this, [&](Rec& r) { r.%s(color); return true; });\n' % set_)
    elif kind == 'linetype':
        g.append('  return vqDimOptions::read(this, [&](Rec const& r) { *out = vqDimOptions::linetypeName(r.%s()); return true; });\n'
                 % variable)
        p.append('  const OdDbObjectId id = vqDimOptions::linetypeId(this, value);\n  if (id.isNull())\n    return 0;\n'
                 '  return vqDimOptions::write(this, [&](Rec& r) { r.%s(id); return true; });\n' % set_)
    g.append('}\n\n')
    p.append('}\n\n')
    return ''.join(g) + ''.join(p)


def build_header(groups):
    b = ['// Generated by gen_dim_options.py from dim_options.tsv; do not edit.\n#pragma once\n',
         '#include "vqDimOptionAccess.h"\n']
    for g in GROUPS:
        b.append('#include <vqDimensionStyle%sOptions_d.h>\n' % g)
    b.append('\n')
    for g in GROUPS:
        iface = 'vqDimensionStyle%sOptions' % g
        base = iface + '_g'
        b.append('// The %s options: the properties, over the values its parent holds.\n' % g)
        b.append('class %s : public %s_d\n{\npublic:\n' % (base, iface))
        b.append('  int IsSame(%s* other) override { return vqDimOptions::isSame(this, other); }\n' % iface)
        for prop, kind, variable, check, null in groups[g]:
            for d in declarations(prop, kind):
                b.append('  int %s override;\n' % d)
        b.append('\nprotected:\n  explicit %s(vqObject* parent)\n  {\n    setVqType(%sType);\n'
                 '    if (parent)\n      setVqParent(parent);\n  }\n};\n\n' % (base, iface))
        for cls in (iface + '_o', 'vqDimensionStyleUserData%sOptions_o' % g):
            b.append('class %s final : public %s\n{\npublic:\n  explicit %s(vqObject* parent) : %s(parent) {}\n};\n\n'
                     % (cls, base, cls, base))
    return ''.join(b)


def build_source(groups):
    b = ['// Generated by gen_dim_options.py from dim_options.tsv; do not edit.\n',
         '// Included by vqDimOptionGroups.cpp only.\n\n']
    for g in GROUPS:
        cls = 'vqDimensionStyle%sOptions_g' % g
        for prop, kind, variable, check, null in groups[g]:
            if kind != 'custom':
                b.append(accessors(cls, prop, kind, variable, check, null))
    return ''.join(b)


def main(argv):
    listing, args = tsgen.list_mode(argv[1:])
    table, out = args
    groups = parse(table)
    tsgen.emit({os.path.join(out, 'vqDimOptionGroups.h'): lambda: build_header(groups),
                os.path.join(out, 'vqDimOptionGroups.inc'): lambda: build_source(groups)}, listing)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
