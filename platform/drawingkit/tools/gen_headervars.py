#!/usr/bin/env python3
"""Generates the drawing database's header-variable code from its table.

Usage: gen_headervars.py TABLE OUTDIR

Writes into OUTDIR:
  OdDbHeaderVarsDecl.inc     getters and setters, inside class OdDbDatabase
  OdDbHeaderVarsReactor.inc  per-variable notifications of OdDbDatabaseReactor
  OdDbHeaderVarsFree.inc     the odDbSetNAME functions
  OdDbDimVarsDecl.inc        dimension-variable accessors of dimension styles
  OdDbHeaderVarIndex.h       indices of the table (kit-internal)
  OdDbHeaderVarsTable.cpp    the table and every definition
"""
import os
import sys
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, in a folder above this one.
sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402

CPP = {
    'b': 'bool', 'c': 'OdInt8', 's': 'OdInt16', 'i': 'OdInt32', 'l': 'OdInt64', 'd': 'double',
    'S': 'OdString', 'P2': 'OdGePoint2d', 'P3': 'OdGePoint3d', 'V3': 'OdGeVector3d',
    'DT': 'OdDbDate', 'CP': 'OdCodePageId', 'LW': 'OdDb::LineWeight', 'CL': 'OdCmColor',
    'H': 'OdDbHandle', 'ID': 'OdDbObjectId', 'REF': 'OdDbObjectId',
}
KIND = {
    'b': 'kHvBool', 'c': 'kHvInt8', 's': 'kHvInt16', 'i': 'kHvInt32', 'l': 'kHvInt64', 'd': 'kHvDouble',
    'S': 'kHvString', 'P2': 'kHvPoint2d', 'P3': 'kHvPoint3d', 'V3': 'kHvVector3d', 'DT': 'kHvDate',
    'CP': 'kHvCodePage', 'LW': 'kHvLineWeight', 'CL': 'kHvColor', 'H': 'kHvHandle', 'ID': 'kHvNamedId',
    'REF': 'kHvRef',
}
TABLES = {
    'LAYER': 'kHvrLayer', 'LTYPE': 'kHvrLinetype', 'STYLE': 'kHvrTextStyle', 'DIMSTYLE': 'kHvrDimStyle',
    'UCS': 'kHvrUCS', 'BLOCK': 'kHvrBlock', 'MLSTYLE': 'kHvrMLineStyle', 'TABLESTYLE': 'kHvrTableStyle',
    'MLEADERSTYLE': 'kHvrMLeaderStyle',
}
BYREF = {'S', 'P2', 'P3', 'V3', 'DT', 'CL', 'H', 'ID', 'REF'}


class Var:
    pass


def parse(path):
    out = []
    for row in tsgen.read_table(path, sep=None):
        lineno, cols = row.number, row.cells
        if len(cols) < 6:
            raise SystemExit('%s:%d: too few columns' % (path, lineno))
        v = Var()
        v.name, t, code, v.en, v.me, minver = cols[:6]
        flags = cols[6].split(',') if len(cols) > 6 else []
        v.table = ''
        if t.startswith('ID:'):
            v.table = t[3:]
            t = 'ID'
            if v.table not in TABLES:
                raise SystemExit('%s:%d: unknown table %s' % (path, lineno, v.table))
        if t not in CPP:
            raise SystemExit('%s:%d: unknown type %s' % (path, lineno, t))
        v.type = t
        v.code = -1 if code == '-' else int(code)
        v.minver = 0 if minver == '-' else int(minver)
        if v.me == '=':
            v.me = v.en
        v.ro = 'ro' in flags
        v.readByName = 'readbyname' in flags
        v.computed = 'computed' in flags
        v.own = 'own' in flags
        v.dim = -1
        v.dxf = '$' + v.name
        v.check = None
        for fl in flags:
            if fl.startswith('dim='):
                v.dim = int(fl[4:])
            elif fl.startswith('dxf='):
                v.dxf = fl[4:]
            elif fl.startswith('check='):
                v.check = parse_check(fl[6:], path, lineno)
        if v.check is not None:
            if t not in ('b', 'c', 's', 'i', 'l', 'LW'):
                raise SystemExit('%s:%d: a check on a variable of type %s' % (path, lineno, t))
            for d in (v.en, v.me):
                if not accepts(v.check, int(d)):
                    raise SystemExit('%s:%d: the default %s fails the check' % (path, lineno, d))
        for d in (v.en, v.me):
            if d.startswith('"') and d != '""':
                raise SystemExit('%s:%d: quoted default' % (path, lineno))
        out.append(v)
    return out


