#!/usr/bin/env python3
"""Generates the host C interface's table of virtual operations from
CJxAPISlots.tsv.

  gen_api_slots.py CJxAPISlots.tsv OUTPUT_DIR

writes into OUTPUT_DIR:
  CJxAPISlots.inc        the declarations inside class CJxAPI, in table order
  CJxAPISlotDefaults.inc the kernel's answers of the operations nobody fills
  CJxAPISlotTable.inc    one JX_API_SLOT(...) line per row, for the tests that
                         check every position against the table
  CJxAPISlotDefaultCalls.inc
                         one call of every generated default with empty
                         arguments, for the test that checks what each
                         answers

A faulty table (a gap in the slot numbers, an unknown filler, a row that does
not parse) fails the build.
"""
import os
import re
import sys
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, in a folder above this one.
sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402

FILLERS = {"dtor", "stub", "kernel", "real", "wrapper"}
# What an operation that nobody fills answers, by its result type: "not
# available" (for an int: the result code -5001, an error, which no caller
# takes for the user's answer); the column "unfilled" names another answer
# for an int that is no result code.
DEFAULT_ANSWERS = {
    "int": "-5001",
    "bool": "false",
    "double": "std::numeric_limits<double>::quiet_NaN()",
    "unsigned short": "0",
}


class Row:
    def __init__(self, fields, line_no):
        if len(fields) != 8:
            raise ValueError("line %d: 8 columns expected, %d found" % (line_no, len(fields)))
        slot, family, name, ret, params, qual, filled, unfilled = fields
        self.slot = int(slot)
        self.family = int(family)
        self.name = name
        self.ret = "" if ret == "-" else ret
        self.params = [] if params == "-" else [p.strip() for p in params.split(", ")]
        self.qual = "" if qual == "-" else qual
        self.filled = filled
        if filled not in FILLERS:
            raise ValueError("line %d: unknown filler %r" % (line_no, filled))
        if qual not in ("-", "const"):
            raise ValueError("line %d: unknown qualifier %r" % (line_no, qual))
        if filled != "dtor" and not self.ret:
            raise ValueError("line %d: %s has no result type" % (line_no, name))
        for p in self.params:
            param_type(p)  # raises on a parameter without a name
        self.unfilled = "" if unfilled == "-" else unfilled
        if self.unfilled:
            if filled not in ("stub", "real"):
                raise ValueError("line %d: only a default of a stub or real row has an answer" % line_no)
            if self.ret != "int":
                raise ValueError("line %d: %s: an answer of its own only for an int result" % (line_no, name))
            names = {param_name(p) for p in self.params}
            if not re.fullmatch(r"-?\d+", self.unfilled) and self.unfilled not in names:
                raise ValueError("line %d: %s answers %r, neither a number nor a parameter" %
                                 (line_no, name, self.unfilled))

    def default_body(self):
        if self.ret == "void":
            return "{}"
        if self.ret.endswith("*"):
            return "{ return nullptr; }"
        if self.unfilled:
            return "{ return %s; }" % self.unfilled
        if self.ret in DEFAULT_ANSWERS:
            return "{ return %s; }" % DEFAULT_ANSWERS[self.ret]
        raise ValueError("no default answer for the result type %r of %s" % (self.ret, self.name))

    def default_call(self):
        """A captureless lambda calling the kernel's default with empty
        arguments and handing its answer to JxDefaultAnswer."""
        args = []
        decls = []
        for i, p in enumerate(self.params):
            decls.append("std::decay_t<%s> a%d{};" % (param_type(p), i))
            args.append("a%d" % i)
        call = "(api.*%s)(%s)" % (self.member_pointer("CJxAPI"), ", ".join(args))
        if self.ret == "void":
            body = "%s; return JxDefaultAnswer::none();" % call
        else:
            body = "return JxDefaultAnswer::of(%s);" % call
        return "[](CJxAPI& api) { %s }" % " ".join(decls + [body])

    def declaration(self):
        q = " " + self.qual if self.qual else ""
        return "%s %s(%s)%s" % (self.ret, self.name, ", ".join(self.params), q)

    def member_pointer(self, cls):
        q = " " + self.qual if self.qual else ""
        types = ", ".join(param_type(p) for p in self.params)
        return "static_cast<%s (%s::*)(%s)%s>(&%s::%s)" % (self.ret, cls, types, q, cls, self.name)


