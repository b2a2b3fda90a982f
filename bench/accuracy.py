#!/usr/bin/python3
"""The share of the reference corpus that zelbran-split splits as a person reads the names, with the
control's default lists and with the richer lists installed with it, next to the peer parsers.

Usage: bench/accuracy.py [--split BINARY] [--peers DIR] [--count N] [--seed S] [-v]
  --split   the zelbran-split binary (default: build/tools/zelbran-split/zelbran-split)
  --peers   the peers folder with gen_names.py and drivers/ (default: $PEERS_DIR, else ../shared/peers
            from the repository root); its npm peers need node_modules there or in $PEERS_MODULES
  -v        also print, for each reading, a few names split otherwise than the reference

The reference of a row: the peers' reading where the peers that ran all agree on it; where they do not,
the reading of the generator's own shape of that row (gen_names.py writes each name from parts whose roles
it knows: title, first, middle, last with its particles, suffix; what follows a slash is a department, not
a part of the name). The shapes are rebuilt here from the generator's random draws, and each rebuilt line
is checked against the line the generator wrote. Parts are compared case-folded, without periods and
commas, blanks collapsed, and a name of one word counts as first or last name alike. A peer's figure is its share of the same reference."""
import argparse
import concurrent.futures
import importlib.util
import os
import random
import re
import subprocess
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PEERS = [
    ("nameparser", ["/usr/bin/python3", "drivers/py_nameparser.py"]),
    ("Lingua-EN-NameParse", ["perl", "drivers/pl_nameparse.pl"]),
    ("parse-full-name", ["node", "drivers/js_parse_full_name.js"]),
    ("humanparser", ["node", "drivers/js_humanparser.js"]),
    ("another-name-parser", ["node", "drivers/js_another_name_parser.js"]),
]


def norm(v):
    v = unicodedata.normalize("NFC", v).casefold()
    v = re.sub(r"[.,]", " ", v)
    return re.sub(r"\s+", " ", v).strip()


def shapes(gen, count, seed):
    """The parts (title, first, middle, last, suffix) of each line the generator writes, drawn as it draws
    them, with the line itself."""
    r = random.Random(seed)
    T, F, M, L, P, S, D = gen.TITLE, gen.FIRST, gen.MIDDLE, gen.LAST, gen.PARTICLE, gen.SUFFIX, gen.DEPT
    ini = gen.initial
    for _ in range(count):
        f, l = r.choice(F), r.choice(L)
        shape = r.randrange(20)
        if shape == 0: parts = ("", f, "", l, ""); s = f"{f} {l}"
        elif shape == 1:
            t = r.choice(T); parts = (t, f, "", l, ""); s = f"{t} {f} {l}"
        elif shape == 2:
            i = ini(r); parts = ("", f, i, l, ""); s = f"{f} {i} {l}"
        elif shape == 3:
            m = r.choice(M); parts = ("", f, m, l, ""); s = f"{f} {m} {l}"
        elif shape == 4:
            t, i, x = r.choice(T), ini(r), r.choice(S); parts = (t, f, i, l, x); s = f"{t} {f} {i} {l}, {x}"
        elif shape == 5:
            x = r.choice(S); parts = ("", f, "", l, x); s = f"{f} {l} {x}"
        elif shape == 6: parts = ("", f, "", l, ""); s = f"{l}, {f}"
        elif shape == 7:
            i = ini(r); parts = ("", f, i, l, ""); s = f"{l}, {f} {i}"
        elif shape == 8:
            p = r.choice(P); parts = ("", f, "", f"{p} {l}", ""); s = f"{f} {p} {l}"
        elif shape == 9:
            t = r.choice(T); parts = (t, "", "", l, ""); s = f"{t} {l}"
        elif shape == 10: parts = ("", "", "", l, ""); s = l
        elif shape == 11:
            x = r.choice(S); parts = ("", f, "", l, x); s = f"{f} {l}, {x}"
        elif shape == 12:
            i, x = ini(r), r.choice(S); parts = ("", f, i, l, x); s = f"{f} {i} {l},{x}"
        elif shape == 13:
            d = r.choice(D); parts = ("", f, "", l, ""); s = f"{f} {l}/{d}"
        elif shape == 14:
            a, b, c = ini(r), ini(r), ini(r); parts = ("", a, f"{b} {c}", l, ""); s = f"{a} {b} {c} {l}"
        elif shape == 15:
            m1, m2 = r.choice(M), r.choice(M); parts = ("", f, f"{m1} {m2}", l, ""); s = f"{f} {m1} {m2} {l}"
        elif shape == 16:
            i, x, y = ini(r), r.choice(S), r.choice(S)
            parts = ("", f, i, l, f"{x}, {y}"); s = f"{f} {i} {l}, {x}, {y}"
        elif shape == 17:
            t, m, p = r.choice(T), r.choice(M), r.choice(P)
            parts = (t, f, m, f"{p} {l}", ""); s = f"{t} {f} {m} {p} {l}"
        elif shape == 18:
            l2 = r.choice(L); parts = ("", f, "", f"{l}-{l2}", ""); s = f"{f} {l}-{l2}"
        else:
            t, i, x = r.choice(T), ini(r), r.choice(S); parts = (t, f, i, l, x); s = f"{t} {f} {i} {l} {x}"
        case = r.randrange(10)
        if case == 0: s, parts = s.lower(), tuple(p.lower() for p in parts)
        elif case == 1: s, parts = s.upper(), tuple(p.upper() for p in parts)
        yield s, parts


