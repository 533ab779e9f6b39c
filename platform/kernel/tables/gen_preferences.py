#!/usr/bin/python3
"""Generates the preference option groups from preferences.tsv.

Usage:
  gen_preferences.py [--list] interfaces <preferences.tsv> <output folder>
  gen_preferences.py [--list] classes <preferences.tsv> <output folder>

"interfaces" writes one header per framework interface (CJxPreferencesXxx.h);
"classes" writes a header and a source per option-group class, and
JxPreferenceKeys.h, the list of every stored key. --list prints the files it
would write, one a line, and writes nothing.

The table is checked first; any fault stops the build with a message that
names the line.
"""
import os
import sys
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, in a folder above this one.
sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402

STORED = {'int', 'bool', 'double', 'string', 'handle', '-'}

# accessor -> C++ type of the accessor
ACCESSORS = {
    'bool': 'bool',
    'int': 'int',
    'ushort': 'unsigned short',
    'uint': 'unsigned int',
    'ulong': 'unsigned long',
    'double': 'double',
    'string': 'CJxString',
    'shadeplot': 'OdDbPlotSettings::ShadePlotType',
}

# stored -> (member type, type read, type written)
MEMBERS = {
    'int': ('int', 'int', 'int'),
    'bool': ('bool', 'bool', 'bool'),
    'double': ('double', 'double', 'double'),
    'string': ('QString', 'QString', 'QString'),
    'handle': ('unsigned long', 'long long', 'unsigned long'),
}

# (stored, accessor) pairs that make sense, with the getter and setter bodies
# written over the member m and the argument value.
CONVERSIONS = {
    ('int', 'bool'): ('{m} != 0', '{m} = value ? 1 : 0'),
    ('int', 'int'): ('{m}', '{m} = value'),
    ('int', 'ushort'): ('static_cast<unsigned short>({m} & 0xFFFF)', '{m} = int(value)'),
    ('int', 'uint'): ('static_cast<unsigned int>({m})', '{m} = static_cast<int>(value)'),
    ('int', 'ulong'): ('static_cast<unsigned long>(static_cast<long>({m}))',
                       '{m} = static_cast<int>(static_cast<unsigned int>(value))'),
    ('bool', 'bool'): ('{m}', '{m} = value'),
    ('double', 'double'): ('{m}', '{m} = value'),
    ('string', 'string'): ('CJxString({m})', '{m} = value.toQString()'),
    ('handle', 'ulong'): ('{m}', '{m} = value'),
    ('-', 'shadeplot'): ('{m}', '{m} = value'),
}

KEY_OPTIONS = {'unsaved', 'ctor', 'cmp'}


class TableError(Exception):
    pass


class Key:
    def __init__(self, line, name, stored, accessor, default, options):
        self.line = line
        self.name = name
        self.stored = stored
        self.accessor = accessor
        self.default = default
        self.saved = 'unsaved' not in options
        self.ctor = 'ctor' in options
        self.cmp = 'cmp' in options
        self.effect = options.get('set')
        self.slot = options.get('slot', 'gs')
        self.run = int(options.get('run', '1'))

    @property
    def is_destructor(self):
        return self.name == '~'

    @property
    def member(self):
        return 'm_' + self.name

    @property
    def loaded(self):
        return not self.is_destructor and self.stored != '-'


class Group:
    def __init__(self, line, gid, cls, interface, name, options):
        self.line = line
        self.id = gid
        self.cls = cls
        self.interface = interface
        self.name = name
        self.options = options
        self.keys = []
        self.same = options.get('same')
        self.apply = [e for e in options.get('apply', '').split(',') if e]
        self.also = []
        for entry in [e for e in options.get('also', '').split(',') if e]:
            name_, _, effect = entry.partition(':')
            self.also.append((name_, None if effect in ('', '-') else effect))


def fail(line, text):
    raise TableError('preferences.tsv:%d: %s' % (line, text))


def parse_options(line, text, allowed_values):
    options = {}
    if text == '-':
        return options
    for item in text.split():
        name, eq, value = item.partition('=')
        if eq:
            if name not in allowed_values:
                fail(line, 'unknown option %r' % name)
            options[name] = value
        else:
            if name not in KEY_OPTIONS:
                fail(line, 'unknown option %r' % name)
            options[name] = True
    return options


