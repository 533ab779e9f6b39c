#!/usr/bin/python3
"""Generates the system-variable headers from variables.tsv and kit-names.txt.

Usage: gen_sysvar.py <variables.tsv> <kit-names.txt> <output folder>

Writes, into the output folder:
  JxSysVarTable.h     the constexpr descriptor rows and the name indexes
  JxSysVarList.h      X-macro lists, one per kind, for the variable families
  JxSysVarKitNames.h  the kit names looked up at start-up

The table is checked first; any fault stops the build with a message that
names the line.
"""
import math
import os
import sys
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, in a folder above this one.
sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402

COLUMNS = ['id', 'name', 'type', 'kind', 'ro', 'default', 'check', 'getter', 'setter',
           'store', 'conv', 'key', 'note']

# type code -> (C++ type, descriptor enumerator, integer range or None)
TYPES = {
    's': ('short', 'Short', (-32768, 32767)),
    'i': ('int', 'Int', (-2147483648, 2147483647)),
    'u': ('unsigned int', 'UInt', (0, 4294967295)),
    'c': ('signed char', 'SChar', (-128, 127)),
    'b': ('bool', 'Bool', (0, 1)),
    'd': ('double', 'Double', None),
    'S': ('OdString', 'String', None),
    'P2': ('OdGePoint2d', 'Point2d', None),
    'P3': ('OdGePoint3d', 'Point3d', None),
    'V3': ('OdGeVector3d', 'Vector3d', None),
    'ID': ('OdDbObjectId', 'ObjectId', None),
    'DT': ('OdDbDate', 'Date', None),
    'CP': ('OdCodePageId', 'CodePage', (0, 45)),
    'LW': ('OdDb::LineWeight', 'LineWeight', (-3, 211)),
    'PI': ('OdDb::ProxyImage', 'ProxyImage', (0, 2)),
}
KINDS = {'menu': 'Menu', 'app': 'App', 'drawing': 'Drawing', 'quasi': 'Quasi',
         'kithost': 'KitHost', 'undo': 'UndoOnly'}
GETTERS = {'held': 'Held', 'own': 'Own', 'taken': 'Taken', 'kitdb': 'KitDb'}
SETTERS = {'core': 'Core', 'wrap': 'Wrap', 'own': 'Own', 'taken': 'Taken', 'none': 'None',
           'header': 'Header'}
STORES = {'-': 'None', 'saved': 'Saved', 'loaded': 'Loaded', 'transient': 'Transient',
          'kit': 'Kit'}
CONVERSIONS = {'-': 'None', 'ConvertToODTBOOL': 'ToODTBOOL', 'ConvertTobool': 'Tobool',
               'ConvertToOdInt16': 'ToOdInt16', 'ConvertToOdInt8': 'ToOdInt8',
               'ConvertToOdUInt32': 'ToOdUInt32',
               'ConvertToODTDB_LINEWEIGHT': 'ToODTDB_LINEWEIGHT',
               'ConvertToODTDB_PROXYIMAGE': 'ToODTDB_PROXYIMAGE',
               'ConvertToODTUNITLESS4': 'ToODTUNITLESS4', 'ConvertToODTDIST': 'ToODTDIST',
               'ConvertTodouble': 'Todouble', 'ConvertToOdString': 'ToOdString'}
# which kinds each id range holds
ID_RANGES = {'drawing': (4098, 4131), 'app': (4132, 4473), 'quasi': (4474, 4531),
             'kithost': (4532, 4589)}
UNDO_IDS = set(range(4504, 4507)) | set(range(4590, 4599))
NAME_CHARS = set('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_')


class TableError(Exception):
    pass


def fail(where, text):
    raise TableError('%s: %s' % (where, text))


def parse_number(text, where):
    try:
        v = float(text)
    except ValueError:
        fail(where, 'not a number: %r' % text)
    if math.isnan(v) or math.isinf(v):
        fail(where, 'not a finite number: %r' % text)
    return v


