"""Reads and checks the API catalogue tables.

The catalogue is the one source of truth of the automation interface's
classes, their methods in slot order, the event interfaces with their ids and
the enumerations. Every generator of the API layers imports this module:

    sys.dont_write_bytecode = True
    sys.path.insert(0, <the folder of cmake/tsgen.py>)
    sys.path.insert(0, <folder of this file>)
    import catalogue
    cat = catalogue.load(<folder of the tables>)

and reads the parsed model below instead of the tables' text. load() checks
the tables first; any fault raises CatalogueError with a message that names
the file and line.
"""
import os
import re

import tsgen

__all__ = ['CatalogueError', 'Param', 'Method', 'Class', 'Event', 'EventInterface',
           'Enumeration', 'Catalogue', 'load']

CLASS_COUNT = 121
KINDS = ('plain', 'database', 'entity', 'curve', 'dimension')
GROUPS = ('application', 'document', 'curve', 'annotation', 'surface', 'math', 'style')
SCALARS = {'bool': 'bool', 'long': 'long', 'double': 'double', 'int64': 'long long'}
LIST_ELEMENTS = {'string': 'QString*', 'double': 'double', 'long': 'long', 'byte': 'unsigned char'}
IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')


class CatalogueError(Exception):
    pass


class Param:
    """One parameter: direction, kind and the type it names.

    dir   'in', 'out' or 'val' (a list passed by value)
    kind  'string', 'bool', 'long', 'double', 'int64', 'enum', 'object',
          'events' or 'list'
    type  the enumeration, interface or event interface for 'enum',
          'object' and 'events'; None otherwise
    elem  for 'list': 'string', 'double', 'long', 'byte' or 'object'
    elem_type  for a list of objects: the interface (or vqObject)
    """

    def __init__(self, dir, kind, type=None, elem=None, elem_type=None):
        self.dir, self.kind, self.type, self.elem, self.elem_type = dir, kind, type, elem, elem_type

    def text(self):
        """The parameter as the tables write it."""
        words = [self.dir, self.kind]
        if self.kind == 'list':
            words.append(self.elem)
            if self.elem == 'object':
                words.append(self.elem_type)
        elif self.type:
            words.append(self.type)
        return ' '.join(words)

    def qt_element(self):
        if self.elem == 'object':
            return self.elem_type + '*'
        return LIST_ELEMENTS[self.elem]

    def qt(self):
        """The parameter's type on the module side (Qt types)."""
        out = self.dir == 'out'
        if self.kind == 'string':
            return 'QString*' if out else 'QString const&'
        if self.kind in SCALARS:
            return SCALARS[self.kind] + ('*' if out else '')
        if self.kind == 'enum':
            return self.type + ('*' if out else '')
        if self.kind == 'object':
            return self.type + ('**' if out else '*')
        if self.kind == 'events':
            return self.type + '*'
        lst = 'QList<%s>' % self.qt_element()
        return {'in': lst + ' const&', 'out': lst + '*', 'val': lst}[self.dir]


class Method:
    def __init__(self, cls, slot, name, params):
        self.cls, self.slot, self.name, self.params = cls, slot, name, params

    def qt_params(self):
        return ', '.join(p.qt() for p in self.params)

    def signature(self):
        """Name with its Qt parameter types, e.g. 'CloseDocument(QString const&, bool)'."""
        return '%s(%s)' % (self.name, self.qt_params())


class Class:
    def __init__(self, id, interface, implementations, base, kind, group, count, events):
        self.id, self.interface, self.implementations = id, interface, implementations
        self.base, self.kind, self.group, self.count, self.events = base, kind, group, count, events
        self.methods = []

    @property
    def type_enumerator(self):
        return self.interface + 'Type'


class Event:
    def __init__(self, interface, slot, name, id, id_name, params):
        self.interface, self.slot, self.name, self.id, self.id_name, self.params = \
            interface, slot, name, id, id_name, params

    def qt_params(self):
        return ', '.join(p.qt() for p in self.params)

    def signature(self):
        return '%s(%s)' % (self.name, self.qt_params())


class EventInterface:
    def __init__(self, name):
        self.name = name
        self.events = []          # slot order
        self.cls = None           # the class that raises it

    @property
    def id_enum(self):
        return self.cls.interface + 'Event_id_e'

    def by_id(self):
        return sorted(self.events, key=lambda e: e.id)


class Enumeration:
    def __init__(self, order, name, count, combinable, source):
        self.order, self.name, self.count, self.combinable, self.source = order, name, count, combinable, source
        self.enumerators = []     # (name, value) in declaration order

    @property
    def stem(self):
        """The name without its suffix _e (the script maps' accessor stem)."""
        return self.name[:-2]