def read_table(path):
    groups = []
    for row in tsgen.read_table(path):
        number, cells = row.number, row.cells
        if cells[0] == '@group':
            if len(cells) != 6:
                fail(number, 'a group row has 6 columns, not %d' % len(cells))
            options = {}
            if cells[5] != '-':
                for item in cells[5].split():
                    name, eq, value = item.partition('=')
                    if not eq or name not in ('same', 'apply', 'also'):
                        fail(number, 'unknown group option %r' % item)
                    options[name] = value
            groups.append(Group(number, cells[1], cells[2], cells[3], cells[4], options))
            continue
        if not groups:
            fail(number, 'a key row before the first group')
        if len(cells) != 5:
            fail(number, 'a key row has 5 columns, not %d' % len(cells))
        name, stored, accessor, default, opts = cells
        options = parse_options(number, opts, ('set', 'slot', 'run'))
        key = Key(number, name, stored, accessor, default, options)
        if not key.is_destructor:
            if stored not in STORED:
                fail(number, 'unknown stored type %r' % stored)
            if accessor not in ACCESSORS:
                fail(number, 'unknown accessor type %r' % accessor)
            if (stored, accessor) not in CONVERSIONS:
                fail(number, 'no conversion from %s to %s' % (stored, accessor))
            if key.slot not in ('gs', 'sg', 'getonly'):
                fail(number, 'unknown slot %r' % key.slot)
            if not (name[0].isalnum() and all(c.isalnum() or c == '_' for c in name)):
                fail(number, 'bad key name %r' % name)
            if stored in ('int', 'handle') or (stored == 'bool'):
                try:
                    int(default)
                except ValueError:
                    fail(number, 'the default of %s is no integer' % name)
            if stored == 'double':
                try:
                    float(default)
                except ValueError:
                    fail(number, 'the default of %s is no number' % name)
        groups[-1].keys.append(key)
    ids = {}
    for g in groups:
        if g.id in ids:
            fail(g.line, 'group %s defined twice' % g.id)
        ids[g.id] = g
    for g in groups:
        if g.same:
            if g.keys:
                fail(g.line, 'a group with same= has no keys of its own')
            if g.same not in ids:
                fail(g.line, 'unknown group %r' % g.same)
            source = ids[g.same]
            if source.interface != g.interface:
                fail(g.line, 'a group with same= shares the interface of its source')
            g.keys = source.keys
            if not g.apply:
                g.apply = source.apply
            if not g.also:
                g.also = source.also
        names = set()
        for k in g.keys:
            if not k.is_destructor:
                if k.name.lower() in names:
                    fail(k.line, 'key %s twice in group %s' % (k.name, g.id))
                names.add(k.name.lower())
    return groups


def interfaces(groups):
    seen = {}
    for g in groups:
        seen.setdefault(g.interface, g)
    return list(seen.values())


def getter_decl(k):
    return '%s Get%s() const' % (ACCESSORS[k.accessor], k.name)


def setter_decl(k):
    return 'void Set%s(const %s& value)' % (k.name, ACCESSORS[k.accessor])


def slots(keys):
    """The interface's virtual operations in slot order: ('get'|'set'|'dtor', key)."""
    order = []
    deferred = []
    has_dtor = any(k.is_destructor for k in keys)
    if not has_dtor:
        order.append(('dtor', None))
    i = 0
    while i < len(keys):
        k = keys[i]
        if k.is_destructor:
            order.append(('dtor', None))
            i += 1
            continue
        if k.run > 1:
            run = keys[i:i + k.run]
            order += [('get', r) for r in run] + [('set', r) for r in run]
            i += k.run
            continue
        if k.slot == 'sg':
            order += [('set', k), ('get', k)]
        elif k.slot == 'getonly':
            order.append(('get', k))
            deferred.append(('set', k))
        else:
            order += [('get', k), ('set', k)]
        i += 1
    return order + deferred


HEADER_NOTE = '// Generated by gen_preferences.py from preferences.tsv; do not edit.\n'


