#!/usr/bin/python3
"""ezdxf's side of the DXF benchmark: reads a file and saves it again,
printing the seconds each took and the entities of the model space it read
as 'read SECONDS save SECONDS entities COUNT'."""
import sys
import time

import ezdxf


def main():
    source, target = sys.argv[1], sys.argv[2]
    t0 = time.perf_counter()
    doc = ezdxf.readfile(source)
    t1 = time.perf_counter()
    doc.saveas(target)
    t2 = time.perf_counter()
    print('read %.6f save %.6f entities %d' % (t1 - t0, t2 - t1, len(doc.modelspace())))


if __name__ == '__main__':
    main()
