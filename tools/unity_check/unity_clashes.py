#!/usr/bin/env python3
"""Lists names that two source files of one target declare for themselves
(in an anonymous namespace or as file statics): in a unity build such files
may share a translation unit, where the second declaration fails.

    python3 tools/unity_check/unity_clashes.py [folder ...]

Each folder groups the sources of one target (default: the layers of src/,
each test program's folders, the broker). Heuristic: reads text, not C++."""
import os
import re
import sys
from collections import defaultdict

DEFINITION = re.compile(
    r'^(?:static\s+|inline\s+|constexpr\s+|const\s+|template\s*<[^>]*>\s*)*'
    r'(?:struct|class|enum(?:\s+class)?)\s+(\w+)\s*[:{]'
    r'|^(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\s+[\w:<>,\s\*&]+?\b(\w+)\s*(?:\[[^\]]*\])?\s*[={]'
    r'|^(?:static\s+)?(?:inline\s+)?(?:[\w:<>,\*&]+\s+)+[\*&]?(\w+)\s*\((?:[^;]*$|.*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{)'
    r'|^using\s+(\w+)\s*=')

GROUPS = {
    'qd_core': ['src/customers', 'src/common', 'src/utils/common', 'src/utils/seams', 'src/utils/database',
                'src/utils/sharedprefs', 'src/utils/eventbus', 'src/utils/translation', 'src/services/bean',
                'src/utils/pinyin'],
    'qd_chart': ['src/kline_chart'],
    'qd_net': ['src/utils/http', 'src/utils/socket', 'src/services/api', 'src/services/protobuf'],
    'qd_widgets': ['src/widgets'],
    'qd_pages': ['src/router', 'src/pages'],
    'broker': ['broker/lib'],
}


def file_private_names(path):
    names = set()
    depth_anon = []
    depth = 0
    in_anon = 0
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            stripped = line.rstrip()
            if re.match(r'^namespace\s*\{', stripped):
                in_anon += 1
                continue
            if in_anon and re.match(r'^\}\s*//\s*namespace\s*$', stripped):
                in_anon -= 1
                continue
            top = not line.startswith((' ', '\t', '}', '/', '#', '*'))
            if not top:
                continue
            if not in_anon and not stripped.startswith('static '):
                continue
            m = DEFINITION.match(stripped)
            if not m:
                continue
            name = next(g for g in m.groups() if g)
            if '::' in stripped.split('(')[0]:
                continue
            if name in ('operator', 'main'):
                continue
            names.add(name)
    return names


def sources(folders):
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith('.cpp'):
                    yield os.path.join(root, name)


def report(group, folders):
    seen = defaultdict(list)
    for path in sorted(sources(folders)):
        for name in file_private_names(path):
            seen[name].append(path)
    clashes = {n: p for n, p in seen.items() if len(p) > 1}
    for name, paths in sorted(clashes.items()):
        print(f'{group}: {name}: {", ".join(paths)}')
    return len(clashes)


def main():
    groups = dict(GROUPS)
    if os.path.isdir('tests'):
        for group, folders in list(GROUPS.items()):
            groups['tests of ' + group] = [f.replace('src/', 'tests/', 1) if f.startswith('src/') else 'tests/broker'
                                           for f in folders]
        groups['tests of integration'] = ['tests/integration']
    if len(sys.argv) > 1:
        groups = {f: [f] for f in sys.argv[1:]}
    total = sum(report(g, [f for f in fs if os.path.isdir(f)]) for g, fs in groups.items())
    sys.exit(1 if total else 0)


if __name__ == '__main__':
    main()