def parse_default(row, where):
    text, ty = row['default'], row['type']
    if text == 'kit':
        return {'kit': True, 'x': 0.0, 'y': 0.0, 'z': 0.0, 'text': None}
    d = {'kit': False, 'x': 0.0, 'y': 0.0, 'z': 0.0, 'text': None}
    if ty == 'S':
        if len(text) < 2 or text[0] != '"' or text[-1] != '"' or '"' in text[1:-1] \
                or '\\' in text:
            fail(where, 'a text default is written in double quotes: %r' % text)
        d['text'] = text[1:-1]
    elif ty in ('P2', 'P3', 'V3'):
        if not (text.startswith('(') and text.endswith(')')):
            fail(where, 'a point default is written (x,y[,z]): %r' % text)
        parts = [parse_number(p, where) for p in text[1:-1].split(',')]
        if len(parts) != (2 if ty == 'P2' else 3):
            fail(where, 'wrong number of coordinates: %r' % text)
        d['x'], d['y'] = parts[0], parts[1]
        if len(parts) == 3:
            d['z'] = parts[2]
    elif ty == 'd':
        d['x'] = parse_number(text, where)
    elif TYPES[ty][2] is not None:
        try:
            v = int(text)
        except ValueError:
            fail(where, 'not an integer: %r' % text)
        lo, hi = TYPES[ty][2]
        if not lo <= v <= hi:
            fail(where, 'default %d outside the type' % v)
        d['x'] = float(v)
    else:
        fail(where, 'type %s takes its default from the kit' % ty)
    return d


def parse_check(row, where):
    text, ty = row['check'], row['type']
    c = {'kind': 'Any', 'lo': None, 'hi': None, 'values': None, 'token': 'any'}
    if text == 'any':
        return c
    if text == 'dir':
        if ty != 'S':
            fail(where, 'a folder test needs a text variable')
        c.update(kind='Folder', token='dir')
        return c
    if text == 'opens':
        if ty != 'ID':
            fail(where, 'an open test needs an object id variable')
        c.update(kind='ObjectOpens', token='opens')
        return c
    numeric = ty == 'd' or TYPES[ty][2] is not None
    if not numeric or ty == 'b':
        fail(where, 'check %r on a variable of type %s' % (text, ty))
    if text.startswith('{') and text.endswith('}'):
        if ty == 'd':
            fail(where, 'listed values need an integer variable')
        try:
            values = [int(v) for v in text[1:-1].split(',')]
        except ValueError:
            fail(where, 'listed values must be integers: %r' % text)
        if len(values) != len(set(values)) or values != sorted(values):
            fail(where, 'listed values must ascend without repeats: %r' % text)
        if len(values) > 255:
            fail(where, 'too many listed values')
        c.update(kind='Values', values=values, token='table')
        return c
    if '..' not in text:
        fail(where, 'unknown check %r' % text)
    lo_text, hi_text = text.split('..', 1)
    lo = parse_number(lo_text, where) if lo_text else None
    hi = parse_number(hi_text, where) if hi_text else None
    if lo is None and hi is None:
        fail(where, 'a range needs a bound')
    if ty != 'd':
        for b in (lo, hi):
            if b is not None and b != int(b):
                fail(where, 'integer range with a fractional bound')
        tlo, thi = TYPES[ty][2]
        for b in (lo, hi):
            if b is not None and not tlo <= b <= thi:
                fail(where, 'bound %s outside the type' % b)
    if lo is not None and hi is not None and lo > hi:
        fail(where, 'empty range %r' % text)
    c.update(kind='Range', lo=lo, hi=hi, token='table')
    return c


def accepts(check, v):
    if check['kind'] == 'Values':
        return int(v) in check['values']
    if check['kind'] == 'Range':
        if check['lo'] is not None and v < check['lo']:
            return False
        if check['hi'] is not None and v > check['hi']:
            return False
    return True


def read_table(path):
    rows = []
    for r in tsgen.read_table(path, header=COLUMNS):
        if len(r.cells) != len(COLUMNS):
            fail(r.where, 'expected %d columns, found %d' % (len(COLUMNS), len(r.cells)))
        row = dict(zip(COLUMNS, r.cells))
        row['where'] = r.where
        rows.append(row)
    return rows


