#!/usr/bin/env python3
"""Reads the notes data file on its own, from its record layout, so that the
end-to-end test does not trust the program's reader to check the program's
writer. Prints one line per note:

  slot=N day=D x=X y=Y w=W h=H visible=V border=B vscroll=S face=F points=P back=C title=T text=HEX

and "version=V notes=N" first. Exit 1 on a file that does not follow the layout.

  notesfile.py --field FILE SLOT NAME...

prints "NAME=VALUE" for each field named: SLOT 0 is the options record, 1 and up
the notes in file order (text fields without their trailing blanks).
"""
import struct
import sys

OPTIONS = 160
RECORD = 452


def text_field(raw):
    return raw.split(b"\0", 1)[0].decode("latin-1").rstrip(" ")


def main(path):
    data = open(path, "rb").read()
    if len(data) < OPTIONS:
        sys.exit("file shorter than the options record: %d bytes" % len(data))
    (version,) = struct.unpack_from("<h", data, 0)
    at, notes = OPTIONS, []
    while at < len(data):
        if at + RECORD + 4 > len(data):
            sys.exit("record %d cut short at byte %d" % (len(notes) + 1, at))
        r = data[at:at + RECORD]
        day, = struct.unpack_from("<h", r, 0)
        pos_y, pos_x, width, height, visible = struct.unpack_from("<5h", r, 40)
        title = text_field(r[50:50 + 25])
        face = text_field(r[76 + 8:76 + 88])
        (points,) = struct.unpack_from("<i", r, 76 + 104)
        (back,) = struct.unpack_from("<i", r, 184)
        (border,) = struct.unpack_from("<h", r, 188)
        # The scroll bar flag is the last field of the record.
        (vscroll,) = struct.unpack_from("<h", r, 450)
        (n,) = struct.unpack_from("<i", data, at + RECORD)
        if n < 0 or at + RECORD + 4 + n > len(data):
            sys.exit("text of record %d has a bad length %d" % (len(notes) + 1, n))
        text = data[at + RECORD + 4:at + RECORD + 4 + n]
        notes.append((day, pos_x, pos_y, width, height, visible, border, vscroll,
                      face, points >> 16, back, title, text))
        at += RECORD + 4 + n
    print("version=%d notes=%d" % (version, len(notes)))
    for k, (day, x, y, w, h, vis, border, vs, face, pts, back, title, text) in enumerate(notes, 1):
        print("slot=%d day=%d x=%d y=%d w=%d h=%d visible=%d border=%d vscroll=%d "
              "face=%s points=%d back=%d title=%s text=%s" %
              (k, day, x, y, w, h, vis, border, vs, face.replace(" ", "_"), pts, back,
               title.replace(" ", "_"), text.hex()))


# Named fields of a note record and of the options record: (name, offset, kind),
# kind "h" a 16-bit integer, "i" a 32-bit one, a number a text field of that width.
NOTE_FIELDS = [(n, 2 * k, "h") for k, n in enumerate(
    "createdDay createdMonth createdYear alarmOn alarmDay alarmMonth alarmYear alarmHour "
    "alarmMinute alarmDone repeatUnit repeatInterval nextDay nextMonth nextYear nextHour "
    "nextMinute noteSize floating detailsOpen posY posX width height visible".split())] + [
    ("title", 50, 25), ("backColor", 184, "i"), ("border", 188, "h"), ("expiryDay", 190, "h"),
    ("expiryMonth", 192, "h"), ("expiryYear", 194, "h"), ("alarmSeconds", 196, "h"),
    ("soundOn", 198, "h"), ("flashOn", 200, "h"), ("assocTitle", 202, 80), ("assocSeen", 282, "h"),
    ("assocExact", 284, "h"), ("launchPath", 286, 80), ("launchParams", 366, 80),
    ("sessionType", 446, "h"), ("startupStyle", 448, "h"), ("vScroll", 450, "h")]
OPTION_FIELDS = [(n, 2 * k, "h") for k, n in enumerate(
    "version tileStyle minimizeOnCreate startMinimized allHidden panelDate clockFlags "
    "panelDateStyle detailsDate detailsTime detailsDateStyle createdDateStyle nextDateStyle "
    "helpTip flashOnAlarm defaultSound hiddenAfterAlarm".split())] + [
    ("defaultFontFace", 36 + 8, 80), ("startFlags", 144, "h"), ("tileBorderX", 146, "h"),
    ("tileBorderY", 148, "h"), ("defaultBorder", 150, "h"), ("defaultVScroll", 158, "h")]


def field(path, slot, name):
    data = open(path, "rb").read()
    at, fields = 0, OPTION_FIELDS
    if slot > 0:
        at, fields = OPTIONS, NOTE_FIELDS
        for _ in range(slot - 1):
            (n,) = struct.unpack_from("<i", data, at + RECORD)
            at += RECORD + 4 + n
        if at + RECORD > len(data):
            sys.exit("no note %d in the file" % slot)
    for fname, off, kind in fields:
        if fname == name:
            if kind in ("h", "i"):
                return str(struct.unpack_from("<" + kind, data, at + off)[0])
            return data[at + off:at + off + kind].split(b"\0", 1)[0].decode("latin-1").rstrip(" ")
    sys.exit("no field named %s" % name)


# The alarm, repeat, association and launch fields of each note, read from the
# record layout (offset of each 16-bit field).
ALARM_FIELDS = (
    ("alarmOn", 6), ("alarmDay", 8), ("alarmMonth", 10), ("alarmYear", 12), ("alarmHour", 14),
    ("alarmMinute", 16), ("alarmDone", 18), ("repeatUnit", 20), ("repeatInterval", 22),
    ("nextDay", 24), ("nextMonth", 26), ("nextYear", 28), ("nextHour", 30), ("nextMinute", 32),
    ("floating", 36), ("detailsOpen", 38), ("visible", 48), ("alarmSeconds", 196), ("soundOn", 198),
    ("flashOn", 200), ("assocSeen", 282), ("assocExact", 284), ("sessionType", 446),
    ("startupStyle", 448),
)


def alarm_lines(path):
    """One line per note, "slot=N name=value ... assoc=T launch=P params=Q",
    texts with blanks as "_"; exits on a file that does not follow the layout."""
    data = open(path, "rb").read()
    at, slot, lines = OPTIONS, 0, []
    while at < len(data):
        if at + RECORD + 4 > len(data):
            sys.exit("record %d cut short at byte %d" % (slot + 1, at))
        r = data[at:at + RECORD]
        slot += 1
        fields = ["slot=%d" % slot]
        for name, offset in ALARM_FIELDS:
            fields.append("%s=%d" % (name, struct.unpack_from("<h", r, offset)[0]))
        for name, offset in (("assoc", 202), ("launch", 286), ("params", 366)):
            fields.append("%s=%s" % (name, text_field(r[offset:offset + 80]).replace(" ", "_")))
        lines.append(" ".join(fields))
        (n,) = struct.unpack_from("<i", data, at + RECORD)
        if n < 0 or at + RECORD + 4 + n > len(data):
            sys.exit("text of record %d has a bad length %d" % (slot, n))
        at += RECORD + 4 + n
    return lines


if __name__ == "__main__":
    if sys.argv[1] == "--field":
        for name in sys.argv[4:]:
            print("%s=%s" % (name, field(sys.argv[2], int(sys.argv[3]), name)))
    else:
        main(sys.argv[1])
