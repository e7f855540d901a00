#!/usr/bin/env python3
"""Writes the authored theme layouts (module/hunt/themes/AuthoredLayouts.cpp).

The regular swamp, beach and snow levels whose layouts are not typed in are authored here, each from a
random generator seeded with its level number, so every run writes the same file. A layout follows the
level catalogue first: its ground meets the heights of both level ends and carries every spawn position
at the height the catalogue gives it (nothing buried, nothing hanging), then it places the level's random
elements, fixed elements, decoration, hazard areas and cliff pits in the counts of the design table below,
on flat ground away from the spawn positions.

Usage: theme_layouts.py [--check] [--verbose] [ROOT]
  --check    compare with the committed file instead of writing it (exit 1 when it differs)
  --verbose  name the spawn positions no slope could reach (the catalogue puts two heights too close)
  ROOT     the source tree (default: the tree this script lies in)
"""

import os
import random
import re
import sys

SWAMP_LEVELS = list(range(3, 8)) + list(range(9, 25)) + [26, 28]
BEACH_LEVELS = list(range(40, 69))
SNOW_LEVELS = list(range(99, 123)) + list(range(124, 128)) + [198, 199, 200, 201, 202, 204]

# Swamp design counts: random elements by class, house spots (element 31), decoration, flying and crawling
# hazard areas.
SWAMP_COUNTS = {
    3: ({1: 1, 4: 1}, 0, 1, 0, 0), 4: ({2: 1, 3: 1}, 0, 2, 1, 1), 5: ({1: 2, 2: 1, 4: 1}, 0, 0, 0, 1),
    6: ({1: 3}, 0, 1, 1, 1), 7: ({1: 2, 3: 1}, 1, 1, 0, 1), 9: ({1: 2, 2: 1, 3: 1}, 0, 2, 1, 2),
    10: ({1: 2, 3: 1}, 1, 3, 2, 2), 11: ({1: 2}, 1, 3, 0, 2), 12: ({1: 2, 2: 1, 3: 1}, 1, 2, 2, 1),
    13: ({1: 1, 2: 1, 4: 1}, 0, 2, 0, 1), 14: ({1: 2, 4: 1}, 0, 1, 1, 1), 15: ({1: 1, 4: 1}, 1, 1, 1, 2),
    16: ({1: 1, 4: 1}, 0, 2, 1, 0), 17: ({1: 1, 2: 1, 4: 1}, 0, 2, 2, 1), 18: ({2: 1}, 0, 2, 0, 1),
    19: ({1: 2, 3: 1}, 0, 1, 1, 2), 20: ({1: 1, 2: 1, 4: 1}, 0, 0, 0, 0), 21: ({1: 2, 4: 1}, 0, 2, 1, 0),
    22: ({1: 1, 4: 1}, 0, 1, 1, 0), 23: ({1: 2, 4: 1}, 1, 2, 1, 0), 24: ({1: 2, 4: 1}, 0, 3, 2, 1),
    26: ({2: 1, 3: 1}, 0, 1, 2, 1), 28: ({}, 0, 2, 0, 0),
}
# Level 17 places a flipped house 32 of its own, level 28 a stump 5, a log 20 and a hill 27.
SWAMP_FIXED = {17: [(32, True)], 28: [(5, False), (20, False), (27, False)]}

