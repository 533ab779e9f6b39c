#!/usr/bin/env python3
"""Writes the drop-down list classes of the toolbars from style_lists.tsv:
one header and source per class (each list and its preview variant) and
CJxStyleLists.h, which includes them all.

gen_style_lists.py list <table>            names the files written
gen_style_lists.py write <table> <folder>  writes them"""
import os
import sys

FORMS = {
    "plain": ("QWidget* parent, CJxDatabase* database, bool followsDrawing", "parent, database",
              "SetFollowsDrawing(followsDrawing);"),
    "weights": ("QWidget* parent, CJxDatabase* database", "parent, database", "SetFollowsDrawing(true);"),
    "plot": ("bool byEntries, bool normal, QWidget* parent, CJxDatabase* database, bool followsDrawing, "
             "const CJxString* description", "parent, database",
             "(void)byEntries;\n  (void)normal;\n  (void)description;\n  SetFollowsDrawing(followsDrawing);"),
}


def rows(table):
    with open(table, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 5 or parts[4] not in FORMS:
                raise SystemExit("style_lists.tsv: bad row: %s" % line)
            yield parts


def files(table):
    names = ["CJxStyleLists.h"]
    for cls, preview, _, _, _ in rows(table):
        for name in (cls, preview):
            names += [name + ".h", name + ".cpp"]
    return names


def write(table, folder):
    os.makedirs(folder, exist_ok=True)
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
            with open(os.path.join(folder, name + ".h"), "w", encoding="utf-8") as f:
                f.write("\n".join(header))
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
            with open(os.path.join(folder, name + ".cpp"), "w", encoding="utf-8") as f:
                f.write("\n".join(source_text))
            includes.append('#include "%s.h"' % name)
    with open(os.path.join(folder, "CJxStyleLists.h"), "w", encoding="utf-8") as f:
        f.write("#pragma once\n// Generated from style_lists.tsv by gen_style_lists.py: every toolbar list.\n")
        f.write("\n".join(includes) + "\n")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "list":
        print("\n".join(files(sys.argv[2])))
    elif len(sys.argv) == 4 and sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
