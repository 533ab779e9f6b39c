#!/usr/bin/env python3
"""Writes the drop-down list classes of the toolbars from style_lists.tsv:
one header and source per class (each list and its preview variant) and
CJxStyleLists.h, which includes them all.

gen_style_lists.py <table> <folder>         writes them
gen_style_lists.py --list <table> <folder>  prints their paths, one a line"""
import os
import sys
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, in a folder above this one.
sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402

COLUMNS = ["class", "preview", "source", "variable", "form"]
FORMS = {
    "plain": ("QWidget* parent, CJxDatabase* database, bool followsDrawing", "parent, database",
              "SetFollowsDrawing(followsDrawing);"),
    "weights": ("QWidget* parent, CJxDatabase* database", "parent, database", "SetFollowsDrawing(true);"),
    "plot": ("bool byEntries, bool normal, QWidget* parent, CJxDatabase* database, bool followsDrawing, "
             "const CJxString* description", "parent, database",
             "(void)byEntries;\n  (void)normal;\n  (void)description;\n  SetFollowsDrawing(followsDrawing);"),
}


def rows(table):
    try:
        table_rows = tsgen.read_table(table, header=COLUMNS)
    except tsgen.TableError as e:
        raise SystemExit(str(e))
    for row in table_rows:
        parts = row.cells
        if len(parts) != len(COLUMNS) or parts[4] not in FORMS:
            raise SystemExit("style_lists.tsv: bad row: %s" % "\t".join(parts))
        yield parts


def files(table, folder):
    names = ["CJxStyleLists.h"]
    for cls, preview, _, _, _ in rows(table):
        for name in (cls, preview):
            names += [name + ".h", name + ".cpp"]
    return [os.path.join(folder, name) for name in names]


def write(table, folder):
    includes = []
    for cls, preview, source, variable, form in rows(table):
        params, _, body = FORMS[form]
        for name, base, is_preview in ((cls, "CJxQtStyleComboBox", False), (preview, cls, True)):
            header = ["#pragma once",
                      "// Generated from style_lists.tsv by gen_style_lists.py: do not edit.",
                      "// The toolbar list of %s%s." % (variable, ", as a preview that sets nothing" if is_preview else ""),
                      '#include "%s.h"' % base, "", "class %s : public %s {" % (name, base), "  Q_OBJECT",
                      "public:", "  %s(%s);" % (name, params)]
            if not is_preview:
                header += ["", "protected:",
                           "  %s(%s, bool preview);" % (name, params)]
            header += ["};", ""]
            if base == "CJxQtStyleComboBox":
                header[3] = '#include "CJxQtStyleComboBox.h"'
            tsgen.write(os.path.join(folder, name + ".h"), "\n".join(header))
            args = ", ".join(a.split()[-1].lstrip("*") for a in params.split(", "))
            if not is_preview:
                source_text = [
                    '#include "%s.h"' % name, "",
                    "%s::%s(%s) : %s(%s, false) {}" % (name, name, params, name, args), "",
                    "%s::%s(%s, bool preview)" % (name, name, params),
                    "  : CJxQtStyleComboBox(parent, database, CJxQtStyleComboBox::%s, \"%s\", preview)" % (source, variable),
                    "{", "  %s" % body, "}", ""]
            else:
                source_text = ['#include "%s.h"' % name, "",
                               "%s::%s(%s) : %s(%s, true) {}" % (name, name, params, base, args), ""]
            tsgen.write(os.path.join(folder, name + ".cpp"), "\n".join(source_text))
            includes.append('#include "%s.h"' % name)
    tsgen.write(os.path.join(folder, "CJxStyleLists.h"),
                "#pragma once\n// Generated from style_lists.tsv by gen_style_lists.py: every toolbar list.\n"
                + "\n".join(includes) + "\n")


def main():
    listing, args = tsgen.list_mode(sys.argv[1:])
    if len(args) != 2:
        raise SystemExit(__doc__)
    if listing:
        tsgen.print_list(files(*args))
    else:
        write(*args)


if __name__ == "__main__":
    main()