# Beach design counts: random elements by class, docks (element 34), cliff pairs, crawling hazard areas.
BEACH_COUNTS = {
    40: ({1: 1, 4: 1}, 0, 1, 1), 41: ({1: 1, 2: 1, 3: 1}, 0, 1, 1), 42: ({1: 1, 2: 1, 4: 1}, 0, 0, 1),
    43: ({1: 1, 2: 1}, 0, 0, 0), 44: ({1: 1, 2: 1, 4: 1}, 1, 0, 1), 45: ({1: 1, 3: 1}, 1, 0, 0),
    46: ({1: 2, 2: 1, 4: 1}, 0, 1, 1), 47: ({3: 1}, 0, 1, 1), 48: ({1: 2, 2: 1, 4: 1}, 0, 2, 2),
    49: ({1: 1, 3: 1}, 1, 0, 1), 50: ({1: 2, 2: 1, 3: 1}, 0, 1, 0), 51: ({2: 1}, 0, 1, 0),
    52: ({1: 1, 2: 1, 4: 1}, 2, 0, 1), 53: ({1: 2, 3: 1}, 0, 1, 0), 54: ({2: 1, 4: 1}, 0, 0, 1),
    55: ({1: 1, 2: 1}, 0, 1, 0), 56: ({2: 1, 3: 1, 4: 1}, 0, 1, 1), 57: ({1: 1, 2: 1, 4: 1}, 1, 0, 2),
    58: ({1: 1, 2: 1}, 0, 1, 0), 59: ({1: 1, 2: 1, 4: 1}, 0, 3, 1), 60: ({3: 1, 4: 2}, 0, 1, 2),
    61: ({1: 2, 2: 1}, 0, 0, 2), 62: ({1: 1, 4: 1}, 0, 1, 2), 63: ({1: 1, 4: 1}, 0, 1, 2),
    64: ({1: 1, 2: 1, 4: 1}, 0, 2, 2), 65: ({1: 1, 2: 2}, 1, 1, 2), 66: ({1: 2, 2: 1, 4: 1}, 0, 3, 2),
    67: ({2: 1, 3: 1, 4: 1}, 1, 1, 2), 68: ({1: 1, 2: 1, 4: 1}, 0, 1, 2),
}
# Beach design counts of flat runs and ground blocks.
BEACH_GROUND = {
    40: (4, 5), 41: (4, 3), 42: (5, 4), 43: (5, 4), 44: (4, 4), 45: (5, 4), 46: (4, 3), 47: (4, 4), 48: (4, 3),
    49: (6, 6), 50: (5, 4), 51: (4, 4), 52: (5, 5), 53: (4, 4), 54: (6, 5), 55: (5, 4), 56: (5, 4), 57: (6, 5),
    58: (4, 4), 59: (6, 4), 60: (6, 5), 61: (5, 6), 62: (4, 4), 63: (6, 5), 64: (4, 2), 65: (5, 3), 66: (5, 4),
    67: (4, 3), 68: (4, 2),
}
# Peaks that add ground blocks and keep the height on both sides: steps of (width, rise).
BEACH_PEAKS = {2: [(100, 100), (100, -100)], 3: [(200, 200), (100, -100), (100, -100)]}

# Room a spawn position takes from its x, by kind; other kinds (breakable objects) take 120.
SPAWN_ROOM = {5700: 100, 5701: 200, 5702: 300, 5703: 400, 5704: 100}
# Room an element of a class takes, plus its variation width.
CLASS_ROOM = {1: 140, 2: 230, 3: 330, 4: 500, 5: 500, 7: 140}


def read_catalogue(root):
    text = open(os.path.join(root, 'module/data/tables/LevelCatalogue.cpp')).read()
    entries = {}
    pattern = r'\{(\d+), WorldTheme\w+, (-?\d+), (-?\d+), -?\d+, -?\d+, (-?\d+), (-?\d+), -?\d+, -?\d+, [^}]*\}'
    for m in re.finditer(pattern, text):
        entries[int(m.group(1))] = tuple(int(m.group(i)) for i in range(2, 6))
    spawns = {}
    body = text[text.index('kSpawnRows[]'):text.index('kZombieRows[]')]
    for m in re.finditer(r'\{(\d+), (\d+), (-?\d+), (-?\d+)[^}]*\}', body):
        spawns.setdefault(int(m.group(1)), []).append((int(m.group(2)), int(m.group(3)), int(m.group(4))))
    return entries, spawns


def needs(level, entries, spawns, margin):
    """The stretches whose height the catalogue fixes: (from x, to x, height), by x."""
    left, right, left_height, right_height = entries[level]
    fixed = [(left - 400, left + 20, left_height), (right - 20, right + 400, right_height)]
    for kind, x, y in spawns.get(level, []):
        if left - 300 < x < right + 300:
            fixed.append((x - margin, x + SPAWN_ROOM.get(kind, 120) + margin, y))
    return sorted(fixed)


class Ground:
    """A height profile as flat stretches between transitions, built left to right."""

    def __init__(self, start_x, height):
        self.x = start_x
        self.height = height
        self.flats = []  # (from, to, height)
        self.steps = []  # (x, width, from height, to height)

    def flat_to(self, x):
        if x <= self.x:
            return
        if self.flats and self.flats[-1][1] == self.x and self.flats[-1][2] == self.height:
            self.flats[-1] = (self.flats[-1][0], x, self.height)
        else:
            self.flats.append((self.x, x, self.height))
        self.x = x

    def step(self, width, height):
        self.steps.append((self.x, width, self.height, height))
        self.x += width
        self.height = height


# The fixed stretches of the level being made that no slope could reach (printed with --verbose).
DROPPED = []