class Catalogue:
    def __init__(self):
        self.classes = []         # id order, index id - 1
        self.class_by_name = {}
        self.event_interfaces = []
        self.event_interface_by_name = {}
        self.enumerations = []    # table order
        self.enumeration_by_name = {}

    def object_type_enumerators(self):
        return ([('vqObjectUndefinedType', 0)] + [(c.type_enumerator, c.id) for c in self.classes]
                + [('vqObjectTypeCount', CLASS_COUNT + 1)])

    def class_names(self):
        """The script server's class-name table by type id (123 names)."""
        return ['vqObjectUndefined'] + [c.interface for c in self.classes] + ['vqObjectTypeC']


def _rows(path, columns):
    """(line number, cells) of the data lines of a tab-separated table."""
    try:
        rows = tsgen.read_table(path, header=columns)
    except OSError as e:
        raise CatalogueError('%s: %s' % (path, e.strerror))
    except tsgen.TableError as e:
        raise CatalogueError(str(e))
    for r in rows:
        if len(r.cells) != len(columns):
            raise CatalogueError('%s: %d columns, expected %d (%s)'
                                 % (r.where, len(r.cells), len(columns), ', '.join(columns)))
        if any(c != c.strip() or not c for c in r.cells):
            raise CatalogueError('%s: empty cell or stray blanks' % r.where)
        yield r.number, dict(zip(columns, r.cells))


def _int(where, text):
    if not re.match(r'^-?[0-9]+$', text):
        raise CatalogueError('%s: "%s" is not a number' % (where, text))
    return int(text)


def _ident(where, text):
    if not IDENT.match(text):
        raise CatalogueError('%s: "%s" is not a name' % (where, text))
    return text


def _param(where, text):
    w = text.split(' ')
    if len(w) < 2 or w[0] not in ('in', 'out', 'val'):
        raise CatalogueError('%s: bad parameter "%s"' % (where, text))
    d, k = w[0], w[1]
    if k == 'list':
        if len(w) == 3 and w[2] in LIST_ELEMENTS:
            return Param(d, k, elem=w[2])
        if len(w) == 4 and w[2] == 'object':
            return Param(d, k, elem='object', elem_type=_ident(where, w[3]))
        raise CatalogueError('%s: bad list parameter "%s"' % (where, text))
    if d == 'val':
        raise CatalogueError('%s: only lists pass by value: "%s"' % (where, text))
    if k in ('string',) + tuple(SCALARS):
        if len(w) != 2:
            raise CatalogueError('%s: bad parameter "%s"' % (where, text))
        return Param(d, k)
    if k in ('enum', 'object', 'events') and len(w) == 3:
        if k == 'events' and d != 'in':
            raise CatalogueError('%s: an event interface only passes in: "%s"' % (where, text))
        return Param(d, k, type=_ident(where, w[2]))
    raise CatalogueError('%s: bad parameter "%s"' % (where, text))


def _params(where, text):
    if text == '-':
        return []
    return [_param(where, p) for p in text.split(', ')]


