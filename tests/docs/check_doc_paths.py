#!/usr/bin/env python3
"""Fails when the README or a design note names a path of the repository that does not exist.

usage: check_doc_paths.py [--root DIR] [NOTE...]

Without NOTEs it reads README.md, docs/*.md and the README.md of every room (every README.md
under the repository's top folders but the checker's own fixtures). The paths it checks are the words in backticks, inline or
fenced, and the targets of Markdown links:

- a word that begins with one of the top folders (core/, platform/, app/, ...) is a path from
  the repository's root;
- a link's target, and a word that begins with ./ or ../, is a path from the note's own folder;
- in a room's README, a word with a / in it or a source file's name (text/, encodings.h) is a
  path from the room's folder too.

A path is cut at its first colon (core/picture/html_pictures.cpp:120, a file and a function);
one with a * must match at least one file. Words holding a placeholder (<version>, ...) are
left alone. Each missing path is printed with the note and the line that names it, and the
exit status is 1 when any is missing.
"""

import argparse
import glob
import os
import re
import sys
import urllib.parse

TOP_FOLDERS = ("core", "platform", "app", "tools", "tests", "bench", "scripts", "docs", "cmake", ".ci")
SOURCE_ENDINGS = (".h", ".cpp", ".py", ".sh", ".md", ".cmake", ".txt", ".rc", ".ico", ".manifest")
PLACEHOLDER_MARKS = ("<", ">", "{", "}", "...", "…")

INLINE_CODE = re.compile(r"`([^`]+)`")
LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
FENCE = re.compile(r"^\s*```")
FIXTURES = os.path.join("tests", "docs", "fixtures")


def default_notes(root):
    notes = [os.path.join(root, "README.md")]
    notes += sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    for top in TOP_FOLDERS:
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders.sort()
            if os.path.relpath(folder, root) == FIXTURES:
                subfolders.clear()  # the checker's own tests, some of which must fail
                continue
            if "README.md" in files:
                notes.append(os.path.join(folder, "README.md"))
    return [note for note in notes if os.path.isfile(note)]


def is_room_readme(note, root):
    relative = os.path.relpath(note, root)
    folder = os.path.dirname(relative)
    return os.path.basename(relative) == "README.md" and folder not in ("", "docs")


def named_words(text):
    """Yields (line number, word, from a link) for every word in backticks and every link target."""
    in_fence = False
    for number, line in enumerate(text.splitlines(), start=1):
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        if in_fence:
            for word in line.split():
                yield number, word, False
            continue
        for target in LINK.findall(line):
            yield number, target, True
    # An inline code span may run on to the next line; its words count from the line it starts on.
    line_starts = [0]
    for match in re.finditer("\n", text):
        line_starts.append(match.end())
    outside_fences = fenced_blocks_blanked(text)
    for match in INLINE_CODE.finditer(outside_fences):
        number = line_number(line_starts, match.start())
        for word in match.group(1).split():
            yield number, word, False


def fenced_blocks_blanked(text):
    """The text with its fenced blocks' lines emptied, so that their backticks open no span."""
    lines = text.split("\n")
    in_fence = False
    for index, line in enumerate(lines):
        if FENCE.match(line):
            in_fence = not in_fence
            lines[index] = ""
        elif in_fence:
            lines[index] = ""
    return "\n".join(lines)


def line_number(line_starts, offset):
    low, high = 0, len(line_starts)
    while high - low > 1:
        middle = (low + high) // 2
        if line_starts[middle] <= offset:
            low = middle
        else:
            high = middle
    return low + 1


def path_of(word, from_link, note, root):
    """The path as named and the file system path it leads to, or None for no repository path."""
    if any(mark in word for mark in PLACEHOLDER_MARKS):
        return None
    if from_link:
        if word.startswith("#") or re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", word):
            return None
        target = urllib.parse.unquote(word.split("#", 1)[0])
        if not target:
            return None
        return target, os.path.normpath(os.path.join(os.path.dirname(note), target))
    word = word.strip("(),;\"'")
    word = word.split(":", 1)[0]
    if not word:
        return None
    if any(word.startswith(top + "/") for top in TOP_FOLDERS):
        return word, os.path.join(root, word)
    if word.startswith("./") or word.startswith("../"):
        return word, os.path.normpath(os.path.join(os.path.dirname(note), word))
    if is_room_readme(note, root) and ("/" in word or word.endswith(SOURCE_ENDINGS)):
        if word.startswith("/") or "//" in word:
            return None
        return word, os.path.join(os.path.dirname(note), word)
    return None


def exists(path):
    if any(mark in path for mark in "*?["):
        return bool(glob.glob(path))
    return os.path.exists(path)


def missing_paths(note, root):
    with open(note, encoding="utf-8") as file:
        text = file.read()
    missing = []
    for number, word, from_link in named_words(text):
        named = path_of(word, from_link, note, root)
        if named is not None and not exists(named[1]):
            missing.append((number, named[0]))
    return sorted(set(missing))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("notes", nargs="*")
    arguments = parser.parse_args()
    root = os.path.abspath(arguments.root)
    notes = [os.path.abspath(note) for note in arguments.notes] or default_notes(root)
    count = 0
    for note in notes:
        shown = os.path.relpath(note, root)
        for number, word in missing_paths(note, root):
            print(f"{shown}:{number}: {word} does not exist")
            count += 1
    if count:
        print(f"{count} path(s) named in the notes do not exist", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
