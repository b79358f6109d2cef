#!/usr/bin/python3
"""Groups source files into unity units (several files compiled as one) so that no two files
of a unit define a file-local name another file of the unit defines or declares: in one unit,
such a pair would be a redefinition, or worse, a call that silently picks the other file's
helper as a better overload.

File-local names are those defined at namespace scope inside an anonymous namespace or
declared `static`; they are compared against every name the other files define at namespace
scope. A file with a file-scope using-directive, a
#define at file scope or an Xlib header, which would reach the files after it, gets no unit.

usage: unity-groups.py OUT SIZE SOURCE_ROOT FILE...
writes OUT, a CMake file that gives each grouped file its UNITY_GROUP. Files are grouped in the
order given, each into the first unit with room whose files it clashes with in no name.
"""
import functools
import pathlib
import re
import sys

IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
KEYWORDS = {
    "const", "constexpr", "inline", "static", "extern", "volatile", "unsigned", "signed", "struct",
    "class", "enum", "union", "typename", "template", "operator", "return", "noexcept", "override",
    "final", "auto", "void", "int", "long", "short", "char", "bool", "double", "float", "thread_local",
    "consteval", "constinit", "mutable", "decltype", "sizeof", "alignas", "using", "namespace", "new",
    "delete", "requires", "true", "false", "nullptr", "this",
}


COMMENT_OR_LITERAL = re.compile(r"//|/\*|R\"|[\"']")
RAW_OPENING = re.compile(r'R"([^(]*)\(')
QUOTED = {q: re.compile(q + r"(?:[^" + q + r"\\]|\\[\s\S]?)*") for q in "\"'"}