def check_table(rows):
    ids, names, keys = {}, {}, {}
    previous = None
    for row in rows:
        where = row['where']
        try:
            row['id'] = int(row['id'])
        except ValueError:
            fail(where, 'id is not a number')
        if previous is not None and row['id'] <= previous:
            fail(where, 'ids must ascend')
        previous = row['id']
        if row['id'] in ids:
            fail(where, 'id %d repeated' % row['id'])
        ids[row['id']] = row
        name = row['name']
        if not name or set(name) - NAME_CHARS:
            fail(where, 'bad name %r' % name)
        if name.upper() in names:
            fail(where, 'name %s repeated (ignoring case)' % name)
        names[name.upper()] = row
        for column, allowed in (('type', TYPES), ('kind', KINDS), ('getter', GETTERS),
                                ('setter', SETTERS), ('store', STORES), ('conv', CONVERSIONS)):
            if row[column] not in allowed:
                fail(where, 'unknown %s %r' % (column, row[column]))
        if row['ro'] not in ('0', '1'):
            fail(where, 'ro is 0 or 1')
        row['ro'] = row['ro'] == '1'
        kind = row['kind']
        if kind == 'menu':
            if row['id'] != -1:
                fail(where, 'MENUNAME has the id -1')
        elif kind == 'undo':
            if row['id'] not in UNDO_IDS:
                fail(where, 'id %d is no undo-only opcode' % row['id'])
        else:
            lo, hi = ID_RANGES[kind]
            if not lo <= row['id'] <= hi:
                fail(where, 'id %d outside the %s range %d..%d' % (row['id'], kind, lo, hi))
        if (kind == 'kithost') != (row['conv'] != '-'):
            fail(where, 'kit host variables, and only they, have a conversion')
        if (kind == 'kithost') != (row['store'] == 'kit'):
            fail(where, 'kit host variables, and only they, are stored as kit')
        if kind == 'app' and row['store'] not in ('saved', 'loaded', 'transient'):
            fail(where, 'an application variable is saved, loaded or transient')
        if kind not in ('app', 'kithost') and row['store'] != '-':
            fail(where, 'only application-wide variables are stored in the settings')
        if kind == 'quasi' and row['setter'] not in ('taken', 'own'):
            fail(where, 'a taken-over variable has the taken-over setter or its own')
        if kind != 'quasi' and 'taken' in (row['getter'], row['setter']):
            fail(where, 'only taken-over variables have taken-over accessors')
        if kind in ('undo', 'menu') and row['default'] != 'kit':
            fail(where, 'the kit holds this value')
        if kind in ('app', 'kithost', 'drawing') and row['default'] == 'kit':
            fail(where, 'an application variable needs its default')
        row['def'] = parse_default(row, where)
        row['chk'] = parse_check(row, where)
        if not row['def']['kit'] and row['chk']['kind'] in ('Range', 'Values') \
                and not accepts(row['chk'], row['def']['x']):
            fail(where, 'the default %s fails the check %s' % (row['default'], row['check']))
        key = row['key'] if row['key'] != '-' else name
        if set(key) - NAME_CHARS - {'-'}:
            fail(where, 'bad key %r' % key)
        if kind != 'undo':
            if key.upper() in keys:
                fail(where, 'dictionary key %s repeated' % key)
            keys[key.upper()] = row
        row['dictkey'] = key
        if row['note'] != '-' and ('"' in row['note'] or '\\' in row['note']):
            fail(where, 'a note holds no quotes or backslashes')
    return rows


def read_names(path):
    names = []
    for r in tsgen.read_table(path, sep=None):
        line = ' '.join(r.cells)
        if set(line) - NAME_CHARS:
            fail(r.where, 'bad name %r' % line)
        names.append(line)
    if len(names) != len(set(names)):
        fail(os.path.basename(path), 'a name is repeated')
    return names


