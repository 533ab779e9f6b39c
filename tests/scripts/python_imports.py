"""Lists the Python modules the tests and benchmarks import that a fresh
machine would lack: every module must be the standard library's, one of the
tree's own, or come from a Debian package that scripts/install-deps.sh
installs. Python embedded in C++ test sources (string literals beginning
with "import x" or "from x import") counts too.

Prints one line per fault and exits 1 when there is any."""
import ast
import os
import re
import sys

# Modules that Debian packages provide, and the package of each.
PACKAGES = {
    'ezdxf': 'python3-ezdxf',
    'shapely': 'python3-shapely',
    'numpy': 'python3-numpy',
    'pyparsing': 'python3-pyparsing',
    'fontTools': 'python3-fonttools',
    'typing_extensions': 'python3-typing-extensions',
}

EMBEDDED = re.compile(r'"\s*(?:import\s+([A-Za-z_][\w.]*(?:\s*,\s*[A-Za-z_][\w.]*)*)(?=\s*(?:\\n|;|"|\s+as\b))'
                      r'|from\s+([A-Za-z_][\w.]*)\s+import\b)')


def python_imports(path):
    try:
        tree = ast.parse(open(path, encoding='utf-8').read(), path)
    except (SyntaxError, UnicodeDecodeError) as e:
        yield None, 'cannot be parsed: %s' % e
        return
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            for alias in node.names:
                yield alias.name, None
        elif isinstance(node, ast.ImportFrom) and node.module and not node.level:
            yield node.module, None


def embedded_imports(path):
    text = open(path, encoding='utf-8', errors='replace').read()
    for m in EMBEDDED.finditer(text):
        names = m.group(1) or m.group(2)
        for name in names.split(','):
            yield name.strip(), None


def main(root):
    deps = open(os.path.join(root, 'scripts', 'install-deps.sh'), encoding='utf-8').read()
    installed = set(re.findall(r'\b(python3-[a-z0-9.+-]+)', deps))
    std = set(sys.stdlib_module_names)
    local = set()
    sources = []
    for top in ('tests', 'bench', 'scripts', 'samples'):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                path = os.path.join(folder, f)
                if f.endswith('.py'):
                    local.add(f[:-3])
                    sources.append((path, python_imports))
                elif f.endswith(('.cpp', '.h')):
                    sources.append((path, embedded_imports))
    for folder, _, files in os.walk(root):
        if '/build' in folder or '/.git' in folder:
            continue
        local.update(f[:-3] for f in files if f.endswith('.py'))

    faults = []
    for path, reader in sorted(sources):
        rel = os.path.relpath(path, root)
        for module, error in reader(path):
            if error:
                faults.append('%s %s' % (rel, error))
                continue
            top = module.split('.')[0]
            if top in std or top in local:
                continue
            package = PACKAGES.get(top)
            if package is None:
                faults.append('%s imports %s, which no Debian package of the table provides' % (rel, top))
            elif package not in installed:
                faults.append('%s imports %s: scripts/install-deps.sh does not install %s' % (rel, top, package))
    for fault in sorted(set(faults)):
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')))