def plan_ground(fixed, rng, grid, step_widths, bump_height, end_x):
    """Flats and steps that meet every fixed stretch. A step takes a random width of those that fit the gap
    before the next stretch; a stretch with no room for any step keeps the ground it has."""
    ground = Ground(fixed[0][0] // grid * grid, fixed[0][2])
    for x0, x1, h in fixed:
        if h != ground.height:
            fitting = [w for w in step_widths(ground.height, h) if (x0 - w) // grid * grid >= ground.x]
            if not fitting:
                DROPPED.append((x0, x1, h))
                continue
            width = rng.choice(fitting)
            start = (x0 - width) // grid * grid
            # Now and then a bump on a long free stretch before the step.
            bump = bump_height and step_widths(ground.height, ground.height + bump_height)
            if bump and start - ground.x > 6 * max(bump) and rng.random() < 0.5:
                up = min(bump)
                bump_at = (ground.x + (start - ground.x) // 3) // grid * grid
                ground.flat_to(bump_at)
                base = ground.height
                ground.step(up, base + bump_height)
                ground.flat_to(ground.x + 2 * grid)
                ground.step(up, base)
            ground.flat_to(start)
            ground.step(width, h)
        ground.flat_to(max(ground.x, (x1 + grid - 1) // grid * grid))
    ground.flat_to(end_x)
    return ground


def free_spots(ground, fixed, room, clearance=40):
    """Starts of free room on flat ground inside the level: (x, height), away from the fixed spawn stretches."""
    spots = []
    edge = max(clearance, 10)
    left, right = fixed[0][1] + edge, fixed[-1][0] - edge
    for a, b, h in ground.flats:
        a, b = max(a, left), min(b, right)
        x = a + edge
        while x + room <= b - edge:
            clash = any(x < f1 + clearance and x + room > f0 - clearance for f0, f1, _ in fixed[1:-1])
            if not clash:
                spots.append((x, h))
                x += room + 60
            else:
                x += 50
    return spots


def place_element(rng, ground, fixed, element_class, variations, used, shift=0, least=0):
    """A free spot for a random element of the class: its variation, x and height; None when the level is full.
    A crowded level tries the least variation."""
    variation = rng.choice(variations)
    for tries in ((variation, 40), (least, 10)):
        room = CLASS_ROOM[element_class] + tries[0] + shift
        spot = take(rng, free_spots(ground, fixed, room, tries[1]), room, used)
        if spot:
            return tries[0], spot[0], spot[1]
    return None


def place_area(rng, ground, fixed, widths, used, overlap_allowed):
    """A free spot for an area (or a house spot) of one of the widths, widest first; areas may at last lie
    over a spawn position, houses never."""
    width = rng.choice(widths)
    tries = [(width, 40), (width, 10)] + [(w, 10) for w in sorted(widths) if w < width]
    if overlap_allowed:
        tries.append((min(widths), -10000))
    for room, clearance in tries:
        spot = take(rng, free_spots(ground, fixed, room, clearance), room, used)
        if spot:
            return room, spot[0], spot[1]
    return None


def take(rng, spots, room, used):
    rng.shuffle(spots)
    for x, h in spots:
        if all(x + room + 40 <= u0 or x >= u1 + 40 for u0, u1 in used):
            used.append((x, x + room))
            return x, h
    return None


def cmd(name, *args):
    parts = []
    for a in args:
        if isinstance(a, bool):
            parts.append('true' if a else 'false')
        elif isinstance(a, float):
            parts.append(repr(round(a, 2)).rstrip('0').rstrip('.') if a != int(a) else str(int(a)))
        else:
            parts.append(str(a))
    return '%s(%s)' % (name, ', '.join(parts))


def within(level, entries, x):
    left, right = entries[level][0], entries[level][1]
    return max(left + 20, min(right - 20, x))


def swamp_layout(level, entries, spawns):
    rng = random.Random(level)
    left, right, _, _ = entries[level]
    fixed = needs(level, entries, spawns, 10)
    ground = plan_ground(fixed, rng, 1, lambda a, b: [200], 0, right + 400)
    out = []
    for a, b, h in ground.flats:
        if h == 125:
            # Blocks are 200 wide; a run of an odd hundred lets its last block overlap the one before.
            starts = list(range(int(a), int(b) - 199, 200))
            if not starts or starts[-1] + 200 < b:
                starts.append(int(b) - 200)
            out += [cmd('block', 1, x) for x in starts]
    for x, _, h0, h1 in ground.steps:
        out.append(cmd('block', 2, int(x)) if h1 > h0 else cmd('block', 2, int(x), 0, True))
    classes, houses, decos, flies, crawls = SWAMP_COUNTS[level]
    used = []
    for element_class, count in sorted(classes.items()):
        for _ in range(count):
            placed = place_element(rng, ground, fixed, element_class, [100, 100, 48, 48, 5, 13, 32, 170, 253], used)
            if placed:
                out.append(cmd('type', element_class, placed[1], placed[2], placed[0]))
    for element_id, flipped in SWAMP_FIXED.get(level, []) + [(31, False)] * houses:
        placed = place_area(rng, ground, fixed, [450, 400, 320], used, False)
        if placed:
            out.append(cmd('element', element_id, placed[1], placed[2], flipped))
    areas = []
    for _ in range(decos):
        placed = place_area(rng, ground, fixed, [100, 100, 187, 200, 286, 342, 454], areas, True)
        if placed:
            out.append(cmd('deco', placed[1], placed[2], placed[0]))
    for _ in range(flies):
        width = rng.randrange(307, 1368)
        x = within(level, entries, rng.randrange(left + 100, right - width - 100 if right - width - 100 > left + 100 else left + 101))
        out.append(cmd('fly', x, rng.choice([250, 250, 125]), width))
    for _ in range(crawls):
        placed = place_area(rng, ground, fixed, [72, 100, 201, 233, 280], areas, True)
        if placed:
            out.append(cmd('crawl', placed[1], placed[2], placed[0]))
    return out


BEACH_UP = {100: [(1, 100), (3, 200), (4, 200), (6, 300), (10, 400)], 200: [(5, 200), (8, 300), (9, 300), (12, 400), (13, 400)]}
# The snow's entries never place blocks 12 and 13.
SNOW_UP = {100: [(1, 100), (3, 200), (4, 200), (6, 300), (10, 400)], 200: [(5, 200), (8, 300), (9, 300), (16, 400)]}
# Eleven authored snow levels place one element by id (the typed-in ones place the other nine); its room.
SNOW_FIXED_ROOM = {2: 104, 3: 104, 14: 200, 16: 220, 21: 320}
SNOW_FIXED_LEVELS = SNOW_LEVELS[::3][:11]
# The short snow levels that switch the level end off as they start.
SNOW_END_OFF = [199, 200, 201, 202, 204]
# What the authored snow levels place together: the design's totals over all the snow entries less what the
# typed-in ones place. Each level takes its share of what is left; what finds no room passes on to the next.
SNOW_TOTALS = {'pairs': 41 - 4, 'crawls': 26 - 1, 'classes': 90 - 7, 'decos': 28 - 4}
SNOW_LEFT = {}
# Runs and blocks the authored snow levels make together (the design's totals less the typed-in entries').
# A first pass measures what their ground makes; the difference is made up by peaks (a run and two blocks
# each) and by rises of 200 built of two blocks, from the first level on.
SNOW_RUNS, SNOW_BLOCKS = 207 - 27, 163 - 20
SNOW_MADE = {'runs': 0, 'blocks': 0}
SNOW_EXTRA = {'peaks': 0, 'splits': 0}


def slope_ground(level, entries, spawns, rng, blocks_up, top, ends=None, bump=100, narrow=False):
    """Ground of flat runs and blocks for the beach and snow: rises of 100 or 200 by one block. The ground keeps
    under the height limit `top` even where the catalogue puts a spawn position higher (the spawn drops onto
    it); `ends` bounds where the ground stops on the right."""
    left, right, _, _ = entries[level]
    fixed = [(x0, x1, min(max(h, 0), top)) for x0, x1, h in needs(level, entries, spawns, 5)]

    def widths(a, b):
        rise = abs(b - a)
        if rise not in blocks_up:
            return [300]  # two blocks: a rise of 100 over 100, then one of 200 over 200
        widths = sorted(set(block[1] for block in blocks_up[rise]))
        return widths[:1] if narrow else widths

    ground = plan_ground(fixed, rng, 1, widths, bump, right + 400)
    if ends:
        end_x = max(ends[0], min(ends[1], right + 400))
        ground.flat_to(end_x)
        trim_ground(ground, end_x)
    return ground, fixed


def trim_ground(ground, end_x):
    """Ends the ground at end_x: what starts beyond it goes, what runs over it is cut there."""
    ground.flats = [(a, min(b, end_x), h) for a, b, h in ground.flats if a < end_x]
    ground.steps = [step for step in ground.steps if step[0] + step[1] <= end_x]


def emit_slopes(ground, blocks_up, out, rng, splits=0):
    """One block per step (two for a rise of 300); the first `splits` rises of 200 are built of two rises of
    100 instead."""
    for x, w, h0, h1 in ground.steps:
        rise = abs(h1 - h0)
        low = min(h0, h1)
        if rise == 200 and splits > 0:
            splits -= 1
            first = 100 if w < 400 else 200
            pieces = [(int(x), first, low), (int(x) + first, w - first, low + 100)]
            if h1 < h0:
                pieces = [(int(x), first, low + 100), (int(x) + first, w - first, low)]
            for px, pw, py in pieces:
                block = rng.choice([b for b in blocks_up[100] if b[1] == pw])
                out.append(cmd('block', block[0], px, py, h1 < h0))
        elif rise in blocks_up:
            block = rng.choice([b for b in blocks_up[rise] if b[1] == w])
            out.append(cmd('block', block[0], int(x), low, h1 < h0))
        else:
            if h1 > h0:
                out.append(cmd('block', 1, int(x), low, False))
                out.append(cmd('block', 5, int(x) + 100, low + 100, False))
            else:
                out.append(cmd('block', 5, int(x), low + 100, True))
                out.append(cmd('block', 1, int(x) + 200, low, True))


def cliff_pits(ground, fixed, count, rng, used, min_height):
    """Cliff pairs 300 apart on long free flats; the run there is split around the pit."""
    pits = []
    for _ in range(count):
        candidates = []
        for index, (a, b, h) in enumerate(ground.flats):
            if h < min_height:
                continue
            x = a + 150
            while x + 300 <= b - 150:
                clear = all(x + 300 + 60 <= f0 or x - 60 >= f1 for f0, f1, _ in fixed)
                free = all(x + 360 <= u0 or x - 60 >= u1 for u0, u1 in used)
                if clear and free:
                    candidates.append((x, h))
                x += 50
        if not candidates:
            break
        x, h = rng.choice(candidates)
        used.append((x - 60, x + 360))
        pits.append((x, h))
    return pits


def add_peak(ground, fixed, used, top):
    """A peak 100 high (a block up, a block down) in the middle of the longest free flat below top; False when
    no flat has room."""
    best = None
    for index, (a, b, h) in enumerate(ground.flats):
        middle = (a + b) // 2 // 50 * 50
        clear = all(middle + 260 <= f0 or middle - 60 >= f1 for f0, f1, _ in fixed + [(u0, u1, 0) for u0, u1 in used])
        if h + 100 <= top and b - a >= 800 and clear and (best is None or b - a > best[1] - best[0]):
            best = (a, b, h, index, middle)
    if best is None:
        return False
    a, b, h, index, middle = best
    ground.flats[index:index + 1] = [(a, middle, h), (middle + 200, b, h)]
    ground.steps += [(middle, 100, h, h + 100), (middle + 100, 100, h + 100, h)]
    ground.steps.sort()
    used.append((middle - 40, middle + 240))
    return True


def fit_ground(rng, flats, want_flats, want_blocks, blocks, clear, peaks, top, margin, grid, keep=()):
    """Brings a ground's flat runs and blocks to the wanted counts without moving any height the catalogue
    fixes. `flats` are (from, to, height, left joins a block, right joins a block). Neighbouring runs of one
    height merge (never at an x in `keep`); peaks (`peaks[2]`, `peaks[3]`: steps of (width, rise)) go where
    `clear` allows, inside a run (one run more) or against a block at its end (none more); then long runs
    split to make up the runs still short. Returns the runs and the peaks' (or valleys') steps
    (x, width, from height, to height)."""
    flats = [list(f) for f in sorted(flats)]
    i = 0
    while i + 1 < len(flats):
        f, g = flats[i], flats[i + 1]
        if f[1] == g[0] and f[2] == g[2] and f[1] not in keep:
            flats[i:i + 2] = [[f[0], g[1], f[2], f[3], g[4]]]
        else:
            i += 1
    need = max(want_blocks - blocks, 0)
    shapes = []
    if need % 2 and need >= 3:
        shapes.append(peaks[3])
        need -= 3
    shapes += [peaks[2]] * (need // 2)
    steps = []
    for shape in shapes:
        width = sum(w for w, _ in shape)
        rise = max(sum(r for _, r in shape[:n + 1]) for n in range(len(shape)))
        spot = None
        for mode in (('inside', 'end') if len(flats) < want_flats else ('end', 'inside')):
            candidates = []
            for index, (a, b, h, left_join, right_join) in enumerate(flats):
                # Under the top a peak, else a valley of the same blocks above the ground line.
                if h > top or (h + rise > top and h - rise < 0):
                    continue
                if mode == 'inside':
                    # Near an end of the run, so the rest of it stays in one piece for what stands on it.
                    starts = [x for x in range(-(-(a + margin) // grid) * grid, b - margin - width + 1, grid)
                              if clear(x, x + width)]
                    candidates += [(index, x) for x in sorted(set(starts[:1] + starts[-1:]))]
                else:
                    if left_join and a + width <= b - margin and clear(a, a + width):
                        candidates.append((index, a))
                    if right_join and b - width >= a + margin and clear(b - width, b):
                        candidates.append((index, b - width))
            if candidates:
                spot = rng.choice(candidates)
                break
        if spot is None:
            continue
        index, x = spot
        a, b, h, left_join, right_join = flats[index]
        if h + rise > top:
            shape = [(w, -r) for w, r in shape]
        flats[index:index + 1] = ([[a, x, h, left_join, True]] if x > a else []) + \
            ([[x + width, b, h, True, right_join]] if x + width < b else [])
        height = h
        for w, r in shape:
            steps.append((x, w, height, height + r))
            x += w
            height += r
    while len(flats) < want_flats:
        cuts = [(n, cut) for n, (a, b, _, _, _) in enumerate(flats)
                for cut in range(-(-(a + margin) // grid) * grid, b - margin + 1, grid) if clear(cut, cut)]
        if not cuts:
            break
        # The cut nearest the middle of the widest run that has one.
        widest, cut = max(cuts, key=lambda c: (flats[c[0]][1] - flats[c[0]][0],
                                               -abs(2 * c[1] - flats[c[0]][0] - flats[c[0]][1])))
        a, b, h, left_join, right_join = flats[widest]
        flats[widest:widest + 1] = [[a, cut, h, left_join, False], [cut, b, h, False, right_join]]
    return [(a, b, h) for a, b, h, _, _ in sorted(flats)], steps


def flats_with_pits(ground, pits):
    runs = []
    for a, b, h in ground.flats:
        cuts = sorted(p for p in pits if p[1] == h and a < p[0] < b)
        start = a
        for x, _ in cuts:
            runs.append((start, x, h))
            start = x + 300
        runs.append((start, b, h))
    return [r for r in runs if r[1] - r[0] > 0]


def ground_blocks(steps):
    return sum(2 if abs(h1 - h0) == 300 else 1 for _, _, h0, h1 in steps)


def drop_free_run(ground, clear):
    """One run fewer: a run between two steps that carries nothing goes, the second step moving onto its
    start and the run after it growing by as much. False when no run may go."""
    for n in range(1, len(ground.flats) - 1):
        a, b, h = ground.flats[n]
        before = [i for i, s in enumerate(ground.steps) if s[0] + s[1] == a]
        after = [i for i, s in enumerate(ground.steps) if s[0] == b]
        if not before or not after:
            continue
        x, w, h0, h1 = ground.steps[after[0]]
        following = ground.flats[n + 1]
        if following[0] != b + w or not clear(a, b + w):
            continue
        ground.steps[after[0]] = (a, w, h0, h1)
        ground.flats[n:n + 2] = [(a + w, following[1], following[2])]
        return True
    return False


def fit_beach_ground(rng, level, ground, fixed, pits, used):
    """The design's runs and blocks on the beach ground; a pit splits its run, so it counts as one run."""
    want_flats, want_blocks = BEACH_GROUND[level]

    def clear(x0, x1):
        return all(x1 + 40 <= f0 or x0 >= f1 + 40 for f0, f1, _ in fixed) and \
            all(x1 <= u0 or x0 >= u1 for u0, u1 in used)

    while len(ground.flats) + len(pits) > want_flats and drop_free_run(ground, clear):
        pass
    if want_blocks > ground_blocks(ground.steps) and (want_blocks - ground_blocks(ground.steps)) % 2:
        # An odd block short: one rise of 200 built as two of 100.
        for n, (x, w, h0, h1) in enumerate(ground.steps):
            if abs(h1 - h0) == 200:
                first, middle = (100 if w < 400 else 200), (h0 + h1) // 2
                ground.steps[n:n + 1] = [(x, first, h0, middle), (x + first, w - first, middle, h1)]
                break
    flats = [(a, b, h, any(x + w == a for x, w, _, _ in ground.steps), any(x == b for x, _, _, _ in ground.steps))
             for a, b, h in ground.flats]
    ground.flats, steps = fit_ground(rng, flats, want_flats - len(pits), want_blocks, ground_blocks(ground.steps),
                                     clear, BEACH_PEAKS, 200, 100, 50)
    ground.steps = sorted(ground.steps + steps)


def beach_layout(level, entries, spawns):
    """The level's layout; where it finds no room for one of its docks, elements or cliff pairs, the layout
    with the narrowest slopes, which leaves the most flat ground, if that places more of them (docks and big
    class-4 elements first, then all the elements, then the pairs)."""
    classes, docks, pairs = BEACH_COUNTS[level][:3]

    def placed(out):
        big = sum(1 for c in out if c.startswith(('element(34,', 'type(4,')))
        elements = sum(1 for c in out if c.startswith(('element(34,', 'type(')))
        return big, elements, sum(1 for c in out if c.startswith('cliff(')) // 2

    want = (docks + classes.get(4, 0), docks + sum(classes.values()), pairs)
    out = beach_entry(level, entries, spawns, False)
    if placed(out) < want:
        narrow = beach_entry(level, entries, spawns, True)
        if placed(narrow) > placed(out):
            out = narrow
    # A level still short tries further seeds and takes the first layout that places everything: the first
    # draws of spots are greedy, and another order can fit what the first one left out.
    for tries in range(1, BEACH_RESEEDS + 1):
        if placed(out) == want:
            break
        for slopes in (False, True):
            other = beach_entry(level, entries, spawns, slopes, tries * 1000 + level)
            if placed(other) == want:
                return other
    return out


# How many further seeds a beach level short of a dock, an element or a cliff pair tries.
BEACH_RESEEDS = 200


def beach_entry(level, entries, spawns, narrow, seed=None):
    rng = random.Random(level if seed is None else seed)
    # No random bumps: the peaks below make up the design's blocks.
    ground, fixed = slope_ground(level, entries, spawns, rng, BEACH_UP, 200, bump=0, narrow=narrow)
    classes, docks, pit_count, crawls = BEACH_COUNTS[level]
    out = []
    used = []
    pits = cliff_pits(ground, fixed, pit_count, rng, used, 0)
    # The docks and the big class-4 elements first: they need the most room, and the peaks that make up the
    # design's blocks keep clear of them. A dock stands on the ground line where it finds room there, else on
    # a raised run.
    elements = []
    for _ in range(docks):
        spots = free_spots(ground, fixed, 320, 10)
        spot = take(rng, [s for s in spots if s[1] == 0], 320, used) or take(rng, spots, 320, used)
        if spot:
            elements.append(cmd('element', 34, spot[0], spot[1], rng.random() < 0.5))
    for element_class, count in sorted(classes.items(), key=lambda item: -item[0]):
        for _ in range(count):
            # A class-4 element (boat or house) stands centred 250 right of its x, 183 to either side at most.
            landmark = element_class == 4
            placed = place_element(rng, ground, fixed, element_class, [100, 100, 7, 17, 50, 1, 65], used,
                                   -130 if landmark else 0)
            if placed:
                x = max(placed[1] - 67, entries[level][0]) if landmark else placed[1]
                elements.append(cmd('type', element_class, x, placed[2], placed[0]))
    fit_beach_ground(rng, level, ground, fixed, pits, used)
    for a, b, h in flats_with_pits(ground, pits):
        out.append(cmd('flat', int(a), h, int(b - a)))
    emit_slopes(ground, BEACH_UP, out, rng)
    for x, h in pits:
        out.append(cmd('cliff', x, h, True))
        out.append(cmd('cliff', x + 300, h, False))
    out += elements
    areas = []
    for _ in range(crawls):
        placed = place_area(rng, ground, fixed, [280], areas, True)
        if placed:
            out.append(cmd('crawl', placed[1], placed[2], 280))
    return out


def snow_share(key, level):
    """This level's share of what the authored snow levels still have to place."""
    levels_left = len(SNOW_LEVELS) - SNOW_LEVELS.index(level)
    return -(-SNOW_LEFT[key] // levels_left)


def snow_layout(level, entries, spawns):
    if level == SNOW_LEVELS[0]:
        SNOW_LEFT.update(SNOW_TOTALS)
    rng = random.Random(level)
    ground, fixed = slope_ground(level, entries, spawns, rng, SNOW_UP, 300 if level == 124 else 200,
                                 (2300, 3100) if level < 193 else (2050, 3000))
    out = []
    used = []
    pits = cliff_pits(ground, fixed, snow_share('pairs', level), rng, used, 100)
    SNOW_LEFT['pairs'] -= len(pits)
    SNOW_MADE['runs'] += len(flats_with_pits(ground, pits))
    SNOW_MADE['blocks'] += sum(2 if abs(h1 - h0) == 300 else 1 for _, _, h0, h1 in ground.steps)
    while SNOW_EXTRA['peaks'] > 0 and add_peak(ground, fixed, used, 200):
        SNOW_EXTRA['peaks'] -= 1
    splits = min(SNOW_EXTRA['splits'], sum(1 for _, _, h0, h1 in ground.steps if abs(h1 - h0) == 200))
    SNOW_EXTRA['splits'] -= splits
    for a, b, h in flats_with_pits(ground, pits):
        out.append(cmd('flat', int(a), h, int(b - a)))
    emit_slopes(ground, SNOW_UP, out, rng, splits)
    crawls = snow_share('crawls', level)
    for x, h in pits:
        if crawls > 0:
            out.append(cmd('crawl', within(level, entries, x - 120), h, 61))
            crawls -= 1
            SNOW_LEFT['crawls'] -= 1
        out.append(cmd('cliff', x, h, True))
        out.append(cmd('cliff', x + 300, h, False))
    areas = []
    for _ in range(crawls):
        spot = take(rng, free_spots(ground, fixed, 61), 61, areas)
        if spot:
            out.append(cmd('crawl', spot[0], spot[1], 61))
            SNOW_LEFT['crawls'] -= 1
    for _ in range(snow_share('classes', level)):
        element_class = rng.choice([1, 1, 1, 2, 2, 3, 4, 5, 7])
        placed = place_element(rng, ground, fixed, element_class, [50, 50, 10, 4, 12, 13], used,
                               250 if element_class == 5 else 0, 4)
        if not placed:
            # A small element where the drawn one finds no room.
            element_class = 1
            placed = place_element(rng, ground, fixed, element_class, [4], used, 0, 4)
        if placed:
            out.append(cmd('type', element_class, placed[1], placed[2], placed[0]))
            SNOW_LEFT['classes'] -= 1
    for _ in range(snow_share('decos', level)):
        width = rng.choice([100, 100, 100, 192, 10])
        spot = take(rng, free_spots(ground, fixed, width), width, areas)
        if spot:
            out.append(cmd('deco', spot[0], spot[1], width))
            SNOW_LEFT['decos'] -= 1
    if level in SNOW_FIXED_LEVELS:
        chosen = rng.choice(sorted(SNOW_FIXED_ROOM))
        # A smaller element where the chosen one finds no room.
        for element_id in [chosen] + sorted(SNOW_FIXED_ROOM, key=SNOW_FIXED_ROOM.get):
            room = SNOW_FIXED_ROOM[element_id]
            spot = take(rng, free_spots(ground, fixed, room, 10), room, used)
            if spot:
                out.append(cmd('element', element_id, spot[0], spot[1], rng.random() < 0.5))
                break
    if level in SNOW_END_OFF:
        out.insert(0, cmd('levelEnd', False))
    return out


def render(root, verbose):
    entries, spawns = read_catalogue(root)
    lines = [
        '// Written by tools/theme_layouts/theme_layouts.py from the level catalogue; do not edit by hand.',
        '// Each layout is seeded with its level number (docs/hunt.md tells how they are made).',
        '#include "module/hunt/themes/ThemeLayouts.h"',
        '',
        'namespace theme_layouts {',
        '',
        'using namespace layout;',
    ]
    import city_lagoon
    # The measuring pass of the snow's runs and blocks.
    for level in SNOW_LEVELS:
        if level in entries:
            snow_layout(level, entries, spawns)
    peaks = max(SNOW_RUNS - SNOW_MADE['runs'], 0)
    SNOW_EXTRA.update(peaks=peaks, splits=max(SNOW_BLOCKS - SNOW_MADE['blocks'] - 2 * peaks, 0))
    for name, levels, make in (('Swamp', SWAMP_LEVELS, swamp_layout), ('Beach', BEACH_LEVELS, beach_layout),
                               ('Snow', SNOW_LEVELS, snow_layout),
                               ('City', sorted(city_lagoon.CITY), city_lagoon.city_layout),
                               ('Lagoon', sorted(city_lagoon.LAGOON), city_lagoon.lagoon_layout)):
        lines += ['', 'const LayoutTable& authored%s()' % name, '{', '    static const LayoutTable table = {']
        for level in levels:
            if level not in entries:
                continue
            del DROPPED[:]
            commands = make(level, entries, spawns)
            if verbose:
                for x0, x1, h in DROPPED:
                    print('level %d: no slope reaches the stretch %d to %d at height %d' % (level, x0, x1, h))
            lines.append('        {%d,' % level)
            lines.append('         {')
            lines += ['             %s,' % c for c in commands]
            lines.append('         }},')
        lines += ['    };', '    return table;', '}']
    lines += ['', '} // namespace theme_layouts', '']
    return '\n'.join(lines)


def main(argv):
    if '--help' in argv or '-h' in argv:
        print(__doc__.strip())
        return 0
    check = '--check' in argv
    verbose = '--verbose' in argv
    rest = [a for a in argv if a not in ('--check', '--verbose')]
    if any(a.startswith('-') for a in rest) or len(rest) > 1:
        print('theme_layouts.py: unknown argument %s (see --help)' % ' '.join(rest), file=sys.stderr)
        return 2
    root = rest[0] if rest else os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    target = os.path.join(root, 'module/hunt/themes/AuthoredLayouts.cpp')
    text = render(root, verbose)
    if check:
        current = open(target).read() if os.path.exists(target) else ''
        if current != text:
            print('theme_layouts.py: %s differs from what the generator writes' % target, file=sys.stderr)
            return 1
        return 0
    with open(target, 'w') as out:
        out.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
