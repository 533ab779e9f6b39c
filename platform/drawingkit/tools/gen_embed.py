#!/usr/bin/env python3
"""Embeds a text file as a C string: gen_embed.py INPUT OUTPUT.cpp SYMBOL"""
import sys
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, in a folder above this one.
sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402


def main():
    src, out, sym = sys.argv[1:4]
    with open(src, 'rb') as f:
        data = f.read()
    lines = ['// Generated from %s by gen_embed.py; do not edit.\n' % src.rsplit('/', 1)[-1],
             '#include <cstddef>\n\n', 'extern const char %s[];\nextern const size_t %sSize;\n' % (sym, sym),
             'const char %s[] =\n' % sym]
    for line in data.decode('utf-8').splitlines(True):
        esc = line.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n').replace('\r', '\\r')
        lines.append('  "%s"\n' % esc)
    lines.append('  "";\n')
    lines.append('const size_t %sSize = sizeof(%s) - 1;\n' % (sym, sym))
    tsgen.write(out, ''.join(lines))


if __name__ == '__main__':
    main()
