"""A heading's text as the readers make it, written again from its rules for the differential tests:
each run of white space (Unicode White_Space) or control characters becomes one space, soft hyphens
and zero-width characters go, so do private-use characters, the ligatures U+FB00..U+FB06 are written out, the ends are trimmed,
and a text longer than 120 characters is cut after its last whole word within them (at 120 when
the first word is longer).
"""

MAX_CHARACTERS = 120
SPACES = set(range(0, 0x21)) | set(range(0x7F, 0xA1)) | {0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000} | set(
    range(0x2000, 0x200B))
DROPPED = {0xAD, 0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF}
LIGATURES = {0xFB00: "ff", 0xFB01: "fi", 0xFB02: "fl", 0xFB03: "ffi", 0xFB04: "ffl", 0xFB05: "st", 0xFB06: "st"}


def heading_text(raw):
    out, pending = [], False
    for ch in raw:
        code = ord(ch)
        if code in SPACES:
            pending = bool(out)
            continue
        if code in DROPPED or 0xE000 <= code <= 0xF8FF or code >= 0xF0000:
            continue
        if pending:
            out.append(" ")
        pending = False
        out.extend(LIGATURES.get(code, ch))
    if len(out) > MAX_CHARACTERS:
        cut = MAX_CHARACTERS
        if out[cut] != " ":
            space = "".join(out[:cut]).rfind(" ")
            if space > 0:
                cut = space
        out = out[:cut]
    return "".join(out)