def cpp_double(v):
    if v is None:
        return '0.0'
    text = repr(float(v))
    return text if ('.' in text or 'e' in text) else text + '.0'


def cpp_wide(text):
    return 'L"%s"' % text


def cpp_default_expression(row):
    """The built-in value as a C++ expression of the variable's type."""
    d, ty = row['def'], row['type']
    cxx = TYPES[ty][0]
    if d['kit']:
        if TYPES[ty][2] is not None or ty == 'd':
            return '(static_cast<%s>(0))' % cxx
        return '(%s())' % cxx
    if ty == 'S':
        return '(OdString(%s))' % cpp_wide(d['text'])
    if ty == 'P2':
        return '(OdGePoint2d(%s, %s))' % (cpp_double(d['x']), cpp_double(d['y']))
    if ty == 'P3':
        return '(OdGePoint3d(%s, %s, %s))' % (cpp_double(d['x']), cpp_double(d['y']),
                                              cpp_double(d['z']))
    if ty == 'V3':
        return '(OdGeVector3d(%s, %s, %s))' % (cpp_double(d['x']), cpp_double(d['y']),
                                               cpp_double(d['z']))
    if ty == 'd':
        return '(%s)' % cpp_double(d['x'])
    if ty == 'b':
        return '(%s)' % ('true' if d['x'] else 'false')
    v = int(d['x'])
    if ty == 'u':
        return '(%du)' % v
    if ty == 'i':
        return '(%d)' % v
    if ty == 's':
        return '(short(%d))' % v
    return '(static_cast<%s>(%d))' % (cxx, v)


def fold(name):
    return name.upper()


BANNER = '// Generated by gen_sysvar.py from %s; do not edit.\n'


def gen_table(rows, source):
    out = [BANNER % source, '#pragma once\n', '#include "CJxSysVarDescriptor.h"\n\n']
    out.append('namespace NJxSysVarData {\n\n')
    for row in rows:
        if row['chk']['kind'] == 'Values':
            out.append('inline constexpr std::int32_t kValues%d[] = {%s};\n'
                       % (row['id'], ', '.join(str(v) for v in row['chk']['values'])))
    out.append('\nusing D = CJxSysVarDescriptor;\n\n')
    out.append('inline constexpr CJxSysVarDescriptor kRows[] = {\n')
    for row in rows:
        d, c = row['def'], row['chk']
        value = '{%s, %s, %s, %s, %s}' % (
            'true' if d['kit'] else 'false', cpp_double(d['x']), cpp_double(d['y']),
            cpp_double(d['z']), cpp_wide(d['text']) if d['text'] is not None else 'nullptr')
        if c['kind'] == 'Values':
            values, count = 'kValues%d' % (row['id']), len(c['values'])
        else:
            values, count = 'nullptr', 0
        check = '{D::CheckKind::%s, %s, %s, %s, %s, %s, %d}' % (
            c['kind'], 'true' if c['lo'] is not None else 'false',
            'true' if c['hi'] is not None else 'false', cpp_double(c['lo']), cpp_double(c['hi']),
            values, count)
        out.append('  {%d, %s, %s, D::Type::%s, D::Kind::%s, %s, D::Getter::%s, D::Setter::%s,\n'
                   '   D::Store::%s, D::Conversion::%s, %s,\n   %s,\n   %s},\n' % (
                       row['id'], cpp_wide(row['name']), cpp_wide(row['dictkey']),
                       TYPES[row['type']][1], KINDS[row['kind']], 'true' if row['ro'] else 'false',
                       GETTERS[row['getter']], SETTERS[row['setter']], STORES[row['store']],
                       CONVERSIONS[row['conv']], value, check,
                       cpp_wide(row['note']) if row['note'] != '-' else 'nullptr'))
    out.append('};\n\n')
    order = sorted(range(len(rows)), key=lambda i: fold(rows[i]['name']))
    out.append('// Row indexes by name, without regard to case.\n')
    out.append('inline constexpr std::int16_t kByName[] = {%s};\n' % ', '.join(map(str, order)))
    keyed = [i for i in range(len(rows)) if rows[i]['kind'] != 'undo']
    korder = sorted(keyed, key=lambda i: fold(rows[i]['dictkey']))
    out.append('// Row indexes of the registered variables by dictionary key.\n')
    out.append('inline constexpr std::int16_t kByKey[] = {%s};\n\n' % ', '.join(map(str, korder)))
    out.append('} // namespace NJxSysVarData\n')
    return ''.join(out)


