"""The authored city and lagoon layouts (imported by theme_layouts.py).

City: a level is a row of buildings whose roofs are the only ground. The buildings leave street gaps where
no spawn position lies; each roof starts and ends with a roof edge, climbs and falls on ramps of 80 or 160
(or steps where no ramp fits) to meet the heights of the catalogue's spawn positions, and carries the
design's counts of roof spans, jump, landing and escape areas and elements.

Lagoon: the ground runs from the design's left end to its right end; the land runs at 600 lie where the
design puts them, closed by water borders (block 19) at the design's x; between them the sea floor climbs
and falls on the lagoon's blocks to meet the spawn positions' heights; then the docks, hazard areas,
elements, bottom-fish and decoration areas of the design's counts.
"""

import random

import theme_layouts as base

# level: (buildings, roof spans, jumps, roof-jumpers-only, landings, near landings, escapes, precise,
#         elements, x from, x to, level end off)
CITY = {
    36: (9, 10, 10, 0, 8, 1, 0, 0, 2, -3890, 3645, False),
    131: (3, 3, 8, 0, 6, 2, 2, 0, 5, -3120, 3040, False),
    132: (3, 5, 8, 1, 5, 1, 2, 0, 2, -2960, 2320, False),
    133: (3, 5, 7, 0, 5, 1, 2, 0, 5, -2640, 3040, False),
    134: (3, 4, 6, 0, 4, 0, 1, 0, 6, -2640, 3040, False),
    135: (3, 6, 7, 0, 5, 1, 2, 0, 3, -3120, 2800, False),
    136: (4, 5, 8, 0, 6, 0, 2, 0, 4, -3120, 3200, False),
    137: (2, 8, 7, 3, 2, 0, 2, 2, 3, -2960, 2960, False),
    138: (3, 5, 7, 1, 4, 0, 2, 0, 4, -3040, 2640, False),
    139: (3, 5, 6, 0, 4, 0, 2, 0, 5, -3200, 3040, False),
    140: (4, 5, 10, 0, 6, 1, 3, 3, 4, -2480, 2640, False),
    141: (3, 4, 6, 0, 4, 0, 2, 0, 5, -2400, 3200, False),
    142: (2, 5, 7, 1, 4, 2, 2, 2, 5, -3120, 2800, False),
    143: (3, 5, 11, 2, 6, 2, 2, 0, 3, -2480, 2800, False),
    144: (3, 4, 9, 1, 6, 2, 2, 1, 4, -3120, 3040, False),
    145: (4, 5, 9, 1, 6, 0, 2, 0, 3, -3040, 3040, False),
    146: (3, 9, 8, 0, 6, 2, 2, 2, 7, -3200, 3200, False),
    147: (4, 8, 13, 2, 8, 3, 3, 0, 2, -3120, 3120, False),
    148: (2, 5, 7, 1, 4, 2, 1, 0, 5, -3120, 2960, False),
    149: (3, 7, 8, 2, 4, 0, 3, 2, 3, -3120, 3120, False),
    150: (3, 5, 7, 0, 5, 1, 2, 0, 4, -3120, 3120, False),
    151: (3, 6, 7, 0, 5, 1, 2, 0, 4, -2960, 3120, False),
    152: (4, 4, 8, 0, 6, 0, 3, 1, 6, -3120, 3120, False),
    153: (3, 7, 8, 0, 6, 2, 2, 0, 7, -3120, 3120, False),
    154: (4, 5, 9, 0, 7, 2, 2, 0, 4, -3120, 3120, False),
    169: (9, 10, 10, 0, 8, 1, 0, 0, 2, -3890, 3645, False),
    170: (6, 6, 10, 0, 10, 0, 0, 0, 2, -3890, 2550, False),
    171: (5, 5, 10, 0, 10, 1, 0, 0, 4, -3670, 2725, False),
    172: (3, 3, 15, 2, 11, 0, 0, 0, 4, -3100, 2480, False),
    173: (6, 6, 6, 0, 6, 0, 0, 0, 2, -3600, 1825, False),
    178: (0, 0, 10, 0, 7, 1, 0, 0, 2, -2640, 2160, True),
    179: (0, 0, 11, 3, 6, 0, 3, 0, 0, -3120, 2480, True),
    180: (0, 0, 11, 2, 7, 3, 2, 0, 1, -3120, 2960, True),
    181: (0, 0, 8, 0, 5, 1, 2, 0, 2, -2240, 2160, True),
    182: (0, 0, 10, 2, 5, 1, 2, 0, 3, -2560, 2480, True),
    183: (0, 0, 12, 0, 8, 1, 0, 0, 3, -2480, 3040, True),
    184: (5, 5, 9, 0, 6, 0, 3, 0, 1, -2480, 3120, True),
}

# The design's flat runs and ground blocks per entry.
CITY_GROUND = {
    36: (13, 24), 131: (4, 12), 132: (5, 14), 133: (5, 13), 134: (4, 9), 135: (4, 15), 136: (4, 16), 137: (7, 18),
    138: (2, 13), 139: (6, 15), 140: (4, 18), 141: (4, 15), 142: (6, 14), 143: (4, 16), 144: (5, 14), 145: (7, 17),
    146: (5, 20), 147: (7, 17), 148: (5, 12), 149: (6, 19), 150: (10, 17), 151: (5, 15), 152: (4, 8), 153: (7, 13),
    154: (6, 18), 169: (13, 24), 170: (6, 10), 171: (9, 17), 172: (8, 21), 173: (12, 20), 178: (8, 5), 179: (8, 6),
    180: (9, 10), 181: (4, 16), 182: (5, 14), 183: (8, 20), 184: (5, 14),
}
# Peaks of ramps that add ground blocks and keep the roof height on both sides: steps of (width, rise).
CITY_PEAKS = {2: [(80, 80), (80, -80)], 3: [(160, 160), (80, -80), (80, -80)]}

# Ramps by rise and tiles: block id.
RAMPS = {(80, 1): 3, (80, 2): 4, (160, 2): 5, (80, 3): 6, (160, 3): 7, (80, 4): 8, (80, 5): 9}
RAMP_TILES = {block_id: (tiles, rise) for (rise, tiles), block_id in RAMPS.items()}


def snap(x, grid=80):
    return int(round(x / grid)) * grid


def city_spawns(level, entries, spawns):
    left, right = entries[level][0], entries[level][1]
    return sorted((x, y, base.SPAWN_ROOM.get(kind, 120)) for kind, x, y in spawns.get(level, [])
                  if left - 300 < x < right + 300)


def city_buildings(rng, count, x0, x1, points, adjacent):
    """Building stretches from x0 to x1 with street gaps where no spawn position lies."""
    count = max(count, 1)
    if adjacent:
        width = (x1 - x0) / count
        edges = [x0 + snap(width * i) for i in range(count)] + [x1]
        return [(edges[i], edges[i + 1]) for i in range(count)]
    blocked = [(x - 60, x + room + 60) for x, _, room in points]
    candidates = []
    x = x0 + 560
    while x + 240 <= x1 - 560:
        candidates.append(x)
        x += 80
    gaps = []
    for spacing in (560, 400, 240):
        for _ in range(count - 1 - len(gaps)):
            rng.shuffle(candidates)
            for start in candidates:
                width = rng.choice([240, 320, 400, 480, 560, 640, 720] if spacing == 560 else [240])
                if start + width > x1 - spacing:
                    continue
                if any(start < b + 1 and start + width > a - 1 for a, b in blocked):
                    continue
                if any(start < g1 + spacing and start + width > g0 - spacing for g0, g1 in gaps):
                    continue
                gaps.append((start, start + width))
                break
    gaps.sort()
    buildings = []
    at = x0
    for g0, g1 in gaps:
        buildings.append((at, g0))
        at = g1
    buildings.append((at, x1))
    return buildings