def param_type(p):
    """The type of a declared parameter: the declaration without its name."""
    if p == "...":
        return p
    if "(*" in p:
        t, n = re.subn(r"\(\*\s*\w+\s*\)", "(*)", p)
        if n != 1:
            raise ValueError("parameter %r does not parse" % p)
        return t
    m = re.match(r"^(.*?)\s*\b\w+\s*((?:\[\d+\])+)$", p)
    if m:
        return m.group(1) + m.group(2)
    m = re.match(r"^(.*?[\w*&])\s*\b\w+$", p)
    if not m or not re.search(r"\w", m.group(1)):
        raise ValueError("parameter %r has no name" % p)
    return m.group(1)


def param_name(p):
    """The name of a declared parameter."""
    m = re.search(r"\(\*\s*(\w+)\s*\)", p) or re.search(r"(\w+)\s*(?:\[\d+\])*$", p)
    return m.group(1) if m else ""


def read_table(path):
    rows = [Row(r.cells, r.number) for r in tsgen.read_table(path)]
    for i, r in enumerate(rows):
        if r.slot != i:
            raise ValueError("slot %d expected, %d found (%s)" % (i, r.slot, r.name))
    if len(rows) < 2 or rows[0].filled != "dtor" or rows[1].filled != "dtor":
        raise ValueError("the table starts with the two destructors")
    if any(r.filled == "dtor" for r in rows[2:]):
        raise ValueError("destructors stand only in the first two slots")
    seen_wrapper = False
    for r in rows:
        if r.filled == "wrapper":
            seen_wrapper = True
        elif seen_wrapper:
            raise ValueError("%s follows the wrapper's own operations" % r.name)
    families = [r.family for r in rows]
    if families != sorted(families):
        raise ValueError("families are out of order")
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        rows = read_table(sys.argv[1])
    except (ValueError, OSError) as e:
        sys.exit("CJxAPISlots.tsv: %s" % e)
    out = sys.argv[2]
    banner = "// Generated by gen_api_slots.py from CJxAPISlots.tsv; do not edit.\n"

    decl = [banner]
    family = None
    for r in rows:
        if r.filled in ("dtor", "wrapper"):
            continue
        if r.family != family:
            family = r.family
            decl.append("  // --- family %d\n" % family)
        decl.append("  virtual %s;\n" % r.declaration())
    tsgen.write(os.path.join(out, "CJxAPISlots.inc"), "".join(decl))

    defaults = [banner]
    for r in rows:
        if r.filled not in ("stub", "real"):
            continue
        q = " " + r.qual if r.qual else ""
        head = "%s CJxAPI::%s(%s)%s" % (r.ret, r.name, ", ".join(r.params), q)
        try:
            body = r.default_body()
        except ValueError as e:
            sys.exit("CJxAPISlots.tsv: %s" % e)
        defaults.append("%s %s\n" % (head, body))
    tsgen.write(os.path.join(out, "CJxAPISlotDefaults.inc"), "".join(defaults))

    calls = [banner,
             "// JxDefaultCall{slot, name, result type, the table's answer, call}, one per\n"
             "// generated default; the includer defines JxDefaultCall and JxDefaultAnswer\n"
             "// (of(value) for every result type, none() for void).\n"
             "static const JxDefaultCall kJxDefaultCalls[] = {\n"]
    for r in rows:
        if r.filled in ("stub", "real"):
            calls.append('  {%d, "%s", "%s", "%s", %s},\n' %
                         (r.slot, r.name, r.ret, r.unfilled or "-", r.default_call()))
    calls.append("};\n")
    tsgen.write(os.path.join(out, "CJxAPISlotDefaultCalls.inc"), "".join(calls))

    table = [banner,
             "// JX_API_SLOT(slot, family, name, filled, pointer to member of JX_API_SLOT_CLASS)\n"
             "// JX_API_SLOT_DTOR(slot, family)\n"]
    for r in rows:
        if r.filled == "dtor":
            table.append("JX_API_SLOT_DTOR(%d, %d)\n" % (r.slot, r.family))
        else:
            table.append('JX_API_SLOT(%d, %d, "%s", "%s", %s)\n' %
                         (r.slot, r.family, r.name, r.filled, r.member_pointer("JX_API_SLOT_CLASS")))
    table.append("#define JX_API_SLOT_COUNT %d\n" % len(rows))
    tsgen.write(os.path.join(out, "CJxAPISlotTable.inc"), "".join(table))


if __name__ == "__main__":
    main()