def stripped(text):
    """The text without comments, string and character literals (kept as spaces)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        m = COMMENT_OR_LITERAL.search(text, i)
        if not m:
            out.append(text[i:])
            break
        out.append(text[i:m.start()])
        i = m.start()
        token = m.group()
        if token == "//":
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif token == "/*":
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif token == 'R"':
            raw = RAW_OPENING.match(text, i)
            if not raw:
                out.append("R")
                i += 1
                continue
            end = text.find(")" + raw.group(1) + '"', i)
            i = n if end < 0 else end + len(raw.group(1)) + 2
            out.append('""')
        else:
            i = QUOTED[token].match(text, i).end() + 1
            out.append('""')
    return "".join(out)


def declared_name(statement):
    """The name a namespace-scope statement declares or defines, or None."""
    statement = re.sub(r"\s+", " ", statement).strip()
    if not statement or statement.startswith("#"):
        return None
    statement = re.sub(r"^template ?<.*?> ?(?=[A-Za-z_])", "", statement)
    m = re.match(r"(?:typedef .* )?(?:struct|class|union|enum(?: class| struct)?) ([A-Za-z_]\w*)", statement)
    if m:
        return m.group(1)
    m = re.match(r"(?:using|namespace) ([A-Za-z_]\w*) ?=", statement)
    if m:
        return m.group(1)
    if statement.startswith(("using ", "namespace ", "static_assert", "extern \"", "friend ")):
        return None
    head = statement.split("=", 1)[0]
    paren = head.find("(")
    if paren >= 0:
        head = head[:paren]
    else:
        head = re.split(r"[\[{;]", head, maxsplit=1)[0]
    if "::" in head.split("<")[-1] and "(" in statement:
        # A qualified definition (a member, or a name of another namespace) declares no new name.
        last = head.rsplit(" ", 1)[-1]
        if "::" in last:
            return None
    names = [w for w in IDENTIFIER.findall(head) if w not in KEYWORDS]
    return names[-1] if names else None


def strip_nested(text):
    """The text without what stands inside brackets, braces and angle brackets."""
    out, depth = [], 0
    for c in text:
        if c in "([{<":
            depth += 1
        elif c in ")]}>" and depth:
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


SPECIAL = re.compile(r"[{}\n]")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def includes(path, root):
    """The project headers a file includes, as paths under root."""
    text = pathlib.Path(path).read_text(encoding="utf-8", errors="replace")
    return [root / h for h in INCLUDE.findall(text) if (root / h).is_file()]


def visible(path, root, memo):
    """The names the project headers a file includes (and theirs) define at namespace scope."""
    key = str(path)
    if key in memo:
        return memo[key]
    memo[key] = set()
    names = set()
    for header in includes(path, root):
        _, defined, _ = scan(header)
        names |= {name for _, name in defined} | visible(header, root, memo)
    memo[key] = names
    return names


@functools.lru_cache(maxsize=None)
def scan(path):
    """(local, defined, leaks): file-local names by namespace, every namespace-scope name by
    namespace, and whether the file reaches the files after it in a unit."""
    text = stripped(pathlib.Path(path).read_text(encoding="utf-8", errors="replace"))
    local, defined = set(), set()
    leaks = False
    # The block stack: ("ns", name or None) for namespaces, ("other",) for anything else.
    stack = []
    statement = []
    i, n = 0, len(text)

    def namespace_path():
        return "::".join(b[1] for b in stack if b[0] == "ns" and b[1])

    def at_namespace_scope():
        return others == 0

    def in_anonymous():
        return any(b[0] == "ns" and b[1] is None for b in stack)

    def record(text_of_statement, is_static):
        names = [declared_name(text_of_statement)]
        flat = re.sub(r"\s+", " ", text_of_statement)
        if "(" not in flat.split("=", 1)[0]:
            # Further declarators of a variable declaration: "int a = 1, b = 2".
            names += re.findall(r", ?([A-Za-z_]\w*) ?(?:=|\{|\[|$)", strip_nested(flat))
        alias = re.match(r"^namespace (\w+) ?= ?([\w:]+)", flat)
        if alias:
            # A namespace alias may be declared again for the same namespace: it is known by
            # its name and what it names.
            names = ["{}={}".format(*alias.groups())]
        for name in filter(None, names):
            key = (namespace_path(), name)
            defined.add(key)
            if in_anonymous() or is_static or re.match(r"^(?:using|namespace) \w+ ?=", flat):
                # Aliases reach the files after them even in a named namespace.
                local.add(key)

    # How many blocks of the stack are not namespaces: inside one, only braces, line starts and
    # directives matter, and the text up to the next of those is passed over at once.
    others = 0
    line_start = True
    while i < n:
        if others and not line_start:
            m = SPECIAL.search(text, i)
            i = m.start() if m else n
            if i == n:
                break
        c = text[i]
        if line_start and c == "#":
            j = text.find("\n", i)
            j = n if j < 0 else j
            directive = text[i:j]
            while directive.endswith("\\") and j < n:
                k = text.find("\n", j + 1)
                k = n if k < 0 else k
                directive += text[j:k]
                j = k
            if re.match(r"#\s*define\b", directive) and at_namespace_scope():
                leaks = True
            # Xlib defines None, Bool, Status, True and False as macros.
            if re.match(r"#\s*include\s*<(?:X11/|gdk/x11/)", directive):
                leaks = True
            i = j
            continue
        if c == "\n":
            line_start = True
            statement.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if c == "{":
            head = "".join(statement).strip()
            if at_namespace_scope():
                m = re.match(r"^(?:inline )?namespace(?: ([\w:]+))?\s*$", re.sub(r"\s+", " ", head))
                if m:
                    stack.append(("ns", m.group(1)))
                    statement = []
                    i += 1
                    continue
                if head.startswith('extern "C"'):
                    stack.append(("ns", ""))
                    statement = []
                    i += 1
                    continue
                record(head, re.match(r"^(?:template ?<.*?> ?)?(?:\[\[.*?\]\] ?)?static\b", re.sub(r"\s+", " ", head)) is not None)
            stack.append(("other",))
            others += 1
            statement = []
            i += 1
            continue
        if c == "}":
            if stack and stack.pop()[0] == "other":
                others -= 1
            statement = []
            i += 1
            continue
        if c == ";":
            if at_namespace_scope():
                head = "".join(statement).strip()
                flat = re.sub(r"\s+", " ", head)
                if flat.startswith("using namespace"):
                    leaks = True
                elif stack or flat:
                    record(head, re.match(r"^(?:template ?<.*?> ?)?static\b", flat) is not None)
            statement = []
            i += 1
            continue
        if at_namespace_scope():
            statement.append(c)
        i += 1
    # A namespace-scope `using namespace` or macro at the top level leaks; so does one in a
    # named namespace (it reaches that namespace in the files after it).
    return local, defined, leaks


def clashes(a, b):
    """The names by which two scanned files collide in one unit: a file-local name of one that
    the other defines or sees in its headers. Namespaces are left out of the comparison: a
    file-local name of an enclosing namespace is found from the nested ones."""

    def found(local, visible):
        # A namespace alias is known as "name=namespace": two aliases of one name for one
        # namespace agree; any other declaration of the name clashes.
        return {base(l) for l in local if base(l) in visible and visible[base(l)] - ({l} if "=" in l else set())}

    return sorted(found(a[4], b[5]) | found(b[4], a[5]))


def base(name):
    return name.split("=")[0]


def indexed(scanned_file):
    """A scanned file with its file-local names, and every name it defines or sees by base name,
    for clashes()."""
    local, defined, leaks, seen = scanned_file
    visible = {}
    for name in {name for _, name in defined} | seen:
        visible.setdefault(base(name), set()).add(name)
    return local, defined, leaks, seen, {name for _, name in local}, visible


def place(f, candidates, size, scanned):
    """Adds f to the first unit of candidates with room and no clash; whether it found one."""
    for unit in candidates:
        if len(unit) < size and not any(clashes(scanned[f], scanned[g]) for g in unit):
            unit.append(f)
            return True
    return False


def groups(files, size, scanned):
    """Units of at most `size` files, filled in the order given (so a folder's files mostly
    share a unit): each file joins the first unit with room and no clash. Full units make the
    fewest units, each repeating the templates and inline code every unit generates."""
    if size < 2:
        return []
    units = []
    for f in files:
        if scanned[f][2]:
            continue
        if not place(f, units, size, scanned):
            units.append([f])
    # A file left alone clashed with the units open when it came: it joins a later one.
    grouped = [u for u in units if len(u) > 1]
    alone = [u[0] for u in units if len(u) == 1]
    for f in alone:
        if not place(f, grouped, size, scanned):
            grouped.append([f])
    return [u for u in grouped if len(u) > 1]


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__.strip())
    out, size, root, files = arguments[0], int(arguments[1]), pathlib.Path(arguments[2]), arguments[3:]
    relative = [str(pathlib.Path(f).resolve().relative_to(root.resolve())) for f in files]
    src = root / "src"
    memo = {}
    scanned = {r: indexed(scan(root / r) + (visible(root / r, src, memo),)) for r in relative}
    lines = ["# Written by scripts/unity-groups.py when the build is configured: the unity units. A source",
             "# in no unit is compiled on its own."]
    for index, unit in enumerate(groups(relative, size, scanned)):
        names = " ".join(str(root / u) for u in unit)
        lines.append(f"set_source_files_properties({names} PROPERTIES UNITY_GROUP unit{index})")
    pathlib.Path(out).write_text("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
