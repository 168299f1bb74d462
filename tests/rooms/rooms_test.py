#!/usr/bin/env python3
"""Every #include "room/..." of a room's sources names a room its library links (or itself).

Usage: rooms_test.py SOURCE_DIR ROOM_GRAPH; ROOM_GRAPH has one line per room: "room: allowed...".
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def main() -> int:
    source_dir = pathlib.Path(sys.argv[1])
    allowed = {}
    for line in pathlib.Path(sys.argv[2]).read_text().splitlines():
        room, _, rooms = line.partition(":")
        allowed[room.strip()] = set(rooms.split())
    wrong = []
    for room, may_see in sorted(allowed.items()):
        for path in sorted((source_dir / room).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, text in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(text)
                if match and match.group(1) in allowed and match.group(1) not in may_see:
                    wrong.append(f"{path.relative_to(source_dir)}:{number}: {room} must not include {match.group(1)}/")
    print("\n".join(wrong) if wrong else f"{len(allowed)} rooms, every include goes down")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