def parse_check(text, path, lineno):
    """A check of the values a variable may take: LO..HI (inclusive) or
    v|v|... (the values listed)."""
    try:
        if '..' in text:
            lo, hi = text.split('..')
            return ('range', int(lo), int(hi))
        return ('values', [int(x) for x in text.split('|')])
    except ValueError:
        raise SystemExit('%s:%d: bad check %r' % (path, lineno, text))


def accepts(check, value):
    if check[0] == 'range':
        return check[1] <= value <= check[2]
    return value in check[1]


def check_init(v):
    if v.check is None:
        return '{kHvcNone, 0, 0, nullptr, 0}'
    if v.check[0] == 'range':
        return '{kHvcRange, %d, %d, nullptr, 0}' % (v.check[1], v.check[2])
    return '{kHvcValues, 0, 0, kHvValues_%s, %d}' % (ident(v.name), len(v.check[1]))


def cstr(s):
    if s == '""':
        s = ''
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'


def ident(name):
    # Every use puts a prefix before the name, so 3DDWFPREC needs nothing.
    return name


def param(v):
    t = CPP[v.type]
    return ('const %s&' % t) if v.type in BYREF else t


def lower_dim(name):
    return name.lower()


def set_dim(name):
    low = name.lower()
    return 'set' + low[0].upper() + low[1:]


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    table, outdir = sys.argv[1], sys.argv[2]
    vs = parse(table)
    names = set()
    for v in vs:
        if v.name in names:
            raise SystemExit('duplicate variable ' + v.name)
        names.add(v.name)
    dims = [v for v in vs if v.dim >= 0]

    head = '// Generated from HeaderVariables.tbl by gen_headervars.py; do not edit.\n'

    decl = [head]
    for v in vs:
        n = v.name
        decl.append('  virtual %s get%s() const;\n' % (CPP[v.type], n))
        if not v.ro:
            decl.append('  virtual void set%s(%s value);\n' % (n, param(v)))
    for v in dims:
        decl.append('  %s %s() const { return get%s(); }\n' % (CPP[v.type], lower_dim(v.name), v.name))
        decl.append('  void %s(%s value) { set%s(value); }\n' % (set_dim(v.name), param(v), v.name))
    tsgen.write(os.path.join(outdir, 'OdDbHeaderVarsDecl.inc'), ''.join(decl))

    rea = [head]
    for v in vs:
        i = ident(v.name)
        rea.append('  virtual void headerSysVar_%s_WillChange(const OdDbDatabase*) {}\n' % i)
        rea.append('  virtual void headerSysVar_%s_Changed(const OdDbDatabase*) {}\n' % i)
    tsgen.write(os.path.join(outdir, 'OdDbHeaderVarsReactor.inc'), ''.join(rea))

    free = [head]
    for v in vs:
        free.append('ODKIT_API void odDbSet%s(OdDbDatabase& db, %s value, bool bUndo = false);\n' % (ident(v.name), param(v)))
        free.append('inline void odDbSet%s(OdDbDatabase* db, %s value, bool bUndo = false) { odDbSet%s(*db, value, bUndo); }\n'
                    % (ident(v.name), param(v), ident(v.name)))
    tsgen.write(os.path.join(outdir, 'OdDbHeaderVarsFree.inc'), ''.join(free))

    dd = [head]
    for v in dims:
        dd.append('  %s %s() const;\n' % (CPP[v.type], lower_dim(v.name)))
        dd.append('  void %s(%s value);\n' % (set_dim(v.name), param(v)))
    tsgen.write(os.path.join(outdir, 'OdDbDimVarsDecl.inc'), ''.join(dd))

    idx = [head, '#pragma once\n\n', 'enum OdDbHeaderVarIndex {\n']
    for v in vs:
        idx.append('  kHv_%s,\n' % ident(v.name))
    idx.append('  kHvCount\n};\n\n')
    idx.append('// Dimension variables in the order a dimension style keeps them.\nenum OdDbDimVarIndex {\n')
    for v in dims:
        idx.append('  kDv_%s,\n' % ident(v.name))
    idx.append('  kDvCount\n};\n')
    tsgen.write(os.path.join(outdir, 'OdDbHeaderVarIndex.h'), ''.join(idx))

    cpp = [head, '#include "OdDbHeaderVarAccess.h"\n', '#include "OdDbDimStyleTableRecord.h"\n\n']
    cpp.append('namespace {\n')
    for v in vs:
        i = ident(v.name)
        cpp.append('OdResBufPtr svGet_%s(const OdDbDatabase* db) { return odDbHvToResBuf(db, %s(db->get%s()), kHv_%s); }\n'
                   % (i, CPP[v.type], v.name, i))
        if not v.ro and not v.readByName:
            cpp.append('void svSet_%s(OdDbDatabase* db, const OdResBuf* rb) { db->set%s(odDbHvFromResBuf<%s>(db, rb, kHv_%s)); }\n'
                       % (i, v.name, CPP[v.type], i))
    for v in vs:
        if v.check is not None and v.check[0] == 'values':
            cpp.append('const OdInt32 kHvValues_%s[] = {%s};\n' % (ident(v.name), ', '.join(str(x) for x in v.check[1])))
    cpp.append('} // namespace\n\n')
    cpp.append('const OdDbHeaderVarDef g_odDbHeaderVars[kHvCount] = {\n')
    for v in vs:
        i = ident(v.name)
        flags = []
        if v.ro:
            flags.append('kHvfReadOnly')
        if v.computed:
            flags.append('kHvfComputed')
        cpp.append('  { L"%s", %s, %s, %s, %d, %d, %d, %s, %s, %s, svGet_%s, %s, '
                   '&OdDbDatabaseReactor::headerSysVar_%s_WillChange, &OdDbDatabaseReactor::headerSysVar_%s_Changed, %s },\n'
                   % (v.name, cstr(v.dxf), KIND[v.type], TABLES.get(v.table, 'kHvrNone'), v.code, v.dim, v.minver,
                      '|'.join(flags) or '0', cstr(v.en), cstr(v.me), i, ('svSet_%s' % i) if not v.ro and not v.readByName else 'nullptr', i, i,
                      check_init(v)))
    cpp.append('};\n\n')
    cpp.append('const int g_odDbDimVarHeaderIndex[kDvCount] = {\n')
    for v in dims:
        cpp.append('  kHv_%s,\n' % ident(v.name))
    cpp.append('};\n\n')
    for v in vs:
        i = ident(v.name)
        t = CPP[v.type]
        if not v.own:
            cpp.append('%s OdDbDatabase::get%s() const { return odDbHvGet<%s>(this, kHv_%s); }\n' % (t, v.name, t, i))
        if not v.ro and not v.own:
            cpp.append('void OdDbDatabase::set%s(%s value) { odDbHvSet<%s>(this, kHv_%s, value); }\n' % (v.name, param(v), t, i))
        cpp.append('void odDbSet%s(OdDbDatabase& db, %s value, bool bUndo) { odDbHvStore<%s>(&db, kHv_%s, value, bUndo); }\n'
                   % (i, param(v), t, i))
    for v in dims:
        i = ident(v.name)
        t = CPP[v.type]
        cpp.append('%s OdDbDimStyleTableRecord::%s() const { return odDbDimGet<%s>(this, kDv_%s); }\n' % (t, lower_dim(v.name), t, i))
        cpp.append('void OdDbDimStyleTableRecord::%s(%s value) { odDbDimSet<%s>(this, kDv_%s, value); }\n'
                   % (set_dim(v.name), param(v), t, i))
    tsgen.write(os.path.join(outdir, 'OdDbHeaderVarsTable.cpp'), ''.join(cpp))


if __name__ == '__main__':
    main()