def load(folder):
    cat = Catalogue()
    path = lambda n: os.path.join(folder, n)

    # classes
    for n, r in _rows(path('classes.tsv'),
                      ['id', 'interface', 'implementation', 'base', 'kind', 'group', 'methods', 'events']):
        where = 'classes.tsv:%d' % n
        cid = _int(where, r['id'])
        if cid != len(cat.classes) + 1:
            raise CatalogueError('%s: id %d out of order, expected %d' % (where, cid, len(cat.classes) + 1))
        name = _ident(where, r['interface'])
        if not name.startswith('vq') or name in cat.class_by_name:
            raise CatalogueError('%s: bad or repeated interface name %s' % (where, name))
        if r['kind'] not in KINDS:
            raise CatalogueError('%s: unknown kind %s' % (where, r['kind']))
        if r['group'] not in GROUPS:
            raise CatalogueError('%s: unknown group %s' % (where, r['group']))
        count = _int(where, r['methods'])
        if count < 1:
            raise CatalogueError('%s: %s declares no methods' % (where, name))
        c = Class(cid, name, r['implementation'].split(','), None if r['base'] == '-' else r['base'],
                  r['kind'], r['group'], count, None if r['events'] == '-' else r['events'])
        cat.classes.append(c)
        cat.class_by_name[name] = c
    if len(cat.classes) != CLASS_COUNT:
        raise CatalogueError('classes.tsv: %d classes, expected %d' % (len(cat.classes), CLASS_COUNT))

    # methods
    last = None
    for n, r in _rows(path('methods.tsv'), ['class', 'slot', 'method', 'params']):
        where = 'methods.tsv:%d' % n
        c = cat.class_by_name.get(r['class'])
        if c is None:
            raise CatalogueError('%s: unknown class %s' % (where, r['class']))
        if last is not None and c.id < last.id:
            raise CatalogueError('%s: %s out of id order' % (where, c.interface))
        if c is not last and c.methods:
            raise CatalogueError('%s: the methods of %s are not together' % (where, c.interface))
        last = c
        slot = _int(where, r['slot'])
        if slot != len(c.methods) + 1:
            raise CatalogueError('%s: %s slot %d, expected %d' % (where, c.interface, slot, len(c.methods) + 1))
        c.methods.append(Method(c, slot, _ident(where, r['method']), _params(where, r['params'])))

    # event interfaces
    for n, r in _rows(path('events.tsv'), ['interface', 'slot', 'method', 'id', 'idname', 'params']):
        where = 'events.tsv:%d' % n
        name = _ident(where, r['interface'])
        ei = cat.event_interface_by_name.get(name)
        if ei is None:
            if cat.event_interfaces and cat.event_interfaces[-1].events and name in cat.event_interface_by_name:
                raise CatalogueError('%s: the events of %s are not together' % (where, name))
            ei = EventInterface(name)
            cat.event_interfaces.append(ei)
            cat.event_interface_by_name[name] = ei
        elif cat.event_interfaces[-1] is not ei:
            raise CatalogueError('%s: the events of %s are not together' % (where, name))
        slot = _int(where, r['slot'])
        if slot != len(ei.events) + 1:
            raise CatalogueError('%s: %s slot %d, expected %d' % (where, name, slot, len(ei.events) + 1))
        ei.events.append(Event(name, slot, _ident(where, r['method']), _int(where, r['id']),
                               _ident(where, r['idname']), _params(where, r['params'])))

    # enumerations
    for n, r in _rows(path('enumerations.tsv'), ['order', 'enum', 'count', 'combinable', 'source']):
        where = 'enumerations.tsv:%d' % n
        order = _int(where, r['order'])
        if order != len(cat.enumerations) + 1:
            raise CatalogueError('%s: order %d, expected %d' % (where, order, len(cat.enumerations) + 1))
        name = _ident(where, r['enum'])
        if not name.endswith('_e') or name in cat.enumeration_by_name:
            raise CatalogueError('%s: bad or repeated enumeration name %s' % (where, name))
        if r['combinable'] not in ('yes', 'no'):
            raise CatalogueError('%s: combinable is yes or no' % where)
        src = r['source'].split(' ')
        if not (src == ['enumerators'] or src == ['classes'] or (len(src) == 2 and src[0] == 'events')):
            raise CatalogueError('%s: unknown source "%s"' % (where, r['source']))
        e = Enumeration(order, name, _int(where, r['count']), r['combinable'] == 'yes', src)
        cat.enumerations.append(e)
        cat.enumeration_by_name[name] = e
    prev = None
    for n, r in _rows(path('enumerators.tsv'), ['enum', 'name', 'value']):
        where = 'enumerators.tsv:%d' % n
        e = cat.enumeration_by_name.get(r['enum'])
        if e is None:
            raise CatalogueError('%s: unknown enumeration %s' % (where, r['enum']))
        if e.source != ['enumerators']:
            raise CatalogueError('%s: the names of %s are not listed here' % (where, e.name))
        if e is not prev and (e.enumerators or (prev is not None and e.order < prev.order)):
            raise CatalogueError('%s: the names of %s are not together or out of order' % (where, e.name))
        prev = e
        value = _int(where, r['value'])
        if not -2 ** 31 <= value < 2 ** 31:
            raise CatalogueError('%s: %d is not a 32-bit value' % (where, value))
        e.enumerators.append((_ident(where, r['name']), value))

    _derive_and_check(cat)
    return cat