def write_interface(g, names, out):
    lines = [HEADER_NOTE, '#pragma once\n',
             '// A preference option group of a profile (%s).\n' % ', '.join('"%s"' % n for n in names),
             '#include "CJxString.h"\n']
    if any(k.accessor == 'shadeplot' for k in g.keys):
        lines.append('#include <OdDbPlotSettings.h>\n')
    lines.append('\nclass %s {\npublic:\n' % g.interface)
    for kind, k in slots(g.keys):
        if kind == 'dtor':
            lines.append('  virtual ~%s() {}\n' % g.interface)
        elif kind == 'get':
            lines.append('  virtual %s = 0;\n' % getter_decl(k))
        else:
            lines.append('  virtual %s = 0;\n' % setter_decl(k))
    lines.append('};\n')
    tsgen.write(os.path.join(out, g.interface + '.h'), ''.join(lines))


def cpp_string(text):
    out = []
    for c in text:
        if c in '\\"':
            out.append('\\' + c)
        elif ord(c) < 32:
            out.append('\\x%02x' % ord(c))
        else:
            out.append(c)
    return '"' + ''.join(out) + '"'


def default_value(k):
    if k.stored == 'string':
        return '' if k.default == '""' else k.default
    return k.default


def member_init(k):
    """The value a member starts with."""
    if k.accessor == 'shadeplot':
        return 'OdDbPlotSettings::' + k.default
    if k.stored == 'string':
        return 'QStringLiteral(%s)' % cpp_string(default_value(k)) if k.ctor and default_value(k) else None
    if k.stored == 'bool':
        return 'true' if int(k.default) else 'false'
    if k.stored == 'double':
        return k.default
    if k.stored == 'handle':
        return k.default + 'ul'
    return k.default


def load_default(k):
    if k.stored == 'string':
        value = default_value(k)
        return 'QStringLiteral(%s)' % cpp_string(value) if value else 'QString()'
    if k.stored == 'bool':
        return 'true' if int(k.default) else 'false'
    if k.stored == 'handle':
        return k.default + 'll'
    return k.default


def member_type(k):
    if k.accessor == 'shadeplot':
        return 'OdDbPlotSettings::ShadePlotType'
    return MEMBERS[k.stored][0]


def getter_body(k):
    return CONVERSIONS[(k.stored, k.accessor)][0].format(m=k.member)


def setter_body(k):
    return CONVERSIONS[(k.stored, k.accessor)][1].format(m=k.member)


def compare(k):
    if k.stored == 'string':
        return '%s == value.toQString()' % k.member
    return '(%s) == value' % getter_body(k)


