#!/usr/bin/python3
"""The share of a table of real names that our name casing gives exactly right, typed in small letters and
typed in capitals, side by side with the three name-casing libraries of the peers folder.

Usage: bench/casing.py [--case BINARY] [--peers DIR] [--names TSV] [--locale LOCALE] [--no-known] [-v]
  --case    the zelbran-case binary (default: build/tools/zelbran-case/zelbran-case)
  --peers   the peers folder with drivers/ (default: $PEERS_DIR, else /tmp/peers); its npm peer needs
            node_modules there or in $PEERS_MODULES; a peer that does not run is reported and left out
  --names   the table (default: bench/data/casing-names.tsv): a name in its usual spelling and a region
            a line, tab-separated, lines starting with # and the header line "name<TAB>region" left out
  --locale  the ICU locale our casing runs in (default: ICU's root locale)
  --no-known  our casing without its known spellings, to see what the rules alone give
  -v        also list the names that each tool gets wrong, with what it wrote

Each name is given to every tool twice, as str.lower() and as str.upper() of its usual spelling, and a
result counts only when it equals the usual spelling exactly (after NFC)."""
import argparse
import collections
import os
import subprocess
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PEERS = [
    ("Lingua::EN::NameCase", ["perl", "drivers/case_perl.pl"]),
    ("npm namecase", ["node", "drivers/js_namecase.js"]),
    ("nameparser capitalize", ["/usr/bin/python3", "drivers/py_namecase.py"]),
]


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#") or line == "name\tregion":
                continue
            name, _, region = line.partition("\t")
            rows.append((unicodedata.normalize("NFC", name), region or "-"))
    return rows


def run_lines(command, cwd, lines, env, tsv):
    """The output line for each input line, or None when the tool cannot run."""
    data = ("\n".join(lines) + "\n").encode("utf-8")
    try:
        run = subprocess.run(command, cwd=cwd, input=data, capture_output=True, env=env, timeout=600)
    except (OSError, subprocess.TimeoutExpired) as error:
        print(f"  {command[0]}: {error}", file=sys.stderr)
        return None
    out = run.stdout.decode("utf-8", "replace").split("\n")
    if run.returncode != 0 or len(out) < len(lines):
        print(f"  {' '.join(command)}: exit {run.returncode}: {run.stderr.decode('utf-8', 'replace')[:300]}",
              file=sys.stderr)
        return None
    out = out[:len(lines)]
    if tsv:
        out = [line.split("\t", 1)[1] if "\t" in line else "" for line in out]
    return [unicodedata.normalize("NFC", line) for line in out]


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--case", default=os.path.join(ROOT, "build/tools/zelbran-case/zelbran-case"))
    p.add_argument("--peers", default=os.environ.get("PEERS_DIR", "/tmp/peers"))
    p.add_argument("--names", default=os.path.join(ROOT, "bench/data/casing-names.tsv"))
    p.add_argument("--locale", default="")
    p.add_argument("--no-known", action="store_true")
    p.add_argument("-v", action="store_true")
    a = p.parse_args()

    table = read_table(a.names)
    names = [name for name, _ in table]
    forms = {"small": [n.lower() for n in names], "capitals": [n.upper() for n in names]}
    env = dict(os.environ)
    env["NODE_PATH"] = os.environ.get("PEERS_MODULES", os.path.join(a.peers, "node_modules"))

    ours = [a.case] + (["--locale", a.locale] if a.locale else []) + (["--no-known-spellings"] if a.no_known else [])
    tools = [("zelbran-case", ours, ROOT, False)]
    tools += [(label, command, a.peers, True) for label, command in PEERS]
    results = {}
    for label, command, cwd, tsv in tools:
        outs = {form: run_lines(command, cwd, lines, env, tsv) for form, lines in forms.items()}
        if all(outs.values()):
            results[label] = outs
        elif label == "zelbran-case":
            sys.exit(f"casing.py: {a.case} did not run; build it first (cmake --build build --target zelbran-case)")

    print(f"{len(names)} names of {len(set(r for _, r in table))} regions ({a.names}), exactly right:")
    print(f"{'tool':<24}{'small':>16}{'capitals':>16}")
    for label, outs in results.items():
        cells = []
        for form in forms:
            right = sum(got == want for got, want in zip(outs[form], names))
            cells.append(f"{right:4d} {100.0 * right / len(names):5.1f}%")
        print(f"{label:<24}{cells[0]:>16}{cells[1]:>16}")

    ours = results["zelbran-case"]
    by_region = collections.defaultdict(lambda: [0, 0])
    for i, (name, region) in enumerate(table):
        by_region[region][0] += 1
        by_region[region][1] += ours["small"][i] == name
    print("zelbran-case by region (small letters): " +
          ", ".join(f"{r} {k}/{n}" for r, (n, k) in sorted(by_region.items())))

    if a.v:
        for label, outs in results.items():
            for form in forms:
                wrong = [(names[i], got) for i, got in enumerate(outs[form]) if got != names[i]]
                print(f"\n{label}, {form}: {len(wrong)} wrong")
                for want, got in wrong:
                    print(f"  {want}\t{got}")


if __name__ == "__main__":
    main()
