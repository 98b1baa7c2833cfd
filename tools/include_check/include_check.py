#!/usr/bin/env python3
"""Writes a Ninja file that compiles every source and header of the tree on
its own, outside its unity batch:

    python3 tools/include_check/include_check.py <build folder> <output folder>

A unity batch compiles its sources as one file, so a missing include goes
unseen as long as a neighbour earlier in the batch happens to include it;
adding one file elsewhere shifts the batches and breaks the build. Here each
source (of the batches and those compiled alone) is compiled with its
target's flags from the build's compile_commands.json, precompiled header
included (as a build without unity batches compiles it), and each header
alone in a file of its own with the flags of a source beside it, unless a
checked source includes it first (which checks it already). Checks are syntax
only (no code is made), and Ninja reruns a check only when its file or
something it includes changed. Sources outside the build's compile commands
(the Windows updater runner, built by its own toolchain) are not checked."""
import json
import os
import re
import shlex
import sys

UNITY_INCLUDE = re.compile(r'^#include "(.+)"$')
SOURCE_SUFFIXES = ('.cpp', '.cc', '.cxx')
HEADER_SUFFIXES = ('.h',)
# Arguments dropped from a compile command, with the value they take.
DROPPED_WITH_VALUE = {'-o', '-c', '-MF', '-MT', '-MQ'}
DROPPED = {'-MD', '-MMD'}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def flags_of(entry):
    """The entry's compiler and flags, without its file and output."""
    args = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
    kept = []
    i = 0
    while i < len(args):
        arg = args[i]
        if arg in DROPPED_WITH_VALUE:
            i += 2
            continue
        if arg in DROPPED or arg.startswith('-Werror'):
            i += 1
            continue
        kept.append(arg)
        i += 1
    return kept


def sources_of(entry, build):
    """The tree's sources an entry compiles: a unity batch's, or its own file."""
    path = os.path.normpath(os.path.join(entry['directory'], entry['file']))
    if os.path.basename(path).startswith('unity_') and '/Unity/' in path:
        with open(path, encoding='utf-8') as f:
            return [m.group(1) for m in map(UNITY_INCLUDE.match, f.read().splitlines()) if m]
    if path.startswith(build + os.sep) or not path.endswith(SOURCE_SUFFIXES):
        return []  # generated files (moc, protobuf, the precompiled header's own)
    return [path]


def tracked_headers(root, build):
    headers = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith('.') and os.path.join(folder, d) != build
                   and not d.startswith('build')]
        headers += [os.path.join(folder, f) for f in files if f.endswith(HEADER_SUFFIXES)]
    return sorted(headers)


def first_include(source, flags):
    """The file a source's first #include names, found as the compiler finds it."""
    with open(source, encoding='utf-8', errors='replace') as f:
        for line in f:
            m = INCLUDE.match(line)
            if m:
                break
            if re.match(r'^\s*#\s*include', line):
                return None
        else:
            return None
    folders = [os.path.dirname(source)] + [a[2:] for a in flags if a.startswith('-I') and len(a) > 2]
    for folder in folders:
        candidate = os.path.normpath(os.path.join(folder, m.group(1)))
        if os.path.isfile(candidate):
            return candidate
    return None


def flags_for_header(header, flags_by_source, flags_by_folder):
    stem = os.path.splitext(header)[0]
    for suffix in SOURCE_SUFFIXES:
        if stem + suffix in flags_by_source:
            return flags_by_source[stem + suffix]
    folder = os.path.dirname(header)
    while len(folder) > 1:
        if folder in flags_by_folder:
            return flags_by_folder[folder]
        folder = os.path.dirname(folder)
    return None


def ninja_escape(text):
    return text.replace('$', '$$').replace(' ', '$ ').replace(':', '$:')


def write_if_changed(path, content):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(content)


def main():
    build, out = (os.path.abspath(a) for a in sys.argv[1:3])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)

    flags_by_source = {}
    for entry in entries:
        for source in sources_of(entry, build):
            flags_by_source.setdefault(os.path.normpath(source), flags_of(entry))
    flags_by_folder = {}
    for source, flags in sorted(flags_by_source.items()):
        flags_by_folder.setdefault(os.path.dirname(source), flags)

    checks = []  # (name, file compiled, file checked, flags)
    for source, flags in sorted(flags_by_source.items()):
        rel = os.path.relpath(source, root)
        checks.append((rel, source, source, flags))
    covered = {first_include(source, flags) for source, flags in flags_by_source.items()}
    unchecked = []
    first = 0
    for header in tracked_headers(root, build):
        if header in covered:
            first += 1
            continue
        rel = os.path.relpath(header, root)
        flags = flags_for_header(header, flags_by_source, flags_by_folder)
        if flags is None:
            unchecked.append(rel)
            continue
        unit = os.path.join(out, 'headers', rel + '.cpp')
        write_if_changed(unit, f'#include "{header}"\n')
        checks.append((rel, unit, header, flags))

    lines = ['# Generated by tools/include_check/include_check.py; each file compiled on its own.',
             'rule check',
             '  command = $flags -w -fsyntax-only -MD -MT $out -MF $out.d $in && touch $out',
             '  depfile = $out.d',
             '  deps = gcc',
             '  description = $name', '']
    for name, unit, _, flags in checks:
        stamp = os.path.join(out, 'stamps', name + '.ok')
        lines.append(f'build {ninja_escape(stamp)}: check {ninja_escape(unit)}')
        lines.append(f'  flags = {" ".join(shlex.quote(a) for a in flags)}')
        lines.append(f'  name = {name}')
    write_if_changed(os.path.join(out, 'build.ninja'), '\n'.join(lines) + '\n')
    sources = sum(1 for c in checks if c[1] == c[2])
    print(f'{sources} sources and {len(checks) - sources} headers to check '
          f'(and {first} headers that come first in a checked source)'
          + (f'; not checked (no compile command near them): {", ".join(unchecked)}' if unchecked else ''))


if __name__ == '__main__':
    main()
