#!/usr/bin/env python3
"""Reads the notes data file on its own, from its record layout, so that the
end-to-end test does not trust the program's reader to check the program's
writer. Prints one line per note:

  slot=N day=D x=X y=Y w=W h=H visible=V border=B vscroll=S face=F points=P back=C title=T text=HEX

and "version=V notes=N" first. Exit 1 on a file that does not follow the layout.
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


if __name__ == "__main__":
    main(sys.argv[1])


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
