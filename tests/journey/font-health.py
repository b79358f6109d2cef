"""A person inspects a damaged font file with the Library's Font Health tool, reviews the proposed
fix and exports a repaired copy: the copy on disk has every table checksum and the head's
checksum adjustment right, fontTools reads it and ots-sanitize accepts it."""

import os
import struct
import subprocess
from pathlib import Path

from journey import (HOME, Program, choose_in_menu, find, open_menu, press, press_when_sensitive, require, run, step,
                     wait_until)

import pyatspi

FONT = "GlyphmereExtra-Regular.ttf"
WHOLE_FONT = 0xB1B0AFBA


def sfnt_sum(data):
    data = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}L", data)) & 0xFFFFFFFF


def tables(font):
    """The table directory: tag -> (directory record offset, stored checksum, offset, length)."""
    count = struct.unpack(">H", font[4:6])[0]
    directory = {}
    for i in range(count):
        record = 12 + 16 * i
        tag = font[record:record + 4].decode("latin-1")
        stored, offset, length = struct.unpack(">LLL", font[record + 4:record + 16])
        directory[tag] = (record, stored, offset, length)
    return directory


def checksum_faults(font):
    """What is wrong with the checksums of an sfnt file: an empty list when they are right."""
    faults = []
    for tag, (_, stored, offset, length) in tables(font).items():
        data = bytearray(font[offset:offset + length])
        if tag == "head":
            data[8:12] = b"\0\0\0\0"
        calculated = sfnt_sum(bytes(data))
        if calculated != stored:
            faults.append(f"{tag}: stored 0x{stored:08X}, calculated 0x{calculated:08X}")
    if sfnt_sum(font) != WHOLE_FONT:
        _, _, head, _ = tables(font)["head"]
        adjustment = struct.unpack(">L", font[head + 8:head + 12])[0]
        faults.append(f"head.checkSumAdjustment 0x{adjustment:08X} leaves the whole-font sum "
                      f"0x{sfnt_sum(font):08X}")
    return faults


def damaged_copy(source, target):
    """A copy of the font whose name table's directory checksum and head.checkSumAdjustment are wrong."""
    font = bytearray(source.read_bytes())
    directory = tables(font)
    record, stored, _, _ = directory["name"]
    font[record + 4:record + 8] = struct.pack(">L", stored ^ 0x0BADF00D)
    _, _, head, _ = directory["head"]
    font[head + 8:head + 12] = struct.pack(">L", 0x12345678)
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(bytes(font))
    faults = checksum_faults(bytes(font))
    require(len(faults) == 2, f"the damaged copy has the two checksum faults made (it has {faults})")
    return target


def journey():
    fonts = os.environ["GLYPHMERE_UNLISTED_FONTS"]
    damaged = damaged_copy(Path(fonts) / FONT,
                           HOME / "Fonts from a colleague" / "GlyphmereExtra-Damaged.ttf")
    repaired = HOME / "Repaired" / "GlyphmereExtra-Fixed.ttf"
    repaired.parent.mkdir()

    p = Program()
    p.start()
    p.skip_tour()

    step("the Library's Tools menu opens Font Health")
    open_menu(find(p.main, "push button", "Tools"))
    choose_in_menu(p, "Font files", "Font Health\u2026")
    tools = p.window("Library Tools")
    press(find(tools, "push button", "Inspect file\u2026"))
    p.choose(damaged, "Inspect Font Files")

    step("the window shows the damaged table and proposes the fix")
    find(tools, "label", "Incorrect name checksum", "the finding about the name table's checksum")
    fix = find(tools, "check box", "Rebuild table checksums", "the proposed fix")
    require(fix.getState().contains(pyatspi.STATE_CHECKED), "the proposed checksum fix is ticked")

    step("the repaired copy is exported through the save chooser")
    press_when_sensitive(find(tools, "push button", "Export repaired copy\u2026"))
    p.choose(repaired, "Export Repaired Copy")
    find(tools, "label", "Repaired copy saved as GlyphmereExtra-Fixed.ttf", "the export's status")
    wait_until(lambda: repaired.exists() and repaired.stat().st_size > 0, f"{repaired} written")

    step("the copy's checksums are right, fontTools reads it and ots-sanitize accepts it")
    font = repaired.read_bytes()
    faults = checksum_faults(font)
    require(not faults, "the repaired copy's checksums are right:\n" + "\n".join(faults))
    from fontTools.ttLib import TTFont
    copy = TTFont(str(repaired))
    original = TTFont(os.path.join(fonts, FONT))
    require(sorted(copy.keys()) == sorted(original.keys()), "the repaired copy keeps every table")
    require(copy["name"].getDebugName(1) == original["name"].getDebugName(1), "the family name is kept")
    sanitized = subprocess.run(["ots-sanitize", str(repaired)], capture_output=True, text=True)
    require(sanitized.returncode == 0, "ots-sanitize accepts the repaired copy:\n" + sanitized.stdout
            + sanitized.stderr)
    require(damaged.read_bytes() != font and len(checksum_faults(damaged.read_bytes())) == 2,
            "the damaged original is left as it was")

    p.quit()


if __name__ == "__main__":
    run(journey)
