#!/usr/bin/python3
"""The whole-row agreement of zelbran-split and of the peer parsers with a table of real names written as
people and bulk data write them, with the parts a reader gives them: bench/data/split-names.txt, or the
table given with --names (bench/data/split-names-fresh.txt was written after the split's rules, not tuned on).

Usage: bench/split_table.py [--split BINARY] [--peers DIR] [--names FILE] [-v]
A row is right when greeting, first, middle, last name and suffix all match (compared case-folded, without
periods and commas, blanks collapsed; a one-word name may stand as first or last name); zelbran-split's
nickname is scored on its own, as the peers have no such part. With -v, the rows zelbran-split reads otherwise,
under the table's "# --- group" headings."""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accuracy import PEERS, ROOT, norm, rows, same  # noqa: E402


def read_table(path):
    """The rows of a table, each split into its 7 fields, and the group each row stands in: the text of the
    last "# --- group" line above it ("" before any)."""
    table, groups, group = [], [], ""
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("# ---"):
            group = line[5:].strip()
        elif line.strip() and not line.startswith("#"):
            table.append(line.split("|"))
            groups.append(group)
    return table, groups


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--split", default=os.path.join(ROOT, "build/tools/zelbran-split/zelbran-split"))
    ap.add_argument("--peers", default=os.environ.get("PEERS_DIR") or os.path.join(ROOT, "../shared/peers"))
    ap.add_argument("--names", default=os.path.join(ROOT, "bench/data/split-names.txt"))
    ap.add_argument("-v", action="store_true")
    a = ap.parse_args()
    table, groups = read_table(a.names)
    bad = [t[0] for t in table if len(t) != 7]
    if bad:
        sys.exit(f"{a.names}: rows without the 7 fields text|greeting|first|middle|last|suffix|nickname: {bad[:3]}")
    names = "".join(t[0] + "\n" for t in table).encode("utf-8")
    refs = [tuple(norm(p) for p in t[1:6]) for t in table]
    results = {}
    for label, extra in (("zelbran-split", []), ("zelbran-split --control-lists", ["--control-lists"])):
        run = subprocess.run([a.split] + extra, input=names, capture_output=True, check=True)
        results[label] = rows(run.stdout.decode("utf-8"), True, 6)
    peers = os.path.abspath(a.peers)
    env = dict(os.environ)
    if not os.path.isdir(os.path.join(peers, "node_modules")):
        env["NODE_PATH"] = os.environ.get("PEERS_MODULES", "/tmp/peers/node_modules")
    for tool, command in PEERS:
        run = subprocess.run(command, cwd=peers, input=names, capture_output=True, env=env)
        got = rows(run.stdout.decode("utf-8"), False, 6)
        if run.returncode != 0 or len(got) != len(table):
            print(f"{tool}: did not run ({run.stderr.decode('utf-8', 'replace')[:200].strip()})")
            continue
        results[tool] = [g[1:] + ("",) for g in got]
    print(f"Table: {len(table)} real names ({os.path.relpath(os.path.abspath(a.names), ROOT)})\n")
    print(f"{'reader':34s} {'right':>6s} {'share':>7s} {'nicknames':>10s}")
    nicknamed = [i for i, t in enumerate(table) if t[6]]
    for label, got in results.items():
        right = sum(same(tuple(norm(p) for p in g[:5]), r) for g, r in zip(got, refs))
        nick = ""
        if label.startswith("zelbran"):
            nick = f"{sum(norm(got[i][5]) == norm(table[i][6]) for i in nicknamed)}/{len(nicknamed)}"
        print(f"{label:34s} {right:6d} {100.0 * right / len(table):6.1f}% {nick:>10s}")
        if a.v and label == "zelbran-split":
            wrong = [i for i, (g, r) in enumerate(zip(got, refs)) if not same(tuple(norm(p) for p in g[:5]), r)]
            for group in dict.fromkeys(groups[i] for i in wrong):
                inside = [i for i in wrong if groups[i] == group]
                if group:
                    print(f"  {group}: {len(inside)} of {groups.count(group)} wrong")
                for i in inside:
                    print(f"    {table[i][0]!r}: got {list(got[i])} want {table[i][1:]}")


if __name__ == "__main__":
    main()
