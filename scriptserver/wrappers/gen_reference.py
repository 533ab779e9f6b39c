#!/usr/bin/python3
"""Writes the reference of the functions a script can call, from the wire
table and the API catalogue: one Markdown table per class, in the order of
the table, and the names of every enumeration an argument or a reply uses.

Usage: gen_reference.py <wire.tsv> <catalogue folder> <out file>

The rows are read and checked as gen_wrappers.py reads and checks them for
the wrappers it writes, so the reference lists exactly what the built add-in
answers; a row it can't read fails the build as it fails there.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_wrappers  # noqa: E402
from gen_wrappers import tsgen  # noqa: E402

SCALARS = {'bool': 'true or false', 'long': 'integer', 'int64': 'integer (64 bits)', 'double': 'number',
           'string': 'string'}
NOTES = {
    'command': 'off with `allowCommands="0"`',
    'untouched': 'a failed call replies "" for the result',
    'after-reply': 'replies null first, then acts',
    'aligned': 'both lists keep only entities with a class',
    'turned': 'the flag in the sense its name says',
    'limit': 'refused beyond 100,000 new entities',
    'needs-points': 'an empty coordinate list replies false and selects nothing',
    'own-file': 'only its own file, under the home folder or a writable folder',
    'path': 'the file only under the home folder or a writable folder',
    'drawing-path': 'the file only under the home folder or a writable folder',
    'closing-save': 'saves only under the home folder or a writable folder',
}


def anchor(name):
    return name.lower()


def kind_text(kind, enums, classes):
    """A kind of the table as the reference shows it; an enumeration and a
    class with a table of its own link to it."""
    if kind.startswith('list '):
        element = kind[5:]
        return 'array of ' + ('references' if element == 'object' else SCALARS.get(element, element) + 's')
    if kind in SCALARS:
        return SCALARS[kind]
    if kind in enums:
        return '[%s](#%s)' % (kind, anchor(kind))
    if kind == 'vqObject':
        return 'reference (any class)'
    if kind in classes:
        return 'reference to [%s](#%s)' % (kind, anchor(kind))
    return 'reference to `%s`' % kind


def cell(text):
    return text.replace('|', '\\|')


def arguments_text(row, enums, classes):
    if not row.args:
        return '—'
    return '<br>'.join('%d. %s: %s' % (i, name, kind_text(kind, enums, classes))
                       for i, (name, kind) in enumerate(row.args))


def reply_text(row, enums, classes):
    if not row.outs:
        return 'null'
    if row.returns:
        return kind_text(row.outs[0][1], enums, classes)
    return '{' + ', '.join('"%s": %s' % (name, kind_text(kind, enums, classes)) for name, kind in row.outs) + '}'


def notes_text(row):
    words = []
    for key in row.notes:
        if key == 'special':
            continue
        text = NOTES.get(key)
        if text and text not in words:
            words.append(text)
    return '; '.join(words)


PREAMBLE = '''# Functions of the script server

Generated at build time by `scriptserver/wrappers/gen_reference.py` from
`scriptserver/wrappers/wire.tsv` and the API catalogue
(`VQAPI/API/catalogue`): every function a request can name, by the class of
its owner. How to connect and what a request looks like:
`scriptserver/README.md`; a sample client: `samples/scriptclient/`.

A request is one JSON object, its reply one JSON value:

    {"functionName": "InsertLine",
     "owner": {"type": "vqSketchManager", "macroId": 1834502, "id": 920113},
     "args": [0, 0, 0, 10, 5, 0]}

- `owner` is an object reference from an earlier reply; the first one is
  the script manager's `{"type": "jsScriptManager", "macroId": 0, "id": 0}`,
  whose `getApplication` answers the application.
- `args` are positional, in the order of the table (numbered from 0).
  An enumeration is a string of its names (several joined by ";" for
  flags); an object is its reference (null, or a reference the
  connection's depots don't hold or of another class, passes no object);
  an array is a JSON array.
- The reply is null when the function gives nothing, the value itself when
  it gives one result, and an object of named results otherwise (an object
  result that is null is left out). A call the application could not make
  answers the results' first values (null for an object).
- A function the owner's class doesn't have (names are exact, with case)
  answers `{"message": "<type>.<function>: no such function", "name": "vqJServerError"}`,
  an argument missing or of another kind
  `{"message": "<type>.<function>: arguments[<i>], <name>, should be type <kind>", "name": "vqJServerError"}`.
- Every object handed out stays in the connection's depot (its `macroId`)
  until `release` is called on it, `releaseAll` on the application, or the
  connection closes.
- "writable folder": a `<writableFolder path="..."/>` inside the
  `vqJServerAddin` element of vqJServerAddin.xml.

'''


def reference(rows, cat):
    enums = {e.name: e for e in cat.enumerations}
    order = []
    for r in rows:
        if r.cls not in order:
            order.append(r.cls)
    classes = set(order)
    out = [PREAMBLE, '## Classes\n\n']
    out.append('- [jsScriptManager](#jsscriptmanager) (1 function)\n')
    for c in order:
        count = sum(1 for r in rows if r.cls == c)
        out.append('- [%s](#%s) (%d function%s)\n' % (c, anchor(c), count, '' if count == 1 else 's'))
    others = [c.interface for c in cat.classes if c.interface not in order]
    out.append('- [Every other class](#every-other-class) (%d classes: `release` only)\n' % len(others))
    out.append('- [Enumerations](#enumerations)\n\n')

    out.append('## jsScriptManager\n\nThe owner `{"type": "jsScriptManager", "macroId": 0, "id": 0}`.\n\n'
               '| function | arguments | reply | notes |\n|---|---|---|---|\n'
               '| `getApplication` | — | reference to [vqApplication](#vqapplication) | '
               'each call opens a new depot (the reply\'s `macroId`) |\n\n')
    used = []
    for c in order:
        out.append('## %s\n\n| function | arguments | reply | notes |\n|---|---|---|---|\n' % c)
        for r in (r for r in rows if r.cls == c):
            out.append('| `%s` | %s | %s | %s |\n' % (cell(r.wire), cell(arguments_text(r, enums, classes)),
                                                   cell(reply_text(r, enums, classes)), cell(notes_text(r))))
            for _, kind in r.args + r.outs:
                if kind in enums and kind not in used:
                    used.append(kind)
        out.append('\n')

    out.append('## Every other class\n\nThese classes answer only `release` so far (their functions come with '
               'their rows of the wire table):\n\n')
    out.append(', '.join('`%s`' % c for c in others) + '.\n\n')

    out.append('## Enumerations\n\nThe names an enumeration argument takes and a reply gives, with their '
               'values. For the flag enumerations several names joined by ";" are combined.\n\n')
    for name in sorted(used, key=lambda n: enums[n].order):
        e = enums[name]
        flags = ' (flags)' if e.combinable else ''
        out.append('### %s\n\n%s%s\n\n' % (name, ', '.join('`%s` %d' % (n, v) for n, v in e.enumerators), flags))
    return ''.join(out)


def main(argv):
    listing, args = tsgen.list_mode(argv[1:])
    if len(args) != 3:
        sys.stderr.write(__doc__)
        return 2
    wire, tables, target = args
    if listing:
        tsgen.print_list([target])
        return 0
    sys.path.insert(0, tables)
    import catalogue  # noqa: E402
    try:
        cat = catalogue.load(tables)
        rows = [gen_wrappers.Row(r.number, r.cells, cat) for r in tsgen.read_table(wire)]
    except (catalogue.CatalogueError, gen_wrappers.WireError, tsgen.TableError) as e:
        sys.stderr.write('gen_reference.py: %s\n' % e)
        return 1
    tsgen.write(target, reference(rows, cat))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
