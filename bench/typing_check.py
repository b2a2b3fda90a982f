#!/usr/bin/python3
"""Whether a name typed into the typing engine comes out as FormatName gives it, and as its usual spelling:
every name of the casing tables and of bench/data/typing-names.tsv (names as typed, with commas, suffixes and
remarks, and their usual spelling), in small letters and in capitals, typed key by key (and, with --how,
pasted, with a word typed in at a caret in the middle, or with its last word deleted by Backspace and typed
again).

Usage: bench/typing_check.py [--type BINARY] [--names TSV ...] [--how HOW ...] [--lists control|rich ...]
                             [--locale LOCALE] [-v]
  --type   the zelbran-type binary (default: build/tools/zelbran-type/zelbran-type)
  --names  the tables (default: bench/data/casing-names*.tsv and typing-names.tsv)
  --how    the ways of typing to compare with FormatName (default: typed)
  --lists  the word lists: TZelbran's (control) and ZelbranEdit's (rich); default both
  --locale the ICU locale of the casing (default: ICU's root locale)
  -v       list every name where the ways disagree, and where FormatName misses the usual spelling

Prints, for each table, list and form, how many names each way gives unlike FormatName, and how many of
FormatName's results are the usual spelling. Exits 1 when a way disagrees with FormatName."""
import argparse
import os
import subprocess
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from casing import read_table  # noqa: E402


def run(binary, how, lists, locale, lines):
    data = ("\n".join(lines) + "\n").encode("utf-8")
    command = [binary, "--how", how, "--lists", lists] + (["--locale", locale] if locale else [])
    out = subprocess.run(command, input=data, capture_output=True, check=True)
    rows = out.stdout.decode("utf-8").split("\n")[:len(lines)]
    return [unicodedata.normalize("NFC", row) for row in rows]


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--type", default=os.path.join(ROOT, "build/tools/zelbran-type/zelbran-type"))
    p.add_argument("--names", nargs="+", default=[os.path.join(ROOT, "bench/data/casing-names.tsv"),
                                                  os.path.join(ROOT, "bench/data/casing-names-fresh.tsv"),
                                                  os.path.join(ROOT, "bench/data/casing-names-outside.tsv"),
                                                  os.path.join(ROOT, "bench/data/typing-names.tsv")])
    p.add_argument("--how", nargs="+", default=["typed"])
    p.add_argument("--lists", nargs="+", default=["control", "rich"])
    p.add_argument("--locale", default="")
    p.add_argument("-v", action="store_true")
    a = p.parse_args()

    disagree = 0
    for path in a.names:
        # A casing table holds names and regions; typing-names.tsv what is typed and its usual spelling.
        rows = read_table(path)
        typed = [name for name, _ in rows]
        names = [usual if "typing-names" in os.path.basename(path) else name for name, usual in rows]
        for lists in a.lists:
            for form, lines in (("small", [n.lower() for n in typed]), ("capitals", [n.upper() for n in typed])):
                whole = run(a.type, "format", lists, a.locale, lines)
                right = sum(w == n for w, n in zip(whole, names))
                cells = [f"FormatName right {right}/{len(names)}"]
                wrong = {}
                for how in a.how:
                    got = run(a.type, how, lists, a.locale, lines)
                    wrong[how] = [(lines[i], got[i], whole[i], names[i]) for i in range(len(names)) if got[i] != whole[i]]
                    disagree += len(wrong[how])
                    cells.append(f"{how} unlike FormatName {len(wrong[how])}")
                print(f"{os.path.basename(path)}, {lists} lists, {form}: " + ", ".join(cells))
                if a.v:
                    for how, rows in wrong.items():
                        for typed, got, formatted, usual in rows:
                            print(f"  {how}\t{typed}\t{how}: {got}\tFormatName: {formatted}\tusual: {usual}")
                    for i in range(len(names)):
                        if whole[i] != names[i]:
                            print(f"  FormatName\t{lines[i]}\t{whole[i]}\tusual: {names[i]}")
    sys.exit(1 if disagree else 0)


if __name__ == "__main__":
    main()
