#!/usr/bin/python3
"""Lists the root's direct storages and streams of compound files, as olefile reads them.

One line per file under the folders given: path, TAB, "strict" when olefile opens the file even
with incorrect-but-readable defects raised (else "lenient" or "refused"), TAB, the elements as
"type:name" with the UTF-16LE name in hex, comma-separated and sorted. Used as an independent
oracle by the compound-file reader's tests; needs Debian's python3-olefile.
"""
import os
import sys

import olefile


def listing(path, level):
    ole = olefile.OleFileIO(path, raise_defects=level)
    try:
        kids = [k for k in ole.root.kids if k.entry_type in (olefile.STGTY_STORAGE, olefile.STGTY_STREAM)]
        return sorted('%d:%s' % (k.entry_type, k.name.encode('utf-16-le', 'surrogatepass').hex()) for k in kids)
    finally:
        ole.close()


def main():
    for folder in sys.argv[1:]:
        for base, _, names in sorted(os.walk(folder)):
            for name in sorted(names):
                path = os.path.join(base, name)
                try:
                    if not olefile.isOleFile(path):
                        continue
                except Exception:
                    continue
                status, elements = 'refused', []
                for level, label in ((olefile.DEFECT_INCORRECT, 'strict'), (olefile.DEFECT_FATAL, 'lenient')):
                    try:
                        elements = listing(path, level)
                        status = label
                        break
                    except Exception:
                        pass
                print('%s\t%s\t%s' % (path, status, ','.join(elements)))


if __name__ == '__main__':
    main()