def same(got, ref):
    """Whether a reading matches the reference; a name of one word may stand as first or last name, as
    conventions differ (as the peers' suite scorer allows)."""
    if got == ref: return True
    if ref[2] == "" and (ref[1] == "") != (ref[3] == ""):
        return got == (ref[0], ref[3], "", ref[1], ref[4])
    return False


def rows(text, header, columns):
    lines = text.split("\n")
    if lines and lines[-1] == "": lines.pop()
    if header: lines = lines[1:]
    return [tuple((l.split("\t") + [""] * columns)[:columns]) for l in lines]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--split", default=os.path.join(ROOT, "build/tools/zelbran-split/zelbran-split"))
    ap.add_argument("--peers", default=os.environ.get("PEERS_DIR") or os.path.join(ROOT, "../shared/peers"))
    ap.add_argument("--count", type=int, default=200000)
    ap.add_argument("--seed", type=int, default=20240611)
    ap.add_argument("-v", action="store_true")
    a = ap.parse_args()
    peers = os.path.abspath(a.peers)
    loader_info = importlib.util.spec_from_file_location("gen_names", os.path.join(peers, "gen_names.py"))
    gen = importlib.util.module_from_spec(loader_info)
    loader_info.loader.exec_module(gen)
    corpus = subprocess.run(["python3", os.path.join(peers, "gen_names.py"), str(a.count), str(a.seed)],
                            capture_output=True, check=True).stdout
    names = corpus.decode("utf-8").split("\n")[:-1]
    drawn = list(shapes(gen, a.count, a.seed))
    if [s for s, _ in drawn] != names:
        sys.exit("accuracy.py: the rebuilt shapes do not give the generator's lines; gen_names.py changed?")

    env = dict(os.environ)
    if not os.path.isdir(os.path.join(peers, "node_modules")):
        env["NODE_PATH"] = os.environ.get("PEERS_MODULES", "/tmp/peers/node_modules")
    # The peers run side by side; Lingua::EN::NameParse alone takes most of a minute.
    with concurrent.futures.ThreadPoolExecutor(len(PEERS)) as pool:
        runs = list(pool.map(lambda c: subprocess.run(c[1], cwd=peers, input=corpus, capture_output=True,
                                                      env=env), PEERS))
    readings = {}
    for (tool, _), run in zip(PEERS, runs):
        got = rows(run.stdout.decode("utf-8"), False, 6)
        if run.returncode != 0 or len(got) != len(names):
            print(f"{tool}: did not run ({run.stderr.decode('utf-8', 'replace')[:200].strip()})")
            continue
        readings[tool] = [g[1:] for g in got]
    if not readings:
        sys.exit("accuracy.py: no peer ran; set up the peers (shared/peers/setup.sh)")
    ours = {}
    for label, extra in (("zelbran-split", []), ("zelbran-split --control-lists", ["--control-lists"])):
        run = subprocess.run([a.split] + extra, input=corpus, capture_output=True, check=True)
        ours[label] = rows(run.stdout.decode("utf-8"), True, 5)

    reference = []
    agreed = 0
    for i, (_, parts) in enumerate(drawn):
        said = {tuple(norm(p) for p in reading[i]) for reading in readings.values()}
        if len(said) == 1:
            reference.append(said.pop())
            agreed += 1
        else:
            reference.append(tuple(norm(p) for p in parts))
    shape_disagrees = sum(ref != tuple(norm(p) for p in parts) for ref, (_, parts) in zip(reference, drawn))
    n = len(names)
    print(f"Reference corpus: {n} names (gen_names.py {a.count} {a.seed}); peers run: {', '.join(readings)}")
    print(f"The peers agree on {agreed} rows ({100.0 * agreed / n:.1f}%); there the generator's shape differs "
          f"from them on {shape_disagrees}; elsewhere the shape is the reference.\n")
    print(f"{'reader':34s} {'right':>8s} {'share':>7s}")
    for label, got in list(ours.items()) + list(readings.items()):
        right = 0
        wrong = []
        for name, ref, g in zip(names, reference, got):
            if same(tuple(norm(p) for p in g), ref): right += 1
            elif len(wrong) < 12: wrong.append((name, g, ref))
        print(f"{label:34s} {right:8d} {100.0 * right / n:6.2f}%")
        if a.v and label.startswith("zelbran"):
            for name, g, ref in wrong: print(f"    {name!r}: got {list(g)} want {list(ref)}")


if __name__ == "__main__":
    main()
