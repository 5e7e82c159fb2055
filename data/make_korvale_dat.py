#!/usr/bin/env python3
"""Writes data/korvale.dat, the species data that ships with KORVALE.

Every species here is made up: names are random katakana built from a fixed
syllable list, base stats come from a few body types with random variation.
The generator is seeded, so running it again gives the same bytes.

Line format (code page 932, CR LF line ends):
    OldNo NewNo HP AT DF AG SA SD SUM name
AG (すばやさ) stands before SA and SD, as the program's reader expects.

Usage: python3 data/make_korvale_dat.py [output path]
"""

import random
import sys
from pathlib import Path

SEED = 20261215
SPECIES_COUNT = 250
MAX_NAME_CHARS = 5  # five full-width characters are 10 bytes; the reader allows 11
STAT_MIN, STAT_MAX = 5, 255

# Plain syllables (one character each) and contracted ones (two characters).
PLAIN = list(
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワ"
    "ガギグゲゴザジズゼゾダデドバビブベボパピプペポ"
)
CONTRACTED = [a + b for a in "キシチニヒミリギジビピ" for b in "ャュョ"]
# Marks that may follow a syllable but never start a name.
TAILS = ["ー", "ッ", "ン"]

# Body types: (weight, relative emphasis of HP, AT, DF, AG, SA, SD).
BODY_TYPES = [
    (4, (1.0, 1.0, 1.0, 1.0, 1.0, 1.0)),  # balanced
    (2, (0.9, 1.4, 1.1, 0.8, 0.6, 0.8)),  # brawler
    (2, (0.8, 0.6, 0.8, 1.1, 1.5, 1.1)),  # caster
    (2, (0.8, 1.1, 0.7, 1.6, 0.9, 0.8)),  # runner
    (2, (1.1, 0.8, 1.6, 0.5, 0.7, 1.3)),  # wall
    (1, (1.6, 0.9, 0.9, 0.6, 0.9, 1.1)),  # bulky
]


def make_name(rng, taken):
    while True:
        chars = []
        target = rng.choice([2, 3, 3, 4, 4, 4, 5, 5])
        while len(chars) < target:
            if chars and rng.random() < 0.18:
                piece = rng.choice(TAILS)
            elif rng.random() < 0.12:
                piece = rng.choice(CONTRACTED)
            else:
                piece = rng.choice(PLAIN)
            if len(chars) + len(piece) > MAX_NAME_CHARS:
                continue
            if chars and chars[-1] in TAILS and piece in TAILS:
                continue
            chars.extend(piece)
        name = "".join(chars)
        if name not in taken:
            taken.add(name)
            return name


def clamp(value):
    return max(STAT_MIN, min(STAT_MAX, value))


def make_stats(rng, stage):
    # Later evolution stages are stronger overall.
    level = {0: 48, 1: 70, 2: 92}[stage] + rng.randint(-10, 12)
    weights = [w for w, _ in BODY_TYPES]
    _, shape = rng.choices(BODY_TYPES, weights=weights)[0]
    return [clamp(round(level * s * rng.uniform(0.8, 1.2))) for s in shape]


def build_species(rng):
    taken = set()
    species = []
    old_no = 1
    while old_no <= SPECIES_COUNT:
        # Families of one to three stages, numbered together like a catalogue.
        stages = min(rng.choice([1, 2, 2, 3, 3]), SPECIES_COUNT - old_no + 1)
        for stage in range(stages):
            species.append({"old": old_no, "name": make_name(rng, taken), "stats": make_stats(rng, stage)})
            old_no += 1

    # A few extremes so that sorting, the graph's scaling and the planner's
    # counts meet the edges of the stat range.  Stat order: HP AT DF AG SA SD.
    def pick(avoid):
        while True:
            s = rng.choice(species)
            if s["old"] not in avoid:
                avoid.add(s["old"])
                return s

    used = set()
    pick(used)["stats"] = [255, 10, 10, 55, 75, 135]  # one huge HP pool, nothing else
    pick(used)["stats"] = [20, 10, 230, 5, 10, 230]  # a shell: all defence
    pick(used)["stats"] = [60, 5, 45, 90, 55, 45]  # no attack to speak of
    pick(used)["stats"] = [5, 40, 15, 135, 35, 15]  # frail and fast
    pick(used)["stats"] = [10, 5, 5, 5, 5, 5]  # the weakest of all
    pick(used)["stats"] = [106, 150, 90, 130, 154, 90]  # the strongest, by total

    # The new catalogue lists the same species in another order.
    new_numbers = list(range(1, SPECIES_COUNT + 1))
    rng.shuffle(new_numbers)
    for s, new in zip(species, new_numbers):
        s["new"] = new
    return species


def render(species):
    lines = []
    for s in species:
        stats = s["stats"]
        assert all(STAT_MIN <= v <= STAT_MAX for v in stats), s
        fields = [s["old"], s["new"], *stats, sum(stats)]
        lines.append(" ".join(str(v) for v in fields) + " " + s["name"])
    data = "\r\n".join(lines) + "\r\n"
    encoded = data.encode("cp932")
    for s in species:
        assert len(s["name"].encode("cp932")) <= 11, s["name"]
    return encoded


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("korvale.dat")
    species = build_species(random.Random(SEED))
    assert sorted(s["old"] for s in species) == list(range(1, SPECIES_COUNT + 1))
    assert sorted(s["new"] for s in species) == list(range(1, SPECIES_COUNT + 1))
    out.write_bytes(render(species))


if __name__ == "__main__":
    main()
