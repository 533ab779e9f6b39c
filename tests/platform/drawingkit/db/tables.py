#!/usr/bin/python3
"""ezdxf's side of the table tests.

  tables.py dump FILE              for each table of model space prints
                                   "table HANDLE", its table subclass as
                                   "CODE VALUE" lines, "xdata APP" for each
                                   application of its extended data, then
                                   "errors N": the errors of ezdxf's audit
  tables.py rewrite IN OUT TAGS [keep]
                                   the first table of IN with its table
                                   subclass made of the "CODE VALUE" lines of
                                   TAGS and its extended data dropped (kept
                                   with "keep", as a program that changes the
                                   table's groups but keeps what it does not
                                   know), saved as OUT
"""
import sys

import ezdxf
from ezdxf.lldxf.tags import Tags
from ezdxf.lldxf.types import DXFTag, cast_tag_value


def tables(doc):
    return [e for e in doc.modelspace() if e.dxftype() == 'ACAD_TABLE']


def table_subclass(entity):
    for sub in entity.xtags.subclasses:
        if len(sub) and sub[0].code == 100 and sub[0].value == 'AcDbTable':
            return sub
    raise SystemExit('the table %s has no AcDbTable subclass' % entity.dxf.handle)


def dump(path):
    doc = ezdxf.readfile(path)
    for entity in tables(doc):
        print('table', entity.dxf.handle)
        for tag in table_subclass(entity)[1:]:
            print(tag.code, tag.value)
        if entity.xdata:
            for app in entity.xdata.data:
                print('xdata', app)
    print('errors', len(doc.audit().errors))


def rewrite(source, out, tags_file, keep=False):
    doc = ezdxf.readfile(source)
    found = tables(doc)
    if not found:
        raise SystemExit('no table in %s' % source)
    entity = found[0]
    sub = table_subclass(entity)
    tags = [sub[0]]
    with open(tags_file, encoding='utf-8') as f:
        for line in f.read().splitlines():
            if not line.strip():
                continue
            code, _, value = line.partition(' ')
            tags.append(DXFTag(int(code), cast_tag_value(int(code), value)))
    sub[:] = Tags(tags)
    if entity.xdata and not keep:
        for app in list(entity.xdata.data):
            entity.discard_xdata(app)
    doc.saveas(out)


def main():
    cmd = sys.argv[1]
    if cmd == 'dump':
        dump(sys.argv[2])
    elif cmd == 'rewrite':
        rewrite(sys.argv[2], sys.argv[3], sys.argv[4], len(sys.argv) > 5 and sys.argv[5] == 'keep')
    else:
        raise SystemExit('unknown command ' + cmd)


if __name__ == '__main__':
    main()
