#!/usr/bin/env python3
"""Embeds a text file as a C string: gen_embed.py INPUT OUTPUT.cpp SYMBOL"""
import sys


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
    text = ''.join(lines)
    try:
        with open(out, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
