"""Turns book files into inputs of book_fuzz: BookFuzzSeed.py OUT_DIR BOOK.qbk...

Input layout (see BookFuzz.cpp): two bytes, a bit per stream present, then per present stream a
16-bit little-endian length and its bytes (streams longer than 65535 bytes are cut)."""
import os
import struct
import sys

import olefile

STREAMS = ["Transactions", "MainActs", "SubActs", "Groups", "Categories", "Books", "QB2FileInfo",
           "FileSettings", "Comments", "FileInfo"]

out_dir = sys.argv[1]
for path in sys.argv[2:]:
    ole = olefile.OleFileIO(path)
    present, body = 0, b""
    for i, name in enumerate(STREAMS):
        if not ole.exists(name):
            continue
        data = ole.openstream(name).read()[:65535]
        present |= 1 << i
        body += struct.pack("<H", len(data)) + data
    ole.close()
    name = os.path.splitext(os.path.basename(path))[0] + ".bin"
    with open(os.path.join(out_dir, name), "wb") as f:
        f.write(struct.pack("<H", present) + body)
