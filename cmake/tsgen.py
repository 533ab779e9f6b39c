"""What the build's generators share: reading their tables, writing their
outputs, and the list mode.

A generator is a script that CMake runs through ts_generate() (TsGenerate.cmake
beside this file) to write sources from checked-in tables. It finds this
module above its own folder and keeps its own logic:

    sys.dont_write_bytecode = True
    sys.path.insert(0, <the folder of this file>)
    import tsgen

Tables are UTF-8 text, one row a line, the cells separated by tabs (empty
cells count) or, for tables aligned by hand, by runs of blanks. Blank lines
and lines whose first character other than a blank is "#" are comments. A
comment made only of tab-separated column names ("#id<TAB>name<TAB>...")
before the first row is the table's header row; a generator that names the
columns it reads has them checked against it.

An output is written only when its bytes change, through a temporary file in
its folder renamed over it: an unchanged output keeps its time stamp, so
nothing that depends on it is built again, and an interrupted run never
leaves half a file.

The list mode: a generator called with --list before its other arguments
prints the paths of the files that the same call without --list writes, one
a line, and writes nothing. CMake reads them at configure time.
"""
import collections
import os
import re
import sys
import tempfile

__all__ = ['TableError', 'Row', 'read_table', 'write', 'list_mode', 'print_list', 'emit']

LIST = '--list'
HEADER_NAME = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')

# The permissions a file made with open() would have.
_UMASK = os.umask(0)
os.umask(_UMASK)


class TableError(ValueError):
    """A table that does not read; the message names its file and line."""


class Row(collections.namedtuple('Row', 'file number cells')):
    """A data row: the table's file name, the line number and the cells."""
    __slots__ = ()

    @property
    def where(self):
        """"<table file name>:<line number>", as messages name a row."""
        return '%s:%d' % (self.file, self.number)


def read_table(path, sep='\t', header=None):
    """The data rows of a table in their order, as Row objects.

    sep is the cell separator: a tab (every tab separates, so empty cells
    stay), or None for runs of blanks. header, the names of the columns the
    generator reads, must match the table's header row where it has one.
    Raises OSError for a file that does not open, TableError for text that
    is not UTF-8 or a header row that names other columns."""
    name = os.path.basename(path)
    with open(path, 'rb') as f:
        data = f.read()
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError as e:
        raise TableError('%s:%d: not UTF-8 text' % (name, data.count(b'\n', 0, e.start) + 1))
    # Line ends as text files read them: \r\n and \r end a line too.
    text = text.replace('\r\n', '\n').replace('\r', '\n')
    rows = []
    for number, line in enumerate(text.split('\n'), 1):
        content = line.strip(' \t')
        if not content:
            continue
        if content.startswith('#'):
            names = content[1:].split('\t')
            if header is not None and not rows and sep == '\t' and len(names) > 1 \
                    and all(HEADER_NAME.match(n) for n in names) and names != list(header):
                raise TableError('%s:%d: the header row names the columns %s; the generator reads %s'
                                 % (name, number, ', '.join(names), ', '.join(header)))
            continue
        rows.append(Row(name, number, line.split(sep)))
    return rows


def write(path, data):
    """Writes data (text, as UTF-8, or bytes) to path unless the file holds
    exactly those bytes already, making its folder where needed. Returns
    whether it wrote."""
    if isinstance(data, str):
        data = data.encode('utf-8')
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return False
    except OSError:
        pass  # none yet, or unreadable: the write below says why
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix='.%s.' % os.path.basename(path), suffix='.tmp')
    try:
        with os.fdopen(fd, 'wb') as f:
            os.fchmod(f.fileno(), 0o666 & ~_UMASK)
            f.write(data)
        os.replace(tmp, path)
    except BaseException:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        raise
    return True


def list_mode(args):
    """(listing, the other arguments): whether args start with --list."""
    args = list(args)
    if args[:1] == [LIST]:
        return True, args[1:]
    return False, args


def print_list(paths):
    """The list mode's answer: the paths, one a line."""
    sys.stdout.write(''.join(p + '\n' for p in paths))


def emit(files, listing):
    """The end of a generator with a list mode. files maps each output's path
    to its content (text or bytes) or a function making it. Listing, prints
    the paths in order; otherwise makes every content first, so that a fault
    stops the generator before it writes anything, then writes them."""
    paths = sorted(files)
    if listing:
        print_list(paths)
        return
    contents = [(p, files[p]() if callable(files[p]) else files[p]) for p in paths]
    for path, data in contents:
        write(path, data)