def gen_list(rows, source):
    out = [BANNER % source, '#pragma once\n\n']
    out.append(
        '// X-macro lists of the system variables, one per kind, in id order. Each\n'
        '// row is X(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT):\n'
        '//   N        numeric id, also the undo opcode\n'
        '//   NAME     registered name as a token (get##NAME gives the accessor)\n'
        '//   T        value type\n'
        '//   RO       1 when registered without a setter\n'
        '//   GETTER   held | own | taken | kitdb\n'
        '//   SETTER   core | wrap | own | taken | none | header\n'
        '//   CHECK    any | table (CJxSysVarTable::isValid<N>) | dir | opens\n'
        '//   STORE    saved | loaded | transient | kit | none\n'
        '//   CONV     conversion of stored text (kit host variables), else none\n'
        '//   DEFAULT  parenthesised expression of type T: the built-in value, or\n'
        '//            zero or T() where the kit supplies it\n'
        '// Consumers dispatch on the token arguments with JX_SYSVAR_CAT.\n\n')
    out.append('#define JX_SYSVAR_CAT_(a, b) a##b\n#define JX_SYSVAR_CAT(a, b) JX_SYSVAR_CAT_(a, b)\n\n')
    groups = [('MENU', 'menu'), ('APP', 'app'), ('DRAWING', 'drawing'), ('QUASI', 'quasi'),
              ('KITHOST', 'kithost'), ('UNDO', 'undo')]
    for macro, kind in groups:
        members = [r for r in rows if r['kind'] == kind]
        out.append('#define JX_SYSVARS_%s(X) \\\n' % macro)
        for r in members:
            store = r['store'] if r['store'] != '-' else 'none'
            conv = r['conv'] if r['conv'] != '-' else 'none'
            out.append('  X(%d, %s, %s, %d, %s, %s, %s, %s, %s, %s) \\\n' % (
                r['id'], r['name'], TYPES[r['type']][0], 1 if r['ro'] else 0, r['getter'],
                r['setter'], r['chk']['token'], store, conv, cpp_default_expression(r)))
        out.append('  /* %d */\n\n' % len(members))
    out.append('// Every registered variable, in the order of registration.\n')
    out.append('#define JX_SYSVARS_REGISTERED(X) JX_SYSVARS_MENU(X) JX_SYSVARS_APP(X) '
               'JX_SYSVARS_DRAWING(X) JX_SYSVARS_QUASI(X) JX_SYSVARS_KITHOST(X)\n')
    return ''.join(out)


def gen_names(names, source):
    out = [BANNER % source, '#pragma once\n\n', 'namespace NJxSysVarData {\n\n']
    out.append('// The drawing kit\'s own variable names, in look-up order.\n')
    out.append('inline constexpr const wchar_t* kKitNames[] = {\n')
    for n in names:
        out.append('  %s,\n' % cpp_wide(n))
    out.append('};\n\n} // namespace NJxSysVarData\n')
    return ''.join(out)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    table, names_path, outdir = argv[1:]
    try:
        rows = check_table(read_table(table))
        names = read_names(names_path)
    except (TableError, tsgen.TableError) as e:
        sys.stderr.write('gen_sysvar: %s\n' % e)
        return 1
    tsgen.write(os.path.join(outdir, 'JxSysVarTable.h'),
                gen_table(rows, os.path.basename(table)))
    tsgen.write(os.path.join(outdir, 'JxSysVarList.h'),
                gen_list(rows, os.path.basename(table)))
    tsgen.write(os.path.join(outdir, 'JxSysVarKitNames.h'),
                gen_names(names, os.path.basename(names_path)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
