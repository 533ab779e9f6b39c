#!/usr/bin/env python3
"""Generates the host variables of OdDbHostAppServices from their table.

Usage: gen_hostvars.py TABLE OUTDIR

Writes OdDbHostVarsDecl.inc (accessors and storage, inside the class) and
OdDbHostVarsTable.cpp (definitions and the variable-dictionary entries).
"""
import os
import sys
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, in a folder above this one.
sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402

CPP = {'b': 'bool', 'c': 'OdInt8', 's': 'OdInt16', 'u': 'OdUInt32', 'd': 'double', 'S': 'OdString',
       'LW': 'OdDb::LineWeight', 'PI': 'OdDb::ProxyImage'}


def literal(t, v):
    if t == 'S':
        return 'L"%s"' % ('' if v == '""' else v)
    if t == 'b':
        return 'true' if v == '1' else 'false'
    if t in ('LW', 'PI'):
        return '%s(%s)' % (CPP[t], v)
    if t == 'd':
        return v if ('.' in v or 'e' in v) else v + '.0'
    return v


def main():
    table, outdir = sys.argv[1], sys.argv[2]
    rows = []
    for row in tsgen.read_table(table, sep=None):
        if len(row.cells) < 3:
            raise SystemExit('%s: too few columns' % row.where)
        name, t, d = row.cells[:3]
        if t not in CPP:
            raise SystemExit('unknown type ' + t)
        rows.append((name, t, d))
    head = '// Generated from HostVariables.tbl by gen_hostvars.py; do not edit.\n'
    decl = [head, 'public:\n']
    for n, t, d in rows:
        ref = 'const OdString&' if t == 'S' else CPP[t]
        decl.append('  virtual %s get%s() const { return m_hv%s; }\n' % (CPP[t], n, n))
        decl.append('  virtual void set%s(%s value) { m_hv%s = value; }\n' % (n, ref, n))
    decl.append('private:\n')
    for n, t, d in rows:
        decl.append('  %s m_hv%s = %s;\n' % (CPP[t], n, literal(t, d)))
    decl.append('public:\n')
    tsgen.write(os.path.join(outdir, 'OdDbHostVarsDecl.inc'), ''.join(decl))

    cpp = [head, '#include "OdDbHostVarAccess.h"\n\n', 'namespace {\n']
    for n, t, d in rows:
        cpp.append('OdResBufPtr hsvGet_%s(const OdDbDatabase* db) { return odDbHostVarToResBuf(odDbHostServicesOf(db)->get%s()); }\n' % (n, n))
        cpp.append('void hsvSet_%s(OdDbDatabase* db, const OdResBuf* rb) { odDbHostServicesOf(db)->set%s(odDbHostVarFromResBuf<%s>(rb, L"%s")); }\n'
                   % (n, n, CPP[t], n))
    cpp.append('} // namespace\n\n')
    cpp.append('const OdDbHostVarDef g_odDbHostVars[] = {\n')
    restype = {'b': 5003, 'c': 5003, 's': 5003, 'u': 5010, 'd': 5001, 'S': 5005, 'LW': 5003, 'PI': 5003}
    for n, t, d in rows:
        cpp.append('  { L"%s", %d, hsvGet_%s, hsvSet_%s },\n' % (n, restype[t], n, n))
    cpp.append('  { nullptr, 0, nullptr, nullptr }\n};\n')
    tsgen.write(os.path.join(outdir, 'OdDbHostVarsTable.cpp'), ''.join(cpp))


if __name__ == '__main__':
    main()
