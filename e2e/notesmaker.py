#!/usr/bin/env python3
"""Writes a notes data file from a description, following the record layout on
its own (as notesfile.py reads it), so that an end-to-end test can start the
notes program with notes prepared as it needs them: alarms, repeats, task-list
associations and programs to start.

  notesmaker.py OUT.dat < description.json

The description is {"options": {field: value}, "notes": [{field: value, "text": "..."}]};
every field not given keeps the value a new program or a new note has.
"""
import json
import struct
import sys

# Options record, 160 bytes: (field, offset) of its 16-bit fields with their defaults.
OPTIONS = {
    "version": (0, 220), "tileStyle": (2, 6), "minimizeOnCreate": (4, 0), "startMinimized": (6, 0),
    "allHidden": (8, 0), "panelDate": (10, 0), "clockFlags": (12, 0), "panelDateStyle": (14, 4),
    "detailsDate": (16, 1), "detailsTime": (18, 1), "detailsDateStyle": (20, 4),
    "createdDateStyle": (22, 1), "nextDateStyle": (24, 1), "helpTip": (26, 1),
    "flashOnAlarm": (28, 1), "defaultSound": (30, 1), "hiddenAfterAlarm": (32, 0),
    "startFlags": (144, 0), "tileBorderX": (146, 0), "tileBorderY": (148, 0),
    "defaultBorder": (150, 0), "defaultVScroll": (158, 0),
}

# Note record, 452 bytes: 16-bit fields (offset, default).
NOTE = {
    "createdDay": (0, 1), "createdMonth": (2, 1), "createdYear": (4, 2026), "alarmOn": (6, 0),
    "alarmDay": (8, 1), "alarmMonth": (10, 1), "alarmYear": (12, 0), "alarmHour": (14, 0),
    "alarmMinute": (16, 1), "alarmDone": (18, 0), "repeatUnit": (20, 1), "repeatInterval": (22, 0),
    "nextDay": (24, 0), "nextMonth": (26, 0), "nextYear": (28, 0), "nextHour": (30, 0),
    "nextMinute": (32, 0), "noteSize": (34, 1), "floating": (36, 0), "detailsOpen": (38, 0),
    "posY": (40, 400), "posX": (42, 100), "width": (44, 300), "height": (46, 200), "visible": (48, 1),
    "border": (188, 2), "expiryDay": (190, 999), "expiryMonth": (192, 999), "expiryYear": (194, 999),
    "alarmSeconds": (196, 1), "soundOn": (198, 1), "flashOn": (200, 1), "assocSeen": (282, 0),
    "assocExact": (284, 0), "sessionType": (446, 7), "startupStyle": (448, 1), "vScroll": (450, 0),
}
# Character fields (offset, width); the title keeps its 26th byte as a terminator.
TEXTS = {"title": (50, 25), "assocTitle": (202, 80), "launchPath": (286, 80), "launchParams": (366, 80)}
BACK_COLOR = 184  # i32, -1: the editor's own colour


def options_record(values):
    raw = bytearray(160)
    for name, (at, default) in OPTIONS.items():
        struct.pack_into("<h", raw, at, values.pop(name, default))
    if values:
        sys.exit("unknown option fields: %s" % ", ".join(values))
    return bytes(raw)


def note_record(values, slot):
    raw = bytearray(452)
    for name, (at, default) in NOTE.items():
        struct.pack_into("<h", raw, at, values.pop(name, default))
    struct.pack_into("<i", raw, BACK_COLOR, values.pop("backColor", -1))
    values.setdefault("title", "Note %d" % slot)
    for name, (at, width) in TEXTS.items():
        text = values.pop(name, "").encode("latin-1")
        if len(text) > width:
            sys.exit("%s longer than %d characters: %r" % (name, width, text))
        raw[at:at + len(text)] = text
    if values:
        sys.exit("unknown note fields: %s" % ", ".join(values))
    return bytes(raw)


def write_file(path, description):
    out = options_record(dict(description.get("options", {})))
    for slot, note in enumerate(description.get("notes", []), 1):
        fields = dict(note)
        text = fields.pop("text", "").encode("latin-1")
        out += note_record(fields, slot) + struct.pack("<i", len(text)) + text
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    write_file(sys.argv[1], json.load(sys.stdin))
