#!/usr/bin/env python3
"""Writes the factory memory of every kind quorda-sim serves as annotated hex listings.

The listings in resources/sim/ are the simulator's factory memory and the reference its tests
hold the tool's encoders and decoders against. This script builds them from the devices' byte
layouts alone, written out here rule by rule without any of the tool's C++ code, so that a fault
the tool's encoder and decoder share shows as a difference instead of passing both ways.

    tools/golden/factory_memory.py          rewrite the listings
    tools/golden/factory_memory.py --check  exit 1 when a listing differs from what it would write

Listing format: "size N" gives the memory's length in bytes; each row "AAAA: b0 b1 ..." holds up
to 16 bytes from hexadecimal address AAAA; a row not listed is erased (0xFF); "#" starts a
comment. The comments above a row name the fields that begin in it.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "sim"))

FACTORY_PHONE = "+36301234567"


class Memory:
    def __init__(self, size, fill=0xFF):
        self.size = size
        self.bytes = bytearray([fill] * size)
        self.notes = {}  # address -> list of field descriptions

    def put(self, address, data, note=None):
        data = bytes(data)
        assert 0 <= address and address + len(data) <= self.size, (address, len(data))
        self.bytes[address:address + len(data)] = data
        if note:
            self.note(address, note)

    def note(self, address, text):
        self.notes.setdefault(address, []).append(text)

    def listing(self, title):
        lines = ["# " + t for t in title]
        lines += [
            "# Rows: 16 bytes from the hexadecimal address before the colon. A row that is not",
            "# listed is erased (all 0xFF). The comments above a row name the fields starting in it.",
            "size %d" % self.size,
        ]
        for row in range(0, self.size, 16):
            chunk = self.bytes[row:row + 16]
            notes = [(a, n) for a in range(row, row + len(chunk)) for n in self.notes.get(a, [])]
            if all(b == 0xFF for b in chunk) and not notes:
                continue
            for a, n in notes:
                lines.append("# %04X: %s" % (a, n))
            lines.append("%04X: %s" % (row, " ".join("%02X" % b for b in chunk)))
        return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
# GSM modules (kinds 70, 71, 80, 90, 100): the 8192-byte configuration image.

def cp1250(text):
    return text.encode("cp1250")


def image_text(mem, offset, text, note):
    """32-byte text: as typed, one 0xFF after it when shorter; the bytes after stay."""
    data = cp1250(text)[:32]
    if len(data) < 32:
        data += b"\xFF"
    mem.put(offset, data, note)


def terminated(mem, offset, data, width, note):
    data = data[:width]
    if len(data) < width:
        data += b"\xFF"
    mem.put(offset, data, note)


def phone_field(mem, offset, text, note):
    out = bytearray()
    for ch in text[:16]:
        if ch.isdigit() or ch == "+":
            out.append(ord(ch))
        else:
            break
    if len(out) < 16:
        out.append(0xFF)
    mem.put(offset, out, note)


def phone_mask(*phones):
    mask = 0
    for p in phones:
        mask |= 1 << (p - 1)
    return mask


def code_digit(ch):
    if ch in "123456789":
        return int(ch)
    if ch in "0A":
        return 10
    if ch in "BCDEF":
        return 11 + "BCDEF".index(ch)
    if ch == "?":
        return 63
    return 0xFF


# The settings a new module holds: the page defaults, phone 1 with the SMS and the call of
# every alarm source and the life signal, the weekly life signal on; kind 100 also a location
# name and one partition.
SOURCES = [
    # name, base, type, inverted, sms, call, restore, siren, voice, supply-monitor sense
    ("input 1", 8, 1, False, [1], [1], False, True, False, False),
    ("input 2", 12, 1, False, [1], [1], False, True, False, False),
    ("input 3", 16, 0, False, [1], [1], False, True, False, False),
    ("input 4", 20, 0, False, [1], [1], False, True, False, False),
    ("speed alarm", 24, 0, False, [], [], False, False, False, False),
    ("lift alarm", 28, 0, False, [], [], False, False, False, False),
    ("tamper", 40, 1, False, [1], [1], False, False, False, False),
    ("supply monitor", 44, 1, False, [1], [1], False, False, False, True),
    ("temperature", 48, 1, False, [], [], False, False, False, False),
]

TEXTS = [  # offset, text, what
    (864, "Eletjel kuldes, minden rendben..", "life signal SMS text"),
    (512, "1 bemenet riasztas", "SMS text of input 1"),
    (544, "2 bemenet riasztas", "SMS text of input 2"),
    (576, "3 bemenet riasztas", "SMS text of input 3"),
    (608, "4 bemenet riasztas", "SMS text of input 4"),
    (640, "Sebesseg tullepes", "SMS text of the speed alarm"),
    (672, "Sebesseg tullepes", "SMS text of the lift alarm"),
    (768, "Belso szabotazs riasztas", "SMS text of the tamper alarm"),
    (800, "Belso taphiba riasztas", "SMS text of the supply monitor alarm"),
    (896, "Homeseklet riasztas max", "SMS text of the upper temperature limit"),
    (928, "Homeseklet riasztas min", "SMS text of the lower temperature limit"),
    (992, "Visszaallas:", "restore text prefix"),
]


def module_memory(kind):
    mem = Memory(8192)
    # The steps follow the order in which the fields are written: where two share bytes, the
    # later one wins and the earlier one's bytes after the later terminator stay.
    mem.put(0, b"8147", 'SMS security code "8147"')
    mem.put(24, bytes(40), "speed and lift blocks, 32-39 and 52-63 zero")
    for name, base, typ, inverted, sms, call, restore, siren, voice, inverse in SOURCES:
        b0 = typ | (0x80 if (inverted != inverse) else 0)
        flags = (1 if restore else 0) | (4 if siren else 0) | (8 if voice else 0)
        mem.put(base, [b0, phone_mask(*sms), phone_mask(*call), flags],
                "%s: type %d%s, SMS mask %02X, call mask %02X, flags %02X%s"
                % (name, typ, ", not inverted (bit 7 set)" if inverse else "", phone_mask(*sms),
                   phone_mask(*call), flags, " (siren)" if siren else ""))
    mem.put(64, [0x00, 0x00, 0x02], "output 1: timed (MONO), no switching options, 2 s")
    mem.put(67, [0x00, 0x00, 0x02], "output 2: timed (MONO), no switching options, 2 s")
    mem.put(70, [7], "life signal every 7 days")
    mem.put(71, b"12", 'life signal hour "12"')
    mem.put(73, [0 + 1], "first life signal after 0 days (stored plus 1)")
    mem.put(74, [phone_mask(1)], "life signal SMS to phone 1")
    for offset, text, what in TEXTS:
        image_text(mem, offset, text, '%s "%s"' % (what, text))
    mem.put(76, [0], "options off")
    mem.put(77, [0xFF], "SMS redirection off")
    mem.put(78, [30], "ring time 30 s")
    mem.put(79, [50], "at most 50 call repetitions")
    mem.put(80, [3], 'input filter "Normal" (code 3)')
    mem.put(81, [0], "GPS receiver used, no NMEA codes")
    mem.put(82, [0xFF, 0xFF], "temperature upper and lower limits off")
    mem.put(85, [120], "speed limit 120 km/h")
    mem.put(86, [6], "lift threshold 6")
    mem.put(92, [0, 10], "GPRS test report every 10 s")
    mem.put(94, [20, 5, 40, 40], "PSTN rx 20, PSTN tx 5, DTMF rx 40, DTMF tx 40")
    for i in range(8):
        phone_field(mem, 256 + 16 * i, FACTORY_PHONE if i == 0 else "",
                    'phone %d "%s"' % (i + 1, FACTORY_PHONE) if i == 0
                    else "phone %d empty" % (i + 1))
    terminated(mem, 384, b"Quorda", 16, 'brand label "Quorda"')
    for row in range(1, 17):
        base = (row + 31) * 32
        if kind == 100 and row == 1:
            mem.put(base, [code_digit(c) for c in "12341"] + [0],
                    'partition row 1: code "12341" (account 1234, partition 1)')
            terminated(mem, base + 6, b"Uzlet", 26, 'partition row 1 name "Uzlet"')
        else:
            mem.put(base, [0xFF])  # an empty row
    for row in range(1, 162):
        mem.put((row + 47) * 32, [0xFF])  # no event codes
    if kind == 100:
        image_text(mem, 896, "Bemutato uzlet", 'location name "Bemutato uzlet" (over the '
                   "temperature text, whose tail stays after the terminator)")
        mem.put(640, b'"' + b'' + b'","",""' + b"\xFF",
                'access point string, empty APN (over the speed text, whose tail stays)')
    server = b'"UDP","' + b"" + b'","' + b"53500" + b'"' + b"\xFF"
    mem.put(400, server, 'server string "UDP","","53500" with an empty server')
    mem.put(255, [kind], "device kind %d (254: software version, set by the device)" % kind)
    return mem


# ---------------------------------------------------------------------------------------------
# Kinds 30 and 50: byte memories with ContactID messages as digit bytes.

def cid_digits(text, n):
    out = []
    for i in range(n):
        ch = text[i] if i < len(text) else None
        if ch is not None and ch in "123456789":
            out.append(int(ch))
        elif ch == "A":
            out.append(10)
        elif ch is not None and ch in "BCDEF":
            out.append(11 + "BCDEF".index(ch))
        else:
            out.append(0x58)
    return out


def gprs_cid_memory():
    mem = Memory(511)
    mem.put(0, [600 >> 8, 600 & 0xFF], "life signal every 600 s (10 minutes)")
    mem.put(2, [1], "line simulator: DTMF Contact ID")
    mem.put(3, [1], "account mode automatic")
    mem.put(4, bytes(16), "rest of the first block, zero")
    mem.put(255, [30], "device kind 30")
    mem.put(256, cid_digits("1234", 4), 'account "1234"')
    slots = {}
    for k in range(8):
        slots[k] = ("18113AAAAA%d" % (k + 1), "input %d alarm" % (k + 1))
        slots[k + 8] = ("18313AAAAA%d" % (k + 1), "input %d restore" % (k + 1))
    slots[18] = ("18113ABAAA1", "tamper alarm")
    slots[19] = ("18313ABAAA1", "tamper restore")
    slots[20] = ("18135AAAAA1", "phone line alarm")
    slots[21] = ("18335AAAAA1", "phone line restore")
    for k in range(22):
        if k in slots:
            text, what = slots[k]
            mem.put(260 + 11 * k, cid_digits(text, 11), 'slot %d, %s "%s", on' % (k, what, text))
        else:
            mem.note(260 + 11 * k, "slot %d not shown, erased" % k)
    return mem


def converter_memory():
    mem = Memory(253, fill=0x00)
    mem.put(0, cid_digits("18135AAAAA1", 11), 'module link lost "18135AAAAA1", on')
    mem.put(22, cid_digits("18135AAAAA2", 11), 'server link lost "18135AAAAA2", on')
    mem.put(33, cid_digits("18335AAAAA2", 11), 'server link restored "18335AAAAA2", on')
    mem.put(106, cid_digits("1234", 4), 'account "1234"')
    mem.put(110, [0], "external communication: none")
    mem.put(111, [0], "backup path: none")
    mem.put(112, [1], "line simulator on")
    mem.put(113, [510 & 0xFF, 510 >> 8], "handshake sensitivity 510 (low byte first)")
    mem.put(128, b"internet\r", 'APN "internet", ended by CR')
    return mem


# ---------------------------------------------------------------------------------------------
# GPS trackers (kinds 60 and 61).

GRID = {  # row (1-based): latitude min, longitude min, latitude max, longitude max (x 10^4)
    1: (474000, 189000, 476500, 193500),
    2: (-195608, 5608, 123, -1800000),
    3: (472500, 217000, 475800, 218500),
    64: (900000, 1800000, -900000, -1234567),
}


def coordinate_text(v):
    # Degrees with four decimals, as the tool shows them (0.0123 for the value 123).
    return "%s%d.%04d" % ("-" if v < 0 else "", abs(v) // 10000, abs(v) % 10000)


def grid_value(v):
    u = v & 0xFFFFFFFF
    return [u & 0xFF, 0x0C, (u >> 8) & 0xFF, 0x0C, (u >> 16) & 0xFF, 0x0C, u >> 24, 0x0C]


def area_tracker_memory():
    mem = Memory(65536)
    mem.put(30, FACTORY_PHONE.encode("ascii") + b"*", 'notify number "%s", ended by "*"'
            % FACTORY_PHONE)
    mem.put(255, [61], "device kind 61 (254: software version, set by the device)")
    for n in range(32):
        base = (114 + n // 4) * 256 + 64 * (n % 4)
        for half in range(2):
            row = 2 * n + 1 + half
            values = GRID.get(row, (0, 0, 0, 0))
            data = b"".join(bytes(grid_value(v)) for v in values)
            note = None
            if row in GRID:
                note = "grid row %d: %s (%s)" % (row, " ".join(str(v) for v in values),
                                                  " ".join(coordinate_text(v) for v in values))
            elif row == 4:
                note = "grid rows 4-63: every value 0"
            mem.put(base + 32 * half, data, note)
    return mem


def gprs_tracker_memory():
    mem = Memory(65536)
    for a in range(255):
        if a != 254:
            mem.put(a, [(a * 7 + 3) & 0x7F])
    mem.note(0, "bytes 0-253 that no field uses hold (7 * address + 3) mod 128")
    mem.put(15, [0], "G-sensor on")
    terminated(mem, 128, b"internet.telekom", 32, 'APN "internet.telekom", ended by FF')
    mem.put(160, b"195.056.077.120", 'server IP "195.056.077.120"')
    mem.put(175, b"/", 'separator "/"')
    mem.put(176, b"05000", 'server port "05000"')
    mem.put(255, [60], "device kind 60 (254: software version, set by the device)")
    block = 98 * 256
    mem.put(block, [0x30 + i % 40 for i in range(64)],
            "old-variant block (page 98, offset 0): 30 + i mod 40 where not the IP")
    ip = b"195.056.077.120"
    for i, c in enumerate(ip):
        mem.put(block + 18 + 2 * i, [c])
    mem.note(block + 18, 'server IP "195.056.077.120" at the even bytes 18-46')
    return mem


# ---------------------------------------------------------------------------------------------

KINDS = [
    (70, lambda: module_memory(70), "GSM module of kind 70"),
    (71, lambda: module_memory(71), "GSM module of kind 71"),
    (80, lambda: module_memory(80), "GSM module of kind 80"),
    (90, lambda: module_memory(90), "GSM module of kind 90"),
    (100, lambda: module_memory(100), "ContactID/SMS module (kind 100)"),
    (30, gprs_cid_memory, "GPRS ContactID communicator (kind 30)"),
    (50, converter_memory, "GPRS-to-ContactID converter (kind 50), whose unset bytes are zero"),
    (60, gprs_tracker_memory, "GPRS tracker (kind 60)"),
    (61, area_tracker_memory, "area tracker (kind 61)"),
]


def main(argv):
    check = "--check" in argv[1:]
    differ = []
    for kind, build, what in KINDS:
        text = build().listing(["Factory memory of a new %s, as quorda-sim serves it." % what,
                                "Written by tools/golden/factory_memory.py; checked by hand."])
        path = os.path.join(OUT_DIR, "factory-%d.hex" % kind)
        if check:
            try:
                with open(path, encoding="ascii") as f:
                    if f.read() != text:
                        differ.append(path)
            except OSError:
                differ.append(path)
        else:
            os.makedirs(OUT_DIR, exist_ok=True)
            with open(path, "w", encoding="ascii") as f:
                f.write(text)
    for path in differ:
        print("differs: " + path)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