def _derive_and_check(cat):
    # every class has its declared number of methods
    for c in cat.classes:
        if len(c.methods) != c.count:
            raise CatalogueError('methods.tsv: %s has %d methods, classes.tsv declares %d'
                                 % (c.interface, len(c.methods), c.count))
        seen = set()
        for m in c.methods:
            key = (m.name, m.qt_params())
            if key in seen:
                raise CatalogueError('methods.tsv: %s::%s is listed twice' % (c.interface, m.signature()))
            seen.add(key)

    # event interfaces and the classes that raise them
    for c in cat.classes:
        if c.events:
            ei = cat.event_interface_by_name.get(c.events)
            if ei is None:
                raise CatalogueError('classes.tsv: %s raises %s, which events.tsv lacks' % (c.interface, c.events))
            if ei.cls is not None:
                raise CatalogueError('classes.tsv: %s is raised by two classes' % c.events)
            ei.cls = c
            for slot, mname in ((2, 'RegisterEvents'), (3, 'UnRegisterEvents')):
                m = c.methods[slot - 1] if len(c.methods) >= slot else None
                if m is None or m.name != mname or [p.text() for p in m.params] != ['in events ' + ei.name]:
                    raise CatalogueError('methods.tsv: %s method %d must be %s(%s*)' % (c.interface, slot, mname, ei.name))
    for ei in cat.event_interfaces:
        if ei.cls is None:
            raise CatalogueError('events.tsv: no class raises %s' % ei.name)
        if ei.name != ei.cls.interface + 'Events':
            raise CatalogueError('events.tsv: %s must be named %sEvents' % (ei.name, ei.cls.interface))
        ids = sorted(e.id for e in ei.events)
        if ids != list(range(1, len(ei.events) + 1)):
            raise CatalogueError('events.tsv: the ids of %s must run from 1 without gaps' % ei.name)
        for e in ei.events:
            if e.id_name != '%s_%s_id' % (ei.cls.interface, e.name):
                raise CatalogueError('events.tsv: %s is not the id name of %s::%s' % (e.id_name, ei.name, e.name))

    # enumerations formed from the other tables
    for e in cat.enumerations:
        if e.source == ['classes']:
            if e.name != 'vqObjectType_e':
                raise CatalogueError('enumerations.tsv: only vqObjectType_e is formed from the classes')
            e.enumerators = cat.object_type_enumerators()
        elif e.source[0] == 'events':
            ei = cat.event_interface_by_name.get(e.source[1])
            if ei is None:
                raise CatalogueError('enumerations.tsv: %s names the unknown %s' % (e.name, e.source[1]))
            if e.name != ei.id_enum:
                raise CatalogueError('enumerations.tsv: the ids of %s are %s, not %s' % (ei.name, ei.id_enum, e.name))
            e.enumerators = [(ev.id_name, ev.id) for ev in ei.by_id()]
    if 'vqObjectType_e' not in cat.enumeration_by_name:
        raise CatalogueError('enumerations.tsv: vqObjectType_e is missing')
    for ei in cat.event_interfaces:
        if ei.id_enum not in cat.enumeration_by_name:
            raise CatalogueError('enumerations.tsv: %s is missing' % ei.id_enum)

    # every enumeration complete and sound; enumerator names unique in the whole interface
    taken = {c.interface: 'class' for c in cat.classes}
    taken.update({ei.name: 'event interface' for ei in cat.event_interfaces})
    taken.update({e.name: 'enumeration' for e in cat.enumerations})
    taken['vqObject'] = 'class'
    for e in cat.enumerations:
        if len(e.enumerators) != e.count:
            raise CatalogueError('enumerators.tsv: %s has %d names, enumerations.tsv declares %d'
                                 % (e.name, len(e.enumerators), e.count))
        values = {}
        for name, value in e.enumerators:
            if not name.startswith('vq'):
                raise CatalogueError('enumerators.tsv: %s of %s does not begin with vq' % (name, e.name))
            if name in taken:
                raise CatalogueError('enumerators.tsv: %s of %s is already the name of a %s' % (name, e.name, taken[name]))
            taken[name] = 'name of ' + e.name
            if value in values:
                raise CatalogueError('enumerators.tsv: %s and %s of %s share the value %d'
                                     % (values[value], name, e.name, value))
            values[value] = name

    # every type a parameter names exists
    def check_params(where, params):
        for p in params:
            if p.kind == 'enum' and p.type not in cat.enumeration_by_name:
                raise CatalogueError('%s: unknown enumeration %s' % (where, p.type))
            for t in ([p.type] if p.kind == 'object' else []) + ([p.elem_type] if p.elem == 'object' else []):
                if t != 'vqObject' and t not in cat.class_by_name:
                    raise CatalogueError('%s: unknown interface %s' % (where, t))
            if p.kind == 'events' and p.type not in cat.event_interface_by_name:
                raise CatalogueError('%s: unknown event interface %s' % (where, p.type))
    for c in cat.classes:
        for m in c.methods:
            check_params('methods.tsv: %s::%s' % (c.interface, m.name), m.params)
    for ei in cat.event_interfaces:
        for ev in ei.events:
            if any(p.dir != 'in' for p in ev.params):
                raise CatalogueError('events.tsv: %s::%s: notifications take no out-parameters' % (ei.name, ev.name))
            check_params('events.tsv: %s::%s' % (ei.name, ev.name), ev.params)