def write_class(g, out):
    effects = any(k.effect for k in g.keys) or g.apply or any(e for _, e in g.also)
    h = [HEADER_NOTE, '#pragma once\n',
         '// The option group "%s" of a profile: its keys held in memory, loaded\n' % g.name,
         '// from and saved to the profile\'s settings store.\n',
         '#include <%s.h>\n' % g.interface, '#include <QString>\n\n',
         'class CJxSettingsImpl;\n\n',
         'class %s : public %s {\npublic:\n' % (g.cls, g.interface),
         '  static const CJxString s_GroupName;\n\n',
         '  %s();\n' % g.cls, '  ~%s() override;\n\n' % g.cls,
         '  // Every key takes its stored value, or its default when the group or\n',
         '  // the key is missing.\n',
         '  void Load(CJxSettingsImpl* settings);\n',
         '  void Save(CJxSettingsImpl* settings);\n',
         '  void Apply();\n']
    for name, _ in g.also:
        h.append('  void %s();\n' % name)
    h.append('\n')
    for kind, k in slots(g.keys):
        if kind == 'dtor':
            continue
        if kind == 'get':
            h.append('  %s override { return %s; }\n' % (getter_decl(k), getter_body(k)))
        elif k.effect or k.cmp:
            h.append('  %s override;\n' % setter_decl(k))
        else:
            h.append('  %s override { %s; }\n' % (setter_decl(k), setter_body(k)))
    h.append('\nprivate:\n')
    for k in g.keys:
        if k.is_destructor:
            continue
        init = member_init(k)
        h.append('  %s %s%s;\n' % (member_type(k), k.member, ' = ' + init if init else ''))
    h.append('};\n')
    tsgen.write(os.path.join(out, g.cls + '.h'), ''.join(h))

    c = [HEADER_NOTE, '#include "%s.h"\n' % g.cls, '#include "CJxPreferenceGroupReader.h"\n']
    if effects:
        c.append('#include "CJxPreferencesEffects.h"\n')
    c.append('#include "CJxSettingsImpl.h"\n\n')
    c.append('const CJxString %s::s_GroupName(L%s);\n\n' % (g.cls, cpp_string(g.name)))
    c.append('namespace {\n// The key names, made once.\n')
    for k in g.keys:
        if k.loaded:
            c.append('const CJxString k%s(L%s);\n' % (k.name, cpp_string(k.name)))
    c.append('} // namespace\n\n')
    c.append('%s::%s() = default;\n' % (g.cls, g.cls))
    c.append('%s::~%s() = default;\n\n' % (g.cls, g.cls))
    c.append('void %s::Load(CJxSettingsImpl* settings)\n{\n' % g.cls)
    c.append('  const CJxPreferenceGroupReader group(settings, s_GroupName);\n')
    for k in g.keys:
        if not k.loaded:
            continue
        read_type = MEMBERS[k.stored][1]
        lower = 'QStringLiteral(%s)' % cpp_string(k.name.lower())
        if k.stored == 'handle':
            c.append('  %s = static_cast<unsigned long>(group.Read<long long>(k%s, %s, %s));\n'
                     % (k.member, k.name, lower, load_default(k)))
        else:
            c.append('  jxPreferenceImplLoad<%s>(k%s, %s, %s, %s, group);\n'
                     % (read_type, k.name, lower, load_default(k), k.member))
    c.append('}\n\n')
    c.append('void %s::Save(CJxSettingsImpl* settings)\n{\n  if (!settings)\n    return;\n' % g.cls)
    for k in g.keys:
        if not k.loaded or not k.saved:
            continue
        c.append('  settings->Write<%s>(s_GroupName, k%s, %s);\n' % (MEMBERS[k.stored][2], k.name, k.member))
    c.append('}\n\n')
    c.append('void %s::Apply()\n{\n' % g.cls)
    for e in g.apply:
        c.append('  CJxPreferencesEffects::%s;\n' % e)
    c.append('}\n')
    for name, effect in g.also:
        c.append('\nvoid %s::%s()\n{\n' % (g.cls, name))
        if effect:
            c.append('  CJxPreferencesEffects::%s;\n' % effect)
        c.append('}\n')
    for k in g.keys:
        if k.is_destructor or not (k.effect or k.cmp):
            continue
        c.append('\nvoid %s::Set%s(const %s& value)\n{\n' % (g.cls, k.name, ACCESSORS[k.accessor]))
        if k.cmp:
            c.append('  if (%s)\n    return;\n' % compare(k))
        c.append('  %s;\n' % setter_body(k))
        if k.effect:
            c.append('  CJxPreferencesEffects::%s;\n' % k.effect)
        c.append('}\n')
    tsgen.write(os.path.join(out, g.cls + '.cpp'), ''.join(c))


def write_key_list(groups, out):
    lines = [HEADER_NOTE, '#pragma once\n',
             '// Every stored preference key: its group, its name, the type it is\n',
             '// stored with and whether Save writes it.\n\n',
             'struct JxPreferenceKey {\n  const wchar_t* group;\n  const wchar_t* key;\n',
             '  const char* stored;\n  bool saved;\n};\n\n',
             'inline constexpr JxPreferenceKey kJxPreferenceKeys[] = {\n']
    for g in groups:
        for k in g.keys:
            if k.loaded:
                lines.append('  {L%s, L%s, %s, %s},\n' % (cpp_string(g.name), cpp_string(k.name),
                                                          cpp_string(k.stored), 'true' if k.saved else 'false'))
    lines.append('};\n')
    tsgen.write(os.path.join(out, 'JxPreferenceKeys.h'), ''.join(lines))


def main(argv):
    listing, args = tsgen.list_mode(argv[1:])
    if len(args) != 3 or args[0] not in ('interfaces', 'classes'):
        sys.stderr.write(__doc__)
        return 2
    mode, table, out = args
    try:
        groups = read_table(table)
    except (TableError, tsgen.TableError) as e:
        sys.stderr.write('%s\n' % e)
        return 1
    if listing:
        if mode == 'interfaces':
            names = [g.interface + '.h' for g in interfaces(groups)]
        else:
            names = [n for g in groups for n in (g.cls + '.h', g.cls + '.cpp')] + ['JxPreferenceKeys.h']
        tsgen.print_list(os.path.join(out, n) for n in names)
    elif mode == 'interfaces':
        for g in interfaces(groups):
            write_interface(g, [o.name for o in groups if o.interface == g.interface], out)
    else:
        for g in groups:
            write_class(g, out)
        write_key_list(groups, out)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