def city_roof(rng, a, b, points, start_height):
    """Pieces of one building's roof: (kind, x, y, w or id, flipped) and its flat parts (x0, x1, h)."""
    inside = [p for p in points if a - 40 <= p[0] < b]
    height = inside[0][1] if inside else start_height
    pieces = [('block', 2, a, height, False)]
    flats = []
    x = a
    for px, py, room in inside:
        if py == height:
            end = min(b - 80, px + room + 10)
            if end > x:
                flats.append((x, end, height))
                x = end
            continue
        rise = abs(py - height)
        fitting = [tiles for (r, tiles) in RAMPS if r == rise and x + 80 <= snap(px - 40) - 80 * tiles]
        if fitting:
            tiles = rng.choice(fitting)
            start = snap(px - 40) - 80 * tiles
            if start > x:
                flats.append((x, start, height))
            low = min(py, height)
            pieces.append(('block', RAMPS[(rise, tiles)], start, low, py < height))
            x = start + 80 * tiles
        else:
            step = max(x, (px - 10) // 10 * 10)
            if step >= b - 80:
                continue
            flats.append((x, step, height))
            pieces.append(('block', 1, step, max(py, height), py < height))
            x = step
        height = py
        end = min(b - 80, px + room + 10)
        if end > x:
            flats.append((x, end, height))
            x = end
    flats.append((x, b, height))
    for f0, f1, h in flats:
        if f1 > f0:
            pieces.append(('flat', f0, h, f1 - f0))
    pieces.append(('block', 2, b, height, True))
    return pieces, [f for f in flats if f[1] > f[0]]


def fit_city_roofs(rng, level, roofs, points, fewer):
    """The design's flat runs and blocks on the roofs; peaks keep clear of spawn positions and may stand
    against a roof edge, which stays at the height of the run beside it."""
    ends = [x for a, b, _, _ in roofs for x in (a, b)]

    def clear(x0, x1):
        return all(x1 <= px - 40 or x0 >= px + room + 40 for px, _, room in points)

    flats = []
    for a, b, _, roof in roofs:
        for i, (f0, f1, h) in enumerate(roof):
            left = not (i > 0 and roof[i - 1][1] == f0 and roof[i - 1][2] == h)
            right = not (i + 1 < len(roof) and roof[i + 1][0] == f1 and roof[i + 1][2] == h)
            flats.append((f0, f1, h, left, right))
    blocks = sum(1 for _, _, pieces, _ in roofs for p in pieces if p[0] == 'block')
    want_flats, want_blocks = CITY_GROUND[level]
    want_blocks -= fewer
    if want_blocks > blocks and (want_blocks - blocks) % 2:
        # An odd block short: a ramp rising 160 built as two rising 80 (2x2 as two 1x1, 3x2 as 1x1 and 2x1).
        halves = {5: (3, 3), 7: (3, 4)}
        for a, b, pieces, _ in roofs:
            ramp = next((p for p in pieces if p[0] == 'block' and p[1] in halves), None)
            if ramp:
                _, block_id, x, low, flipped = ramp
                first, second = halves[block_id] if not flipped else reversed(halves[block_id])
                width = {3: 80, 4: 160}[first]
                pieces.remove(ramp)
                pieces += [('block', first, x, low + (80 if flipped else 0), flipped),
                           ('block', second, x + width, low + (0 if flipped else 80), flipped)]
                blocks += 1
                break
    fitted, steps = base.fit_ground(rng, flats, want_flats, want_blocks, blocks, clear, CITY_PEAKS, 400, 80, 10,
                                    ends)
    out = []
    for a, b, pieces, _ in roofs:
        roof = [f for f in fitted if a <= f[0] < b]
        pieces = [p for p in pieces if p[0] != 'flat'] + [('flat', f0, h, f1 - f0) for f0, f1, h in roof]
        pieces += [('block', RAMPS[(abs(h1 - h0), w // 80)], x, min(h0, h1), h1 < h0)
                   for x, w, h0, h1 in steps if a <= x < b]
        out.append((a, b, pieces, roof))
    return out


# The design's jump area widths over every city entry, the typed-in ones included: 180, 100 and 99 so often, the
# rest from 55 to 235; 22 of the roof jumpers' areas are 99 wide.
JUMP_WIDTHS = {180: 183, 100: 106, 99: 23}
JUMP_OTHER = 42
JUMPERS_99 = 22
# What the typed-in entries (level 130, 186 to 188 and the default) hold of them: two others (64 and 105), and
# one roof jumpers' area 99 wide.
TYPED_WIDTHS = {180: 21, 100: 7, 99: 1}
TYPED_OTHER = 2
TYPED_JUMPERS_99 = 1
JUMP_MIN, JUMP_MAX = 55, 235


class CityEntry:
    """One entry: its buildings, spans and pieces, then the areas and elements left to right by x, then the
    level-end switch. `jumps` names each jump area: its index in `areas`, 'end' (out of a building end) or
    'pair', and the level roof behind its take-off point (None where a ramp ends at the building's end)."""

    def __init__(self, head, areas, jumps, tail):
        self.head, self.areas, self.jumps, self.tail = head, areas, jumps, tail

    def commands(self):
        ordered = sorted(self.areas, key=lambda a: a[1] if a[0] != 'type' else a[2])
        return self.head + [base.cmd(*a) for a in ordered] + self.tail

    def set_width(self, jump, width):
        # The take-off point stays: x + width facing right, x facing left.
        _, x, y, old, right, only = self.areas[jump['index']]
        self.areas[jump['index']] = ('jump', x + old - width if right else x, y, width, right, only)


def city_layout(level, entries, spawns):
    if level not in CITY_ENTRIES:
        CITY_ENTRIES.update(city_entries(entries, spawns))
    return CITY_ENTRIES[level].commands()


CITY_ENTRIES = {}


def city_entries(entries, spawns):
    made = {level: fitted_city_entry(level, entries, spawns) for level in sorted(CITY)
            if level in entries and level not in CITY_WAVE}
    city_takeoffs_inside(made)
    city_jump_widths(made)
    city_totals(made)
    city_variations(made)
    # The zombie wave's entries take no part in the passes: their counts were taken off the totals.
    made.update({level: CityEntry(list(commands), [], [], []) for level, commands in CITY_WAVE.items()
                 if level in entries})
    return made


def fitted_city_entry(level, entries, spawns):
    """The level's layout; where the peaks leave too little roof for the design's areas and elements, with
    fewer peaks."""
    design = CITY[level]
    wanted = {'jump': design[2], 'landing': design[4], 'escape': design[6], 'type': design[8]}
    for fewer in range(CITY_GROUND[level][1] + 1):
        # Peaks elsewhere may leave the room that these did not.
        for attempt in range(10):
            entry = city_entry(level, entries, spawns, fewer, attempt)
            out = entry.commands()
            if all(sum(1 for c in out if c.startswith(name + '(')) == count for name, count in wanted.items()):
                return entry
    return city_entry(level, entries, spawns, 0, 0)


# The design's totals over the authored entries (the typed-in ones hold 130's three kind-2 and two kind-3 spans,
# and the elements 1, 6 and 1 of 130 and 7, 5, 6 and 1 of 190): roof spans by kind, elements by class, and the
# escape places that stand above the street.
CITY_ROOF_KINDS = {2: 116, 3: 56, 0: 2, 1: 1}
CITY_CLASSES = {1: 70, 7: 23, 6: 19, 8: 19}
# Of the billboards (class 8), this many stand in a street gap at height 0; a gap at least this wide holds one.
BILLBOARDS_IN_GAPS, BILLBOARD_GAP = 12, 500
CITY_RAISED_ESCAPES = {80: 24, 160: 1}


# The design's element variation widths over the authored entries (the typed-in ones hold 5, 4 and 5 in 130 and
# 5, 10, 10 and 5 in 190).
CITY_VARIATIONS = {5: 89, 4: 40, 3: 2}


def city_wave(lowered):
    """Level 36, the zombie wave, in the design's order: nine buildings at most 45 apart, so no street gap and
    no escape place; the pieces of the buildings at -195 and 1475 and the first ones at 3165 come before every
    building area and roof span, so those roofs are brick in the fallback colour and hang no wall; then the
    areas, a jump area at (2050, 0) and a landing area at (1950, 160) first. Level 169 is the same with the
    building from 2000 to 3120 and its five pieces 70 lower, at 0 and 80 (where its spawn positions stand)."""
    drop = 0 if lowered else 70

    def edge(x, h, flipped=False):
        return base.cmd('block', 2, x, h, flipped)

    early = [edge(-195, 160), base.cmd('flat', -195, 160, 640), edge(445, 160, True),
             edge(1475, 160), base.cmd('flat', 1475, 160, 480), edge(1955, 160, True),
             edge(3165, 80), base.cmd('flat', 3165, 80, 295)]
    spans = [(-3890, 880, [2]), (-3010, 800, [3]), (-2210, 800, [2]), (-1410, 1170, [(2, 320), (3, 850)]),
             (-195, 640, [2]), (490, 940, [3]), (1475, 480, [2]), (2000, 1120, [2]), (3165, 480, [3])]
    areas = []
    for x, width, kinds in spans:
        areas.append(base.cmd('building', x, width))
        at = x
        for kind in kinds:
            kind, part = kind if isinstance(kind, tuple) else (kind, width)
            areas.append(base.cmd('roof', kind, at, part))
            at += part
    late = [edge(-3890, 80), base.cmd('flat', -3890, 80, 880), edge(-3010, 80, True),
            edge(-3010, 80), base.cmd('flat', -3010, 80, 800), edge(-2210, 80, True),
            edge(-2210, 80), base.cmd('block', 3, -2210, 80, False), base.cmd('flat', -2130, 160, 640),
            base.cmd('block', 3, -1490, 80, True), edge(-1410, 80, True),
            edge(-1410, 160), base.cmd('flat', -1410, 160, 160), base.cmd('block', 5, -1250, 160, False),
            base.cmd('flat', -1090, 320, 850), edge(-240, 320, True),
            edge(490, 80), base.cmd('flat', 490, 80, 480), base.cmd('block', 5, 970, 80, False),
            base.cmd('flat', 1130, 240, 300), edge(1430, 240, True),
            edge(2000, drop), base.cmd('flat', 2000, drop, 160), base.cmd('block', 6, 2160, drop, False),
            base.cmd('flat', 2400, 80 + drop, 720), edge(3120, 80 + drop, True),
            base.cmd('block', 1, 3460, 80, True), base.cmd('flat', 3460, 0, 185), edge(3645, 0, True)]
    lead = [base.cmd('jump', 2050, 0, 180, True, False), base.cmd('landing', 1950, 160, 180, False)]
    rest = [base.cmd('jump', -3892, 80, 180, False, False), base.cmd('landing', -3500, 80, 180, False),
            base.cmd('type', 1, -2700, 80, 5), base.cmd('jump', -2392, 80, 180, True, False),
            base.cmd('landing', -1900, 160, 180, False), base.cmd('jump', -1090, 320, 100, False, False),
            base.cmd('landing', -800, 320, 180, False), base.cmd('jump', -340, 320, 100, True, False),
            base.cmd('landing', -295, 320, 41, True), base.cmd('jump', -195, 160, 180, False, False),
            base.cmd('landing', 100, 160, 180, False), base.cmd('type', 7, 200, 160, 4),
            base.cmd('jump', 345, 160, 100, True, False), base.cmd('landing', 700, 80, 180, False),
            base.cmd('jump', 1130, 240, 100, False, False), base.cmd('jump', 1775, 160, 180, True, False),
            base.cmd('landing', 2560, 80, 180, False), base.cmd('jump', 3465, 0, 180, True, False)]
    return early + areas + late + lead + rest


CITY_WAVE = {36: city_wave(False), 169: city_wave(True)}


def take_off_wave_counts():
    """What the zombie wave's entries hold comes off the totals the passes bring the other entries to."""
    for commands in CITY_WAVE.values():
        for c in commands:
            values = c[c.index('(') + 1:-1].split(', ')
            if c.startswith('roof('):
                CITY_ROOF_KINDS[int(values[0])] -= 1
            elif c.startswith('type('):
                CITY_CLASSES[int(values[0])] -= 1
                CITY_VARIATIONS[int(values[3])] -= 1
            elif c.startswith('jump('):
                width = int(values[2])
                if width in TYPED_WIDTHS:
                    TYPED_WIDTHS[width] += 1
                else:
                    global TYPED_OTHER
                    TYPED_OTHER += 1


take_off_wave_counts()


def city_variations(made):
    """Brings the authored entries' element variation widths to the design's totals, each element kept where it
    stands: one draw seeded with 93 picks which elements of a width over its count take a width short of one."""
    rng = random.Random(93)
    elements = [(entry, i) for _, entry in sorted(made.items()) for i, a in enumerate(entry.areas) if a[0] == 'type']
    width_of = lambda item: item[0].areas[item[1]][4]
    over = [item for width, want in sorted(CITY_VARIATIONS.items())
            for item in rng.sample([e for e in elements if width_of(e) == width],
                                   max(0, sum(1 for e in elements if width_of(e) == width) - want))]
    short = [width for width, want in sorted(CITY_VARIATIONS.items())
             for _ in range(max(0, want - sum(1 for e in elements if width_of(e) == width)))]
    if len(short) != len(over):
        raise SystemExit('city_lagoon.py: the city entries cannot meet the design\'s variation widths')
    for (entry, i), width in zip(over, short):
        entry.areas[i] = entry.areas[i][:4] + (width,)


def city_totals(made):
    """Brings the authored entries to the design's totals, each place kept: kind-2 roof spans turned into the
    kinds short of their count, elements of the classes over their count turned into billboards (the first of
    them moved into the widest free street gap of their entry, at height 0), and escape places raised. One draw
    seeded with 180 picks them."""
    rng = random.Random(180)
    entries = [entry for _, entry in sorted(made.items())]
    spans = [(entry, i) for entry in entries for i, c in enumerate(entry.head) if c.startswith('roof(')]
    kind_of = lambda item: int(item[0].head[item[1]][5:].split(',')[0])
    have = {k: sum(1 for s in spans if kind_of(s) == k) for k in CITY_ROOF_KINDS}
    short = [k for k, want in sorted(CITY_ROOF_KINDS.items()) for _ in range(max(0, want - have[k])) if k != 2]
    for (entry, i), kind in zip(rng.sample([s for s in spans if kind_of(s) == 2], len(short)), short):
        entry.head[i] = 'roof(%d,%s' % (kind, entry.head[i][5:].split(',', 1)[1])

    def gaps(entry):
        bounds = sorted(tuple(int(v) for v in c[9:-1].split(', ')) for c in entry.head if c.startswith('building('))
        return sorted(((b[0] - (a[0] + a[1]), a[0] + a[1]) for a, b in zip(bounds, bounds[1:])), reverse=True)

    elements = [(entry, i) for entry in entries for i, a in enumerate(entry.areas) if a[0] == 'type']
    excess = {k: sum(1 for e, i in elements if e.areas[i][1] == k) - want for k, want in CITY_CLASSES.items()}

    def turn(entry, i, x, h):
        excess[entry.areas[i][1]] -= 1
        entry.areas[i] = ('type', 8, x, h, entry.areas[i][4])

    def spare(item):
        return item[0].areas[item[1]][1] != 8 and excess[item[0].areas[item[1]][1]] > 0

    # First the billboards in the street gaps: the widest gap of each picked entry, one of its elements moved there.
    hosts = [entry for entry in entries if gaps(entry) and gaps(entry)[0][0] >= BILLBOARD_GAP
             and any(spare((entry, i)) for e, i in elements if e is entry)]
    if len(hosts) < BILLBOARDS_IN_GAPS:
        raise SystemExit('city_lagoon.py: too few street gaps for the design\'s billboards')
    for entry in rng.sample(hosts, BILLBOARDS_IN_GAPS):
        width, start = gaps(entry)[0]
        entry_i = rng.choice([i for e, i in elements if e is entry and spare((e, i))])
        turn(entry, entry_i, start + (width - entry.areas[entry_i][4]) // 2, 0)
    # Then the rest where they stand.
    for entry, i in rng.sample(elements, len(elements)):
        if spare((entry, i)) and sum(1 for e, j in elements if e.areas[j][1] == 8) < CITY_CLASSES[8]:
            turn(entry, i, entry.areas[i][2], entry.areas[i][3])

    escapes = [(entry, i) for entry in entries for i, a in enumerate(entry.areas) if a[0] == 'escape']
    raised = [h for h, count in sorted(CITY_RAISED_ESCAPES.items()) for _ in range(count)]
    for (entry, i), h in zip(rng.sample(escapes, len(raised)), raised):
        _, x, _, precise = entry.areas[i]
        entry.areas[i] = ('escape', x, h, precise)


# Of the regular levels' jump areas (130 to 154, the typed-in level 130's nine all at an end), this many take off
# further inside their run than 10 points, and this many between 5 and 10.
TAKEOFFS_INSIDE = {20: 3, 8: 2}


def city_takeoffs_inside(made):
    """Moves a few of the regular levels' pair areas (never a roof jumpers' one, which stands where the roof
    falls away) the design's distances inside their run; one draw seeded with 200 picks them."""
    rng = random.Random(200)
    pairs = [(entry, jump) for level, entry in sorted(made.items()) if 130 <= level <= 154 for jump in entry.jumps
             if jump['kind'] == 'pair' and not entry.areas[jump['index']][5]]
    picked = rng.sample(pairs, sum(TAKEOFFS_INSIDE.values()))
    for inside, count in sorted(TAKEOFFS_INSIDE.items(), reverse=True):
        for entry, jump in picked[:count]:
            _, x, y, width, right, only = entry.areas[jump['index']]
            # From 1 beyond the run's end to `inside` within it.
            shift = (inside + 1) * (-1 if right else 1)
            entry.areas[jump['index']] = ('jump', x + shift, y, width, right, only)
            jump['reach'] -= inside + 1
        picked = picked[count:]


def city_jump_widths(made):
    """Widths that bring the jump areas of all entries to the design's totals, each take-off point kept: the
    roof jumpers' pairs 99 wide, the other pairs 100, and building ends 180 (always where a ramp ends there); a
    building end whose level roof behind it is too short for 180 ends 2 short of that roof's far end. One draw
    seeded with 354 picks the rest: which three roof jumpers' areas and which other pair area take another
    width, and which building ends 100 or another width, each no wider than its level roof holds."""
    rng = random.Random(354)
    jumps = [(entry, jump) for _, entry in sorted(made.items()) for jump in entry.jumps]

    def restricted(item):
        return item[0].areas[item[1]['index']][5]

    def other_width(reach):
        # Never one of the named widths, and inside the level roof where that leaves the least.
        top = min(JUMP_MAX, reach - 2) if reach is not None else JUMP_MAX
        while True:
            width = rng.randint(JUMP_MIN, max(JUMP_MIN, top))
            if width not in JUMP_WIDTHS:
                return width

    # A pair area on a run too short for 100 ends 2 short of the run's far end, as a short building end's does.
    short_pairs = [j for j in jumps if j[1]['kind'] == 'pair' and j[1]['reach'] < 102]
    jumpers = [j for j in jumps if j[1]['kind'] == 'pair' and restricted(j) and j not in short_pairs]
    pairs = [j for j in jumps if j[1]['kind'] == 'pair' and not restricted(j) and j not in short_pairs]
    ends = [j for j in jumps if j[1]['kind'] == 'end']
    jumpers_99 = JUMPERS_99 - TYPED_JUMPERS_99
    pairs_99 = JUMP_WIDTHS[99] - TYPED_WIDTHS[99] - jumpers_99
    short = [j for j in ends if j[1]['reach'] is not None and j[1]['reach'] < 182] + short_pairs
    free = [j for j in ends if j[1]['reach'] is not None and j[1]['reach'] >= 182]
    ends_100 = JUMP_WIDTHS[100] - TYPED_WIDTHS[100] - (len(pairs) - pairs_99)
    ends_other = JUMP_OTHER - TYPED_OTHER - (len(jumpers) - jumpers_99) - len(short)
    if min(jumpers_99, pairs_99, ends_100, ends_other) < 0 or ends_100 + ends_other > len(free):
        raise SystemExit('city_lagoon.py: the city entries cannot meet the design\'s jump widths')

    for entry, jump in jumps:
        entry.set_width(jump, 180 if jump['kind'] == 'end' else 100 if not restricted((entry, jump)) else 99)
    for entry, jump in rng.sample(jumpers, len(jumpers) - jumpers_99):
        entry.set_width(jump, other_width(jump['reach']))
    for entry, jump in rng.sample(pairs, pairs_99):
        entry.set_width(jump, 99)
    for entry, jump in short:
        width = max(JUMP_MIN, jump['reach'] - 2)
        while width in JUMP_WIDTHS:
            width -= 1
        entry.set_width(jump, width)
    picked = rng.sample(free, ends_100 + ends_other)
    for entry, jump in picked[:ends_100]:
        entry.set_width(jump, 100)
    for entry, jump in picked[ends_100:]:
        entry.set_width(jump, other_width(jump['reach']))


def city_entry(level, entries, spawns, fewer, attempt):
    rng = random.Random(level)
    (count, span_count, jumps, jumpers_only, landings, near, escapes, precise, elements, x0, x1,
     level_end_off) = CITY[level]
    points = city_spawns(level, entries, spawns)
    if points:
        x0 = min(x0, snap(points[0][0] - 120))
        x1 = max(x1, snap(max(x + room for x, _, room in points) + 120))
    adjacent = level in (36, 169)
    buildings = city_buildings(rng, count if count else 3, x0, x1, points, adjacent)
    out = []
    if count:
        # One span per building, then the rest split the widest spans again.
        spans = [[a, b] for a, b in buildings]
        while len(spans) < span_count:
            spans.sort(key=lambda s: s[0] - s[1])
            a, b = spans.pop(0)
            cut = snap(a + (b - a) * rng.uniform(0.3, 0.7))
            if cut <= a or cut >= b:
                spans.append([a, b])
                break
            spans += [[a, cut], [cut, b]]
        spans.sort()
        by_building = {}
        for a, b in spans:
            for i, (ba, bb) in enumerate(buildings):
                if ba <= a < bb:
                    by_building.setdefault(i, []).append((a, b))
        for i, (a, b) in enumerate(buildings):
            out.append(base.cmd('building', a, b - a))
            for s0, s1 in by_building.get(i, []):
                out.append(base.cmd('roof', rng.choice([2, 2, 2, 3]), s0, s1 - s0))
    roofs = []
    for a, b in buildings:
        pieces, flats = city_roof(rng, a, b, points, rng.choice([80, 160, 240]))
        roofs.append((a, b, pieces, flats))
    roofs = fit_city_roofs(random.Random(level * 100 + attempt), level, roofs, points, fewer)
    for _, _, pieces, _ in roofs:
        for piece in sorted(pieces, key=lambda p: (p[2] if p[0] == 'block' else p[1])):
            if piece[0] == 'flat':
                out.append(base.cmd('flat', piece[1], piece[2], piece[3]))
            else:
                out.append(base.cmd('block', piece[1], piece[2], piece[3], piece[4]))

    areas = []

    def height_at(roof, x):
        # A roof end next to a peak stands at the height of the nearest run.
        return min(roof[3], key=lambda f: 0 if f[0] <= x < f[1] else min(abs(f[0] - x), abs(f[1] - x)))[2]

    # Jump areas out of both ends of every building, then in pairs on long roofs for roof jumpers; the widths
    # are set over all entries at once (city_jump_widths).
    ends = []
    for roof in roofs:
        a, b = roof[0], roof[1]
        ends.append((a, ('jump', a - 2, height_at(roof, a), 180, False, False), 'end'))
        ends.append((b, ('jump', b - 179, height_at(roof, b - 1), 180, True, False), 'end'))
    ends = ends[:jumps]
    extra = jumps - len(ends)
    flats = [(f0, f1, h) for roof in roofs for f0, f1, h in roof[3] if f1 - f0 >= 400]
    flats += [(f0, f1, h) for roof in roofs for f0, f1, h in roof[3] if 240 <= f1 - f0 < 400]
    rng.shuffle(flats)
    # Shorter runs only where the others' ends run out.
    flats += [(f0, f1, h) for roof in roofs for f0, f1, h in roof[3] if 80 <= f1 - f0 < 240]
    # A run's end at a building's end has that end's area already.
    building_ends = [x for roof in roofs for x in roof[:2]]
    candidates = [(end, area) for f0, f1, h in flats
                  for end, area in ((f0, ('jump', f0 - 1, h, 99, False)), (f1, ('jump', f1 - 98, h, 99, True)))
                  if not any(abs(end - e) <= 3 for e in building_ends)]
    # Roof jumpers' areas first, where the roof falls away beyond the take-off point as far as there are such
    # ends; then the others in the runs' order.
    falling = [c for c in candidates if falls_away(roofs, c[0], c[1][2], c[1][4])]
    jumpers = (falling + [c for c in candidates if c not in falling])[:min(jumpers_only, max(extra, 0))]
    rest = [c for c in candidates if c not in jumpers][:max(extra - len(jumpers), 0)]
    ends += [(end, area + (True,), 'pair') for end, area in jumpers]
    ends += [(end, area + (False,), 'pair') for end, area in rest]
    jump_areas = []
    for _, area, kind in ends:
        _, x, y, width, right, _ = area
        jump_areas.append({'index': len(areas), 'kind': kind,
                           'reach': level_roof(roofs, x + width if right else x, y, right)})
        areas.append(area)

    # Landing areas a little inside the roofs, near ones 41 wide.
    spots = []
    for roof in roofs:
        for f0, f1, h in roof[3]:
            x = f0 + 40
            while x + 180 <= f1 - 20:
                spots.append((x, h))
                x += 220
    rng.shuffle(spots)
    for i, (x, h) in enumerate(sorted(reach_landings(spots[:landings], spots[landings:], ends))):
        areas.append(('landing', x, h, 41 if i < near else 180, i < near))
    # Escape places in the street gaps, the widest first.
    gaps = sorted(((roofs[i + 1][0] - roofs[i][1], roofs[i][1], roofs[i + 1][0]) for i in range(len(roofs) - 1)),
                  reverse=True)
    places = []
    for width, g0, g1 in gaps:
        if width >= 200:
            places.append((g0 + width // 2, 0))
    while len(places) < escapes and gaps and gaps[0][0] >= 240:
        places.append((gaps[0][1] + gaps[0][0] // 4, 0))
        places.append((gaps[0][2] - gaps[0][0] // 4, 0))
        places = places[:escapes]
    for i, (x, h) in enumerate(sorted(places[:escapes])):
        areas.append(('escape', x, h, i < precise))
    # Elements on flat roof parts away from spawn positions.
    used = [(x - 40, x + room + 40) for x, _, room in points]
    free = []
    for roof in roofs:
        for f0, f1, h in roof[3]:
            x = f0 + 40
            while x + 150 <= f1 - 30:
                if all(x + 150 <= u0 or x >= u1 for u0, u1 in used):
                    free.append((x, h))
                x += 160
    rng.shuffle(free)
    classes = [1, 1, 7, 6, 1, 8, 1]
    for i, (x, h) in enumerate(free[:elements]):
        areas.append(('type', classes[i % len(classes)], x, h, rng.choice([5, 5, 4])))
    return CityEntry(out, areas, jump_areas, [base.cmd('levelEnd', False)] if level_end_off else [])


# A leap's least and greatest length to a landing area's near end (ordinary zombies leap 2500 at most).
LEAP_MIN, LEAP_MAX = 200, 2391


def reach_landings(chosen, pool, ends):
    """The landing spots with, where the pool has one, a spot ahead of every jump area but the two outermost
    (which face the level's end escape places): a spot no other area needs gives way to one that serves an
    area with none in reach."""
    jumps = [(area[1] + area[3] if area[4] else area[1], area[4]) for _, area, _ in ends]
    inner = [j for j in jumps if j != max((j for j in jumps if j[1]), default=None)
             and j != min((j for j in jumps if not j[1]), default=None)]

    def serves(spot, jump):
        # A spot becomes an area 180 or (a near one) 41 wide.
        takeoff, right = jump
        if right:
            return LEAP_MIN <= spot[0] - takeoff <= LEAP_MAX
        return takeoff - (spot[0] + 180) >= LEAP_MIN and takeoff - (spot[0] + 41) <= LEAP_MAX

    chosen, pool = list(chosen), list(pool)
    for jump in inner:
        if any(serves(spot, jump) for spot in chosen):
            continue
        served = [j for j in inner if any(serves(spot, j) for spot in chosen)]
        spare = [spot for spot in chosen
                 if all(any(serves(other, j) for other in chosen if other != spot) for j in served if serves(spot, j))]
        better = [spot for spot in pool if serves(spot, jump)]
        if spare and better:
            chosen.remove(spare[0])
            pool.append(spare[0])
            pool.remove(better[0])
            chosen.append(better[0])
    return chosen


def falls_away(roofs, end, height, right):
    """Whether the roof 20 points beyond a run's end (in the facing direction) lies lower, or there is none."""
    x = end + (20 if right else -20)
    heights = []
    for _, _, pieces, _ in roofs:
        for piece in pieces:
            if piece[0] == 'flat' and piece[1] <= x <= piece[1] + piece[3]:
                heights.append(piece[2])
            elif piece[0] == 'block' and piece[1] in RAMP_TILES:
                _, block_id, x0, low, flipped = piece
                tiles, rise = RAMP_TILES[block_id]
                if x0 <= x <= x0 + 80 * tiles:
                    along = (x - x0) / (80 * tiles)
                    heights.append(low + rise * (1 - along if flipped else along))
    return not heights or max(heights) < height


def level_roof(roofs, takeoff, height, right):
    """How far the roof runs level at `height` behind a take-off point (left of it facing right), or None
    where no run at that height reaches within 3 points of it."""
    for a, b, _, runs in roofs:
        if not a - 3 <= takeoff <= b + 3:
            continue
        level = sorted((f0, f1) for f0, f1, h in runs if h == height)
        for f0, f1 in level:
            if f0 - 3 <= takeoff <= f1 + 3:
                # Runs of one height that touch make one level stretch.
                for g0, g1 in level:
                    if g0 <= f1 and g1 > f1:
                        f1 = g1
                for g0, g1 in reversed(level):
                    if g1 >= f0 and g0 < f0:
                        f0 = g0
                return takeoff - f0 if right else f1 - takeoff
    return None


# level: (docks, water borders [(x, flipped)], hazard areas, elements by class, elements by id [(id, x, y)],
#         bottom-fish areas, decoration areas, ground from, flat ground to, jellyfish areas, shark areas,
#         flying areas, level end off)
LAGOON = {
    72: ([], [], 3, 5, [], 1, 3, -3400, 3600),
    73: ([(-1150, -950), (2700, 2900)], [(-1750, False), (-950, True), (2500, False)], 3, 4, [], 2, 3, -3650, 3800),
    74: ([(-2900, -2500), (-2200, -2000), (-300, 100)], [(-2000, True), (-500, False), (100, True)], 3, 5, [], 2, 2, -3750, 3700),
    75: ([(2350, 2950)], [(2150, False)], 4, 5, [], 1, 2, -3450, 3600),
    76: ([(350, 750)], [(150, False), (750, True)], 4, 5, [], 1, 2, -3550, 3450),
    77: ([(-1200, -1000), (850, 1050)], [(-2850, True), (-1700, False), (-1000, True), (650, False), (1050, True)], 2, 5, [], 1, 2, -3650, 3450),
    78: ([(2500, 2900)], [(2300, False)], 5, 6, [], 1, 1, -3450, 3550),
    79: ([], [(-2700, True), (2650, False)], 4, 4, [], 1, 2, -3400, 3550),
    80: ([(-1400, -800)], [(-1600, False), (-800, True), (2650, False)], 3, 6, [], 1, 2, -3450, 3700),
    81: ([(2100, 2500)], [(1550, False)], 3, 6, [], 0, 3, -2750, 3200),
    82: ([(-2000, -1800), (2600, 2800)], [(-1800, True), (2400, False)], 3, 3, [], 1, 0, -2800, 3400),
    83: ([(-2150, -1950)], [(-1950, True), (-450, False), (350, True), (2300, False)], 3, 2, [], 1, 0, -2800, 3400),
    84: ([(2850, 3050)], [(2650, False)], 3, 5, [], 0, 4, -2350, 3600),
    85: ([(-1900, -1700), (-350, 50)], [(-1700, True), (-550, False), (50, True)], 3, 4, [], 1, 1, -2950, 3650),
    86: ([], [(1700, False), (2350, True)], 4, 4, [], 1, 4, -3500, 3800),
    87: ([(2600, 2800)], [(2400, False)], 4, 4, [], 1, 2, -2950, 3350),
    88: ([(-2100, -1700), (-1300, -900)], [(-700, True), (2750, False)], 3, 6, [], 1, 2, -2850, 3700),
    89: ([(200, 600)], [(-2750, True), (-500, False), (950, True)], 3, 4, [], 1, 1, -4000, 3600),
    90: ([], [(-3000, True), (-1200, False), (-850, True), (950, False), (1550, True), (2550, False)], 3, 6, [], 0, 1, -3700, 3650),
    91: ([(-1050, -850)], [(-1250, False), (-850, True), (2750, False)], 4, 4, [], 1, 4, -3700, 3500),
    92: ([], [], 5, 6, [], 1, 3, -3600, 3600),
    93: ([(-400, -200)], [(-600, False), (100, True)], 4, 6, [], 1, 1, -3450, 3450),
    94: ([(1250, 1450)], [(-2150, True), (1050, False), (1700, True), (2750, False)], 3, 3, [], 1, 2, -2950, 3800),
    95: ([(-550, -150)], [(-750, False), (-150, True), (2000, False)], 4, 4, [], 2, 1, -3650, 3050),
    156: ([], [(900, False)], 0, 0, [(29, -1200, 550), (29, -200, 550), (29, 500, 500)], 0, 0, -1800, 2350),
    157: ([], [(500, False)], 0, 0, [], 0, 0, -2400, 1950),
    158: ([], [], 0, 7, [(29, -1500, 600), (29, 0, 600), (29, 1500, 600)], 0, 0, -2600, 3350),
    160: ([], [], 0, 4, [(35, -1210, 600)], 1, 0, -2700, 2500),
    161: ([], [], 0, 4, [], 0, 0, -3550, 3950),
    162: ([], [], 0, 5, [], 0, 0, -3550, 3950),
    163: ([], [], 0, 2, [], 0, 0, -3550, 3950),
    164: ([], [], 0, 7, [], 0, 0, -3550, 4050),
    165: ([], [], 0, 4, [], 0, 0, -3550, 3950),
    166: ([], [], 0, 4, [], 0, 0, -3550, 3950),
    167: ([], [], 0, 0, [], 0, 0, -2400, 2950),
    168: ([(-1100, -700), (-450, -250)], [(-1300, False), (-250, True), (2750, False)], 0, 3, [(41, 1940, 600)], 1, 0, -3600, 3650),
    175: ([], [], 3, 5, [], 0, 3, -3400, 3600),
    177: ([(-1150, -950), (2700, 2900)], [(-1750, False), (-950, True)], 3, 4, [], 0, 3, -3650, 3500),
}
# The design's flat runs and ground blocks (water borders among them) per entry.
LAGOON_GROUND = {
    72: (7, 6), 73: (8, 10), 74: (7, 9), 75: (8, 8), 76: (7, 10), 77: (8, 13), 78: (6, 8), 79: (8, 11), 80: (7, 8),
    81: (8, 9), 82: (7, 12), 83: (7, 10), 84: (6, 7), 85: (6, 10), 86: (8, 9), 87: (9, 9), 88: (5, 6), 89: (7, 13),
    90: (8, 14), 91: (9, 11), 92: (11, 11), 93: (10, 12), 94: (8, 10), 95: (9, 11), 156: (5, 7), 157: (2, 3),
    158: (6, 8), 160: (7, 8), 161: (9, 11), 162: (9, 14), 163: (8, 13), 164: (10, 19), 165: (9, 17), 166: (7, 8),
    167: (10, 8), 168: (8, 12), 175: (7, 6), 177: (7, 8),
}
# Peaks of blocks that add ground blocks and keep the floor height on both sides: steps of (width, rise).
LAGOON_PEAKS = {2: [(100, 100), (100, -100)], 3: [(100, 200), (100, -100), (100, -100)]}
# Block widths by id; the water border is 200 wide.
LAGOON_WIDTH = {19: 200}

# The height of land, above the water line.
LAND = 600
# Land runs at 600 of the levels without water borders.
LAGOON_DRY = {160: [(1250, 2500)], 161: [(-3550, -2800), (2850, 3950)],
              162: [(-3550, -2800), (-800, -500), (150, 500), (2850, 3950)],
              163: [(-3550, -2800), (-1700, -1200), (650, 1100), (2850, 3950)],
              164: [(-3550, -2800), (-1100, -50), (2950, 4050)], 165: [(-3550, -2800), (2850, 3950)],
              166: [(-3550, -2800), (2850, 3950)]}
# Of the regular levels' 86 hazard areas, 54 are 280 wide (71's three among them); the others are shared out
# by each authored level's hazard count.
def lagoon_share(field, count):
    """`count` shared out over the authored regular levels by their design count in `field` (largest
    remainders first)."""
    levels = [level for level in sorted(LAGOON) if 72 <= level <= 95]
    total = sum(LAGOON[level][field] for level in levels)
    share = {level: LAGOON[level][field] * count // total for level in levels}
    for level in sorted(levels, key=lambda l: (-(LAGOON[l][field] * count % total), l))[:count - sum(share.values())]:
        share[level] += 1
    return share


LAGOON_SINGLES = {160: (4, 2), 168: (3, 1)}
LAGOON_FLYING = {161: 1, 166: 1}
LAGOON_END_OFF = {156, 157, 158}
LAGOON_NARROW_HAZARDS = lagoon_share(2, 86 - 54)
# The regular levels' hazard areas that swim lower than 300 (71's are at 300 and 400): level, heights.
LAGOON_LOW_HAZARDS = {85: [100], 91: [200], 93: [200]}
# Of the regular levels' 117 elements 76 stand at 600: floating boats and stilt houses over the water, chairs,
# trash cans and umbrellas on land (71's three among them).
LAGOON_SURFACE = lagoon_share(3, 76 - 3)
# What a surface element takes from the spot where its room starts: (room, x from the start, floor heights
# under it or None). A boat (class 9) floats 280 right of its x and is up to 650 long; a stilt house stands
# on its pillars, 200 (class 11) or 300 (class 12) long, and is up to 350 wide. The pillars reach the floor
# or stand up to 100 deep in it: held to the floor at their exact foot, no level found room for a house on
# 200-point pillars.
LAGOON_SURFACE_ROOM = {9: (660, 50, None), 11: (360, 180, (400, 500)), 12: (360, 180, (300, 400))}

# Lagoon blocks by rise: (id, width).
LAGOON_UP = {100: [(0, 100), (1, 200), (2, 200), (4, 300), (5, 300), (6, 300), (9, 400), (10, 400)],
             200: [(15, 100), (3, 200), (7, 300), (8, 300), (11, 400), (13, 400), (14, 400)],
             300: [(16, 100), (17, 200), (18, 300)]}


LAGOON_WIDTH.update({block_id: width for blocks in LAGOON_UP.values() for block_id, width in blocks})


def fit_lagoon_ground(rng, level, pieces, targets, fewer, borders):
    """The design's flat runs and blocks on the sea floor; peaks stay under water and clear of the spawn
    positions."""
    blocks, flats = [], []
    for x, c in pieces:
        values = c[c.index('(') + 1:-1].split(', ')
        if c.startswith('block('):
            blocks.append((int(values[0]), int(values[1])))
        else:
            flats.append((int(values[0]), int(values[0]) + int(values[2]), int(values[1])))
    # A peak goes against a block at a run's end, which adds no run; beside a water border only in the levels
    # whose runs are otherwise one too many.
    beside = (lambda i: True) if level in LAGOON_PEAKS_AT_BORDERS else (lambda i: i != 19)
    joins = [(a, b, h, any(beside(i) and x + LAGOON_WIDTH[i] == a for i, x in blocks),
              any(beside(i) and x == b for i, x in blocks)) for a, b, h in flats]

    def clear(x0, x1):
        outside = level not in LAGOON_PEAKS_OUTSIDE or x1 <= borders[0] + 200 or x0 >= borders[1] - 200
        return outside and all(x1 <= t0 or x0 >= t1 for t0, t1, _ in targets)

    want_flats, want_blocks = LAGOON_GROUND[level]
    want_blocks -= fewer
    fitted, steps = base.fit_ground(rng, joins, want_flats, want_blocks, len(blocks), clear, LAGOON_PEAKS, 500,
                                    100, 50)
    pieces[:] = [p for p in pieces if not p[1].startswith('flat(')]
    pieces += [(a, base.cmd('flat', a, h, b - a)) for a, b, h in fitted]
    ids = {100: 0, 200: 15}
    pieces += [(x, base.cmd('block', ids[abs(h1 - h0)], x, min(h0, h1), h1 < h0)) for x, w, h0, h1 in steps]


def lagoon_blocks(rng, rise, room, up):
    """Blocks that change the height by `rise` within `room` points: (id, width, step) each, or None."""
    parts = []
    while rise > 0:
        parts.append(min(300, rise))
        rise -= parts[-1]
    chosen = []
    left = room
    for i, step in enumerate(parts):
        rest = 100 * (len(parts) - i - 1)
        fitting = [b for b in LAGOON_UP[step] if b[1] <= left - rest]
        if not fitting:
            return None
        block = rng.choice(fitting)
        chosen.append((block[0], block[1], step))
        left -= block[1]
    return chosen if up else list(reversed(chosen))


def lagoon_stretch(rng, s, e, start, end, targets, pieces):
    """Sea floor from s to e, starting at height `start` and ending at `end`, meeting the targets it can."""
    x, height = s, start
    runs = []

    def change(to, by):
        """Flat to where the blocks begin, then the blocks, ending by `by`; False when they do not fit."""
        nonlocal x, height
        if to == height:
            return True
        blocks = lagoon_blocks(rng, abs(to - height), by - x, to > height)
        if blocks is None:
            return False
        width = sum(b[1] for b in blocks)
        begin = max(x, by - width - rng.choice([0, 0, 50, 100]))
        begin = min(begin, by - width)
        # Land keeps its design's ends: the bank climbs right up to it and falls away right where it ends.
        if to == LAND:
            begin = by - width
        elif height == LAND:
            begin = x
        runs.append((x, begin, height))
        at = begin
        level_now = height
        for block_id, w, step in blocks:
            if to > height:
                pieces.append((at, base.cmd('block', block_id, at, level_now, False)))
                level_now += step
            else:
                pieces.append((at, base.cmd('block', block_id, at, level_now - step, True)))
                level_now -= step
            at += w
        x, height = at, to
        return True

    # Neighbours too close for any block between them share the lower height: a position may hang over
    # the floor, never lie in it.
    targets = [list(t) for t in targets]
    for i in range(1, len(targets)):
        a, b = targets[i - 1], targets[i]
        if a[2] != b[2] and b[0] - a[1] < 100 * ((abs(a[2] - b[2]) + 299) // 300):
            low = min(a[2], b[2])
            a[2] = b[2] = low
    for t0, t1, h in targets:
        if t0 < x or (t1 > e - 100 - 100 * ((abs(end - h) + 299) // 300) and not (t1 >= e and h == end)):
            continue
        saved = (x, height, len(runs), len(pieces))
        if not change(h, t0):
            x, height = saved[0], saved[1]
            del runs[saved[2]:]
            del pieces[saved[3]:]
            continue
        runs.append((x, t1, height))
        x = t1
    # The last blocks end 100 short of the end, so a flat run closes the ground there.
    if x < e and not change(end, e - 100) and not change(end, e):
        # No room left: the last stretch climbs on the narrowest blocks from where it stands.
        blocks = lagoon_blocks(rng, abs(end - height), 10 ** 6, end > height) or []
        at = x
        for block_id, w, step in blocks:
            pieces.append((at, base.cmd('block', block_id, at, min(height, height + step if end > height else height - step), end < height)))
            height = height + step if end > height else height - step
            at += w
        x = at
    runs.append((x, e, height))
    for r0, r1, h in runs:
        if r1 > r0:
            pieces.append((r0, base.cmd('flat', r0, h, r1 - r0)))


# Placements a lagoon level tries per number of peaks left out. Level 164, whose elements keep clear of the
# reach of the widest small one from its spawn positions, finds room for all of them beside all its peaks in
# only three of 120.
LAGOON_ATTEMPTS = 40
LAGOON_ATTEMPTS_OF = {164: 120}
# Levels whose floor between the borders has no room for the design's blocks beside its elements: their peaks
# stand outside the borders, on ground no element uses.
LAGOON_PEAKS_OUTSIDE = {164}
LAGOON_PEAKS_AT_BORDERS = {90}


def lagoon_layout(level, entries, spawns):
    """The level's layout nearest to the design's runs, blocks and elements: peaks elsewhere, or fewer of
    them, may leave the floor an element needs."""
    best = None
    for fewer in range(9):
        for attempt in range(LAGOON_ATTEMPTS_OF.get(level, LAGOON_ATTEMPTS)):
            out = lagoon_entry(level, entries, spawns, fewer, attempt)
            if best is None or lagoon_miss(level, out) < lagoon_miss(level, best):
                best = out
    return best


def lagoon_miss(level, out):
    """How far a layout is from the design's runs, blocks and contents."""
    want = LAGOON_GROUND[level] + (LAGOON[level][3], LAGOON[level][5], LAGOON[level][6])
    # Contents short weigh more than a block: they are what the player meets.
    got = [sum(1 for c in out if c.startswith(name + '('))
           for name in ('flat', 'block', 'type', 'bottomFishArea', 'deco')]
    total = sum(abs(g - w) * weight for g, w, weight in zip(got, want, (1, 1, 3, 3, 3)))
    # On a tie the placement that leaves out fewer contents, then the one with more of its elements at the
    # surface.
    surface = sum(1 for c in out if c.startswith('type(') and c.split(', ')[2] == str(LAND))
    return (total, sum(abs(g - w) for g, w in zip(got[2:], want[2:])),
            abs(surface - LAGOON_SURFACE.get(level, surface)))


# A regular level's hazard areas swim at 300 or 400 over a floor at least this much lower, this wide.
LAGOON_SWIM_ROOM = (100, 280)


def swim_floors(commands, left, right):
    """The sea floor runs between left and right that a hazard area can swim over at 300 or 400."""
    clearance, width = LAGOON_SWIM_ROOM
    runs = [[int(v) for v in c[5:-1].split(', ')] for c in commands if c.startswith('flat(')]
    runs = [(max(x, left), y, min(x + w, right) - max(x, left)) for x, y, w in runs]
    return [(x, y, w) for x, y, w in runs if y <= 400 - clearance and w >= width]


def valley_between(a, b, height, half):
    """A stretch of floor at `height` in the middle between a and b."""
    middle = (a + b) // 2 // 50 * 50
    return (middle - half, middle + half, height)


def water_gaps(level, entries, spawns):
    """Where a regular level whose floor rises too high for its hazard areas may be dug down: the stretches
    of water between two spawn positions (or a position and a bank), the banks' blocks left room; widest
    first."""
    docks, borders, hazards, elements, by_id, fish, decos, x0, x1 = LAGOON[level]
    left, right = entries[level][0] + 200, entries[level][1] - 200
    # Room for the narrowest block that climbs 300 beside a border or a position's stretch.
    taken = [(x - 100, x + 300) for x, _ in borders]
    taken += [(x - 150, x + base.SPAWN_ROOM.get(kind, 120) + 150) for kind, x, _ in spawns.get(level, [])]
    edges = sorted([(x0, left)] + taken + [(right, x1)])
    gaps, at = [], left
    for a, b in edges:
        if a > at:
            gaps.append((a - at, at, a))
        at = max(at, b)
    water = [g for g in gaps if not any(l0 <= g[1] < l1 for l0, l1 in lagoon_land(level))]
    return [g[1:] for g in sorted(water, reverse=True)]


def lagoon_land(level):
    """The land runs at 600: between a border that closes the water and the next that opens it."""
    docks, borders, hazards, elements, by_id, fish, decos, x0, x1 = LAGOON[level]
    land = []
    open_from = x0 if borders and borders[0][1] else None
    for x, flipped in borders:
        if flipped:
            land.append((open_from if open_from is not None else x0, x))
            open_from = None
        else:
            open_from = x + 200
    if open_from is not None:
        land.append((open_from, x1))
    return land


def lagoon_entry(level, entries, spawns, fewer, attempt):
    out = lagoon_ground_and_contents(level, entries, spawns, fewer, attempt, None)
    left, right = entries[level][0] + 200, entries[level][1] - 200
    if 72 <= level <= 95 and not swim_floors(out, left, right):
        # Dug down in the middle of a stretch of water or at one of its ends, whichever keeps the design's
        # counts best.
        dug = []
        for a, b in water_gaps(level, entries, spawns):
            for valley in (valley_between(a, b, 200, 150), (a, a + 300, 200), (b - 300, b, 200)):
                if valley[1] - valley[0] == 300 and a <= valley[0] and valley[1] <= b:
                    made = lagoon_ground_and_contents(level, entries, spawns, fewer, attempt, valley)
                    if swim_floors(made, left, right):
                        dug.append(made)
        if dug:
            out = min(dug, key=lambda made: lagoon_miss(level, made))
    return out


def lagoon_ground_and_contents(level, entries, spawns, fewer, attempt, valley):
    rng = random.Random(level)
    docks, borders, hazards, elements, by_id, fish, decos, x0, x1 = LAGOON[level]
    left, right, left_height, right_height = entries[level]
    land = lagoon_land(level)
    dry = sorted(LAGOON_DRY.get(level, []))
    targets = sorted((x - 20, x + base.SPAWN_ROOM.get(kind, 120) + 20, max(0, min(y, 500)))
                     for kind, x, y in spawns.get(level, []) if y < 600)
    if valley:
        # The floor there keeps its depth like a spawn position's stretch.
        targets = sorted(targets + [valley])
    out = [base.cmd('dock', a, 600, b - a) for a, b in docks]
    pieces = []
    # Water stretches between the land runs, with the borders' blocks at their ends.
    stretches = []
    at, height = x0, None
    for a, b in land:
        if a > at:
            stretches.append((at, a - 200, height, 500))
            pieces.append((a - 200, base.cmd('block', 19, a - 200, 500, False)))
        pieces.append((a, base.cmd('flat', a, 600, b - a)))
        if b < x1:
            pieces.append((b, base.cmd('block', 19, b, 500, True)))
        at, height = b + 200, 500
    if at < x1:
        stretches.append((at, x1, height, None))
    for s, e, start, end in stretches:
        # Positions the catalogue puts on the design's land or its banks keep the design's ground.
        inside = [t for t in targets if s <= t[0] and t[1] <= e
                  and not any(t[0] < d1 + 300 and t[1] > d0 - 300 for d0, d1 in dry)]
        # Dry runs of a level without water borders stand at 600 inside its one water.
        for d0, d1 in dry:
            inside.append((d0, d1, LAND))
        # Between two dry runs the floor lies under water, even where no spawn position asks for it.
        for (_, d1), (d2, _) in zip(dry, dry[1:]):
            if not any(d1 < t[0] and t[1] < d2 for t in inside):
                inside.append(valley_between(d1, d2, 300, 100))
        inside.sort()
        if start is None:
            start = inside[0][2] if inside and inside[0][0] - s < 300 else max(0, min(left_height, 500)) // 100 * 100
        if end is None:
            end = inside[-1][2] if inside and e - inside[-1][1] < 300 else max(0, min(right_height, 500)) // 100 * 100
        lagoon_stretch(rng, s, e, start, end, [t for t in inside if t[2] <= 600], pieces)
    fit_lagoon_ground(random.Random(level * 100 + attempt), level, pieces, targets, fewer, (left, right))
    pieces.sort(key=lambda p: p[0])
    out += [c for _, c in pieces]
    return out + lagoon_contents(rng, level, out, entries, spawns)


def surface_spans(commands, left, right):
    """The stretches of water surface between left and right: over the sea floor's runs and blocks, not over
    land or its banks."""
    spans = []
    for c in commands:
        values = [int(v) for v in c[c.index('(') + 1:-1].split(', ')[:3] if v.lstrip('-').isdigit()]
        if c.startswith('flat(') and values[1] < LAND:
            spans.append((values[0], values[0] + values[2]))
        elif c.startswith('block(') and values[0] != 19:
            spans.append((values[1], values[1] + LAGOON_WIDTH[values[0]]))
    merged = []
    for a, b in sorted(spans):
        a, b = max(a, left), min(b, right)
        if b <= a:
            continue
        if merged and merged[-1][1] >= a:
            merged[-1] = (merged[-1][0], max(merged[-1][1], b))
        else:
            merged.append((a, b))
    return merged


# How far right of its x the widest small element (class 1, a car, with its variation) reaches.
SMALL_REACH = 190


def lagoon_contents(rng, level, commands, base_entries, base_spawns):
    """Hazard areas, elements, bottom-fish and decoration areas, left to right."""
    docks, borders, hazards, elements, by_id, fish, decos, x0, x1 = LAGOON[level]
    floors = []
    for c in commands:
        if c.startswith('flat('):
            x, y, w = [int(v) for v in c[5:-1].split(', ')]
            floors.append((x, y, w))
    # Contents keep 200 points inside the borders, where the hunt's creatures stay; an element that finds no
    # room there may stand nearer a border.
    lo, hi = base_entries[level][0] + 20, base_entries[level][1] - 20
    near = [(max(x, lo), y, min(x + w, hi) - max(x, lo)) for x, y, w in floors if y < 600]
    near = [f for f in near if f[2] > 0]
    left, right = base_entries[level][0] + 200, base_entries[level][1] - 200
    floors = [(max(x, left), y, min(x + w, right) - max(x, left)) for x, y, w in floors]
    floors = [f for f in floors if f[2] > 0]
    under = [f for f in floors if f[1] < 600 and f[2] >= 160]
    dry = [f for f in floors if f[1] == 600]
    # No element stands over a spawn position; areas may.
    spawn_room = [(x - 40, x + base.SPAWN_ROOM.get(kind, 120) + 40) for kind, x, _ in base_spawns.get(level, [])]
    used = list(spawn_room)
    areas = []

    def take(spots, room, gap=30):
        rng.shuffle(spots)
        for x, y in spots:
            # The widest small element (a car) reaches 180 right of its x: a small one's room may be less, but
            # no element reaches into a spawn position's room.
            if all(x + room + gap <= u0 or x >= u1 + gap for u0, u1 in used if (u0, u1) not in spawn_room) and \
                    all(x + max(room + gap, SMALL_REACH) <= u0 or x >= u1 + gap
                        for u0, u1 in used if (u0, u1) in spawn_room):
                used.append((x, x + room))
                return x, y
        return None

    def spots_on(runs, room):
        found = []
        for x, y, w in runs:
            at = x + 10
            while at + room <= x + w - 10:
                found.append((at, y))
                at += 40
        return found

    def small_on_floor():
        """A small element (class 1, variation 10) on the sea floor, nearer a border if need be: class,
        variation and spot (None when even that finds no room)."""
        spot = take(spots_on([f for f in floors if f[1] < 600], 110), 110, 0)
        return 1, 10, spot or take(spots_on(near, 110), 110, 0)

    water = [(x, y, w) for x, y, w in floors if y <= 500]

    def hazard_area(kind, height):
        # Two areas of one kind on the same span would only double that span's chance; draw again.
        for _ in range(20):
            x, y, w = rng.choice(water)
            at = min(x + rng.randrange(0, max(1, w - 280)), right - 280)
            made = base.cmd(kind, at, height(y), 280)
            if all(c != made for _, c in areas):
                break
        areas.append((at, made))

    for _ in range(hazards):
        if not water:
            break
        hazard_area('waterHazard', lambda y: min(500, max(300, y + 200)))
    # Some of the regular levels' hazard areas are narrower than 280, each within its span; a draw of its own
    # picks them, so the rest of the level is as before.
    narrow_rng = random.Random(level * 1000 + 86)
    hazard_areas = [i for i, (_, c) in enumerate(areas) if c.startswith('waterHazard(')]
    # The regular levels' hazard areas swim at 300 or 400, at least 100 over the floor: over one of 300 or
    # less (a level with none was dug down to 200), spread over all of them so a level's hazards do not crowd
    # into one stretch of water. That draw is a level's own too.
    clearance, width = LAGOON_SWIM_ROOM
    deep = [f for f in water if f[1] <= 400 - clearance and f[2] >= width]
    if 72 <= level <= 95 and deep:
        depth_rng = random.Random(level * 1000 + 400)
        spots = sorted({(min(x + d, right - 280), min(400, max(300, y + 200)))
                        for x, y, w in deep for d in range(0, max(1, w - 280), 10)})
        # One spot in each of as many equal shares of the spots as there are areas, at the same place in each
        # share: the areas spread over the deep water as far as it allows.
        share = len(spots) / max(1, len(hazard_areas))
        offset = depth_rng.random()
        picks = [spots[int((j + offset) * share)] for j in range(len(hazard_areas))]
        depth_rng.shuffle(picks)
        for i, (at, height) in zip(hazard_areas, picks):
            areas[i] = (at, base.cmd('waterHazard', at, height, 280))
        # A few swim lower, over a floor at least 100 below them.
        for height in LAGOON_LOW_HAZARDS.get(level, []):
            for i in hazard_areas:
                at, made = areas[i]
                y = int(made[len('waterHazard('):-1].split(', ')[1])
                floor = [f[1] for f in floors if f[0] <= at < f[0] + f[2]]
                if y > height and floor and floor[0] <= height - clearance:
                    areas[i] = (at, base.cmd('waterHazard', at, height, 280))
                    break
    for i in narrow_rng.sample(hazard_areas, min(len(hazard_areas), LAGOON_NARROW_HAZARDS.get(level, 0))):
        at, made = areas[i]
        x, y, _ = made[len('waterHazard('):-1].split(', ')
        areas[i] = (at, base.cmd('waterHazard', int(x), int(y), narrow_rng.randint(160, 249)))
    singles = LAGOON_SINGLES.get(level)
    if singles:
        for kind, count in (('jellyFishArea', singles[0]), ('sharkArea', singles[1])):
            for _ in range(count):
                if water:
                    hazard_area(kind, lambda y: 400 if y < 300 else 500)
    for _ in range(LAGOON_FLYING.get(level, 0)):
        areas.append((-700, base.cmd('fly', -700, 300, 1400)))
    surface = LAGOON_SURFACE.get(level, 0)
    dry_classes = [10] if dry and not surface else []
    for i in range(elements - surface):
        element_class = dry_classes.pop() if dry_classes else rng.choice([1, 1, 2, 3, 4])
        # The element may move right by its variation: its room takes that in.
        variation = rng.choice([10, 10, 10, 50])
        room = {1: 150, 2: 200, 3: 300, 4: 400, 10: 150}[element_class] + variation
        runs = dry if element_class == 10 else [f for f in under if f[1] <= 400] or under
        spot = take(spots_on(runs, room), room)
        if not spot and element_class != 10:
            # A small one where the drawn one finds no room, closer to its neighbours (still off the spawn
            # positions' room).
            element_class, variation = 1, 10
            room = 100 + variation
            spot = take(spots_on([f for f in floors if f[1] < 600], room), room, 0)
        if not spot and dry:
            # A crowded sea floor: a chair or an umbrella on the land instead.
            element_class, variation = 10, 10
            room = 150 + variation
            spot = take(spots_on(dry, room), room)
        if not spot:
            # Full land and floor.
            element_class, variation, spot = small_on_floor()
        if spot:
            areas.append((spot[0], base.cmd('type', element_class, spot[0], spot[1], variation)))
    used = [u for u in used if u not in spawn_room]
    for element_id, x, y in by_id:
        areas.append((x, base.cmd('element', element_id, x, y)))
    for _ in range(fish):
        room = 200
        spot = take(spots_on(under, room), room)
        if not spot:
            room = 120
            spot = take(spots_on(under, room), room)
        if spot:
            # The design's fish areas are 8 wide (0 in 160 and 168): the fish starts in the middle of its spot.
            width = 0 if level in (160, 168) else 8
            areas.append((spot[0], base.cmd('bottomFishArea', spot[0] + (room - width) // 2, spot[1], width)))
    for _ in range(decos):
        width = rng.choice([100, 100, 200, 300])
        spot = take(spots_on(under, width), width)
        if spot:
            areas.append((spot[0], base.cmd('deco', spot[0], spot[1], width)))
    # The surface elements come last, so what stands and swims on the floor keeps its room: a boat takes
    # none of the floor, a house only where its pillars stand.
    # They keep off the banks, the docks and the positions within 200 of the surface.
    above = [(x - 40, x + base.SPAWN_ROOM.get(kind, 120) + 40) for kind, x, y in base_spawns.get(level, [])
             if y >= LAND - 200]
    above += [(x, x + 200) for x, _ in borders] + list(docks)
    water_top = surface_spans(commands, left, right)
    for i in range(surface):
        variation = rng.choice([10, 10, 10, 50])
        wanted = [10] if dry and i == 0 else []
        wanted += [rng.choice([9, 11, 12])] + [11, 12, 9, 10]
        spot = None
        for element_class in wanted:
            if element_class == 10:
                if dry:
                    spot = take(spots_on(dry, 150 + variation), 150 + variation)
                    if spot:
                        above.append((spot[0], spot[0] + 150 + variation))
                        break
                continue
            room, shift, floor = LAGOON_SURFACE_ROOM[element_class]
            room += variation
            if floor is None:
                spots = spots_on([(a, 600, b - a) for a, b in water_top], room)
            else:
                spots = [(x, 600) for x, _ in spots_on([f for f in under if f[1] in floor], room)]
            rng.shuffle(spots)
            clear = [(x, y) for x, y in spots if all(x + room + 30 <= u0 or x >= u1 + 30 for u0, u1 in above)]
            spot = take(clear, room) if floor is not None else (clear[0] if clear else None)
            if spot:
                above.append((spot[0], spot[0] + room))
                spot = (spot[0] + shift, 600)
                break
        if not spot:
            # No room at the surface.
            element_class, variation, spot = small_on_floor()
        if spot:
            areas.append((spot[0], base.cmd('type', element_class, spot[0], spot[1], variation)))
    areas.sort(key=lambda a: a[0])
    out = [c for _, c in areas]
    if level in LAGOON_END_OFF:
        out.append(base.cmd('levelEnd', False))
    return out
