#!/usr/bin/env python3
"""key_footprint.py: how much memory one typed key touches in zarno, and the link order
that packs it.

With the caches and the TLB cold after the pause between two keys, the time a key costs
follows the number of distinct code and data lines and pages it touches more than its
instruction count. This script types words (an Enter before column 60, as the editor
benchmark does) at the top of a small file in an 80x25 pseudo-terminal, each key waited on
until the screen is quiet, and reports per typed key:

  bench/key_footprint.py pages [-n 300] [BINARY]
      pages touched, by mapping (own code r-xp, own read-only data r--p, heap, libc code,
      ...), from the kernel's accessed bits: /proc/PID/clear_refs before each key and the
      Referenced figures of /proc/PID/smaps after it. It moves from run to run, and a page
      reached through an address translation that the processor kept over the pause may not
      count, so it reads lower than the trace below.

  bench/key_footprint.py trace [-n 150] [--top 25] [BINARY]
      distinct 64-byte lines and 4 KiB pages of code and data, by mapping and by section of
      the program's file, and instructions, from a trace of every access under valgrind's
      lackey tool (exact and repeatable), and the program's functions and objects that the
      most keys touch.

  bench/key_footprint.py order [-n 150] [--trips 2] [-o FILE] [BINARY]
      writes the symbol order that the release link uses (src/CMakeLists.txt): first the
      symbols of the program that the typed keys touch, most often touched first, then those
      that jumping to the end of a big file and back to its top touches (Ctrl+PgDn, Ctrl+PgUp,
      each a full page), then those that start-up touches, each in the order it reaches them.
      Regenerate it when the typing, jump or start-up paths change much; a name that no
      longer exists only costs speed (it matches no section).

BINARY defaults to build-release/zarno. A key's trace runs from the poll() that waits for it
to the next one that waits for input with the key handled; the start-up is everything before
the first typed key. Needs python3 and, for trace and order, valgrind.
"""
import argparse
import bisect
import collections
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORDS = ('alpha bravo cedar delta ember fjord gravel harbor island jumper kettle lemon meadow '
         'nickel orbit pepper quartz river saddle timber umber velvet walnut yonder zephyr '
         'a an of to in on it is by or').split()
QUIT = [b'\x1bx', b'N']  # Alt+X, then "no" to saving
TO_END, TO_TOP = b'\x1b[6;5~', b'\x1b[5;5~'  # Ctrl+PgDn, Ctrl+PgUp


def typed_keys(count, line_len=60):
    """count keys of words and spaces, an Enter instead of the space past line_len."""
    keys, col, x = [], 0, 3
    while len(keys) < count:
        x = (x * 1103515245 + 12345) & 0x7fffffff
        word = WORDS[(x >> 8) % len(WORDS)]
        if col and col + 1 + len(word) > line_len:
            keys.append(b'\r')
            col = 0
        elif col:
            keys.append(b' ')
            col += 1
        for ch in word:
            keys.append(ch.encode())
            col += 1
    return keys[:count]


class Session:
    """The program on an 80x25 pseudo-terminal in a scratch folder with its own HOME."""

    def __init__(self, argv, work, name='small.txt', text=None):
        if text is None:
            text = ''.join(f'line {i} of the small test file\n' for i in range(1, 11))
        with open(os.path.join(work, name), 'w') as f:
            f.write(text)
        home = os.path.join(work, 'home')
        os.makedirs(home, exist_ok=True)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(work)
            os.environ.update(TERM='xterm-256color', HOME=home, LC_ALL='C.UTF-8')
            os.execvp(argv[0], argv + [name])
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))

    def pump(self, quiet, limit=60.0):
        """Reads the output until it has been quiet for `quiet` seconds."""
        end, last = time.time() + limit, time.time()
        while time.time() < end and time.time() - last < quiet:
            ready, _, _ = select.select([self.fd], [], [], 0.005)
            if ready:
                try:
                    os.read(self.fd, 65536)
                except OSError:
                    return
                last = time.time()

    def type(self, keys, quiet, before_key=None, after_key=None):
        for key in keys:
            if before_key:
                before_key()
            os.write(self.fd, key)
            self.pump(quiet)
            if after_key:
                after_key()

    def quit(self):
        for key in QUIT:
            os.write(self.fd, key)
            self.pump(0.5)
        try:
            os.waitpid(self.pid, 0)
        except ChildProcessError:
            pass


def big_text(size=60000):
    """Lines of 20 to 64 characters of words, about `size` bytes: a file a page jump crosses."""
    lines, total, x, w = [], 0, 7, 0
    while total < size:
        x = (x * 69069 + 1) & 0xffffffff
        want, line = 20 + (x >> 16) % 45, ''
        while len(line) < want:
            line += (' ' if line else '') + WORDS[w % len(WORDS)]
            w += 3
        lines.append(line[:want].rstrip())
        total += len(lines[-1]) + 1
    return '\n'.join(lines) + '\n'


def mapping_name(path, perms):
    return (os.path.basename(path) if path else '[anon]') + ' ' + perms


def pages(args):
    """Pages per key from the kernel's accessed bits."""
    keys = typed_keys(args.keys)
    with tempfile.TemporaryDirectory() as work:
        s = Session([os.path.abspath(args.binary)], work)
        s.pump(1.0)
        total = collections.Counter()
        smaps = f'/proc/{s.pid}/smaps'
        header = re.compile(r'^[0-9a-f]+-[0-9a-f]+ (\S+) \S+ \S+ \S+\s*(.*)$')

        def clear():
            with open(f'/proc/{s.pid}/clear_refs', 'w') as f:
                f.write('1')

        def count():
            current = None
            with open(smaps) as f:
                for line in f:
                    m = header.match(line)
                    if m:
                        current = mapping_name(m.group(2), m.group(1))
                    elif line.startswith('Referenced:'):
                        total[current] += int(line.split()[1]) // 4

        s.type(keys, args.quiet, clear, count)
        s.quit()
    own = os.path.basename(args.binary)
    print(f'pages touched per typed key ({len(keys)} keys), by mapping:')
    for name, value in sorted(total.items(), key=lambda item: -item[1]):
        if value:
            print(f'{value / len(keys):8.1f}  {name}')
    own_total = sum(v for k, v in total.items() if k.startswith(own + ' '))
    print(f'{sum(total.values()) / len(keys):8.1f}  total ({own_total / len(keys):.1f} own)')


class Maps:
    """The client's mappings under valgrind, to name an address."""

    def __init__(self, pid):
        self.starts, self.entries = [], []
        with open(f'/proc/{pid}/maps') as f:
            for line in f:
                fields = line.split(maxsplit=5)
                lo, hi = (int(x, 16) for x in fields[0].split('-'))
                path = fields[5].strip() if len(fields) > 5 else ''
                self.starts.append(lo)
                self.entries.append((lo, hi, fields[1], int(fields[2], 16), path))

    def find(self, address):
        i = bisect.bisect_right(self.starts, address) - 1
        if i >= 0 and address < self.entries[i][1]:
            return self.entries[i]
        return None

    def base(self, path):
        """Load address of the file: its mapping at file offset 0."""
        for lo, _, _, offset, p in self.entries:
            if p == path and offset == 0:
                return lo
        sys.exit(f'key_footprint: {path} is not mapped')


def dynamic_symbol(library, name):
    out = subprocess.run(['nm', '-D', '--defined-only', library], capture_output=True,
                         text=True, check=True).stdout
    for line in out.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[2].split('@')[0] == name:
            return int(fields[0], 16)
    sys.exit(f'key_footprint: no {name} in {library}')


class Symbols:
    """The program's own functions and objects by address (from its symbol table)."""

    def __init__(self, binary):
        out = subprocess.run(['nm', '-S', '--defined-only', '--no-demangle', binary],
                             capture_output=True, text=True, check=True).stdout
        rows = []
        for line in out.splitlines():
            fields = line.split()
            if len(fields) == 4 and fields[2] in 'tTdDrRbBvVwWuU':
                size = int(fields[1], 16)
                if size:
                    rows.append((int(fields[0], 16), size, fields[3]))
        rows.sort()
        self.starts = [r[0] for r in rows]
        self.rows = rows

    def find(self, offset):
        i = bisect.bisect_right(self.starts, offset) - 1
        while i >= 0:
            start, size, name = self.rows[i]
            if offset < start + size:
                return name
            if start + size <= offset and (i == 0 or self.rows[i - 1][0] != start):
                return None
            i -= 1
        return None


def run_trace(args, keys=None, name='small.txt', text=None, quiet=0.15):
    """Runs the keys (by default the typing) under lackey; returns the binary, its mappings,
    the keys and the trace cut into segments."""
    if not shutil.which('valgrind'):
        sys.exit('key_footprint: valgrind is not installed')
    binary = os.path.abspath(args.binary)
    if keys is None:
        keys = typed_keys(args.keys)
    with tempfile.TemporaryDirectory() as work:
        log = os.path.join(work, 'trace')
        s = Session(['valgrind', '--tool=lackey', '--trace-mem=yes', f'--log-file={log}',
                     binary], work, name, text)
        s.pump(4.0)
        maps = Maps(s.pid)
        s.type(keys, max(args.quiet, quiet))
        s.quit()
        libc = next(p for _, _, _, _, p in maps.entries if os.path.basename(p).startswith('libc.so'))
        poll = maps.base(libc) + dynamic_symbol(libc, 'poll')
        read = maps.base(libc) + dynamic_symbol(libc, 'read')
        own = [(lo, hi) for lo, hi, _, _, p in maps.entries if p == binary]
        segments = split_at_polls(log, poll, read, own[0][0], own[-1][1])
    return binary, maps, keys, segments


def split_at_polls(log, poll, read, own_lo, own_hi):
    """The trace cut at every entry to poll(): a list of (instructions, set of code lines,
    set of data lines, reads input, addresses in the program's own file in the order first
    touched, an address on the stack) in order."""
    segments, code, data, count, reads, exact = [], set(), set(), 0, False, {}
    stack = None  # the first store of the program is a push: its address is on the stack
    with open(log, 'rb') as f:
        for line in f:
            kind = line[:2]
            if kind not in (b'I ', b' L', b' S', b' M'):
                continue
            try:
                comma = line.index(b',')
                address = int(line[3:comma], 16)
                end = address + int(line[comma + 1:]) - 1
            except ValueError:
                continue  # now and then a line of the log is cut short
            if kind == b'I ':
                if address == poll:
                    segments.append((count, code, data, reads, exact, stack))
                    code, data, count, reads, exact = set(), set(), 0, False, {}
                elif address == read:
                    reads = True
                count += 1
                code.add(address >> 6)
                code.add(end >> 6)
            else:
                if stack is None and kind == b' S':
                    stack = address
                data.add(address >> 6)
                data.add(end >> 6)
            if own_lo <= address < own_hi:
                exact[address] = None  # keeps the order of first touch
    segments.append((count, code, data, reads, exact, stack))
    return segments


def keys_of(segments, key_count):
    """Groups the segments into the start-up and one group per typed key: a key begins with
    the poll that returns with its input (the segment that reads). The start-up reads its
    files and the terminal too, so the typed keys are the last key_count reading segments
    before the quit's two."""
    reading = [i for i, seg in enumerate(segments) if seg[3]]
    if len(reading) < key_count + 2:
        sys.exit('key_footprint: the trace has fewer key reads than keys typed')
    firsts = reading[-(key_count + 2):-2]
    quit_at = reading[-2]
    groups = []
    for n, first in enumerate(firsts):
        last = firsts[n + 1] if n + 1 < len(firsts) else quit_at
        groups.append(segments[first:last])
    return segments[:firsts[0]], groups


class Sections:
    """The program's own sections by address, to name what a key touches in its file."""

    def __init__(self, binary):
        out = subprocess.run(['readelf', '-SW', binary], capture_output=True, text=True,
                             check=True).stdout
        self.rows = []
        for m in re.finditer(r'\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)', out):
            address, size = int(m.group(2), 16), int(m.group(3), 16)
            if address and size:
                self.rows.append((address, address + size, m.group(1)))
        self.rows.sort()

    def find(self, offset):
        for lo, hi, name in self.rows:
            if lo <= offset < hi:
                return name
        return '(between sections)'


def classify(maps, lines, own, base, sections, stack):
    """Counts lines and pages per mapping name, and the own file's by section."""
    by_line, by_page = collections.Counter(), collections.defaultdict(set)
    for line in lines:
        entry = maps.find(line << 6)
        name = mapping_name(entry[4], entry[2]) if entry else '[valgrind]'
        if entry and entry[4] == own:
            name = 'own ' + entry[2]
            section = 'own ' + sections.find((line << 6) - base)
            by_line[section] += 1
            by_page[section].add(line >> 6)
        elif entry and entry[0] <= stack < entry[1]:
            name = '[stack] ' + entry[2]
        by_line[name] += 1
        by_page[name].add(line >> 6)
    return by_line, {k: len(v) for k, v in by_page.items()}


def trace(args):
    binary, maps, keys, segments = run_trace(args)
    startup, groups = keys_of(segments, len(keys))
    lines, pages_hit, instructions = collections.Counter(), collections.Counter(), 0
    base = maps.base(binary)
    symbols = Symbols(binary)
    sections = Sections(binary)
    stack = segments[0][5]
    hot = collections.Counter()
    for group in groups:
        code = set().union(*(seg[1] for seg in group))
        data = set().union(*(seg[2] for seg in group))
        instructions += sum(seg[0] for seg in group)
        for kind, kind_lines in (('code', code), ('data', data)):
            by_line, by_page = classify(maps, kind_lines, binary, base, sections, stack)
            for name, value in by_line.items():
                lines[(kind, name)] += value
                pages_hit[(kind, name)] += by_page[name]
        hot.update(list(touched_symbols(set().union(*(seg[4] for seg in group)), base, symbols)))
    n = len(groups)
    startup_code = set().union(*(seg[1] for seg in startup))
    startup_data = set().union(*(seg[2] for seg in startup))
    own_pages = []
    for lines_of in (startup_code, startup_data):
        own = {line >> 6 for line in lines_of if (maps.find(line << 6) or ('',) * 5)[4] == binary}
        own_pages.append(len(own))
    print(f'start-up: {sum(seg[0] for seg in startup)} instructions, the program\'s file '
          f'{own_pages[0]} code and {own_pages[1]} data pages')
    print(f'per typed key ({n} keys): {instructions / n:.0f} instructions')
    print(f'{"lines":>8} {"pages":>7}  kind mapping (own: the program\'s file)')
    mapped = [k for k in lines if not k[1].startswith('own .')]
    for key in sorted(mapped, key=lambda k: (k[0], -lines[k])):
        print(f'{lines[key] / n:8.1f} {pages_hit[key] / n:7.1f}  {key[0]} {key[1]}')
    for kind in ('code', 'data'):
        total = [(lines[k], pages_hit[k]) for k in mapped if k[0] == kind]
        own = [(lines[k], pages_hit[k]) for k in mapped if k[0] == kind and k[1].startswith('own ')]
        print(f'{sum(x for x, _ in total) / n:8.1f} {sum(y for _, y in total) / n:7.1f}  '
              f'{kind} total ({sum(x for x, _ in own) / n:.1f} lines, '
              f'{sum(y for _, y in own) / n:.1f} pages own)')
    print('\nthe program\'s file by section (a page that two sections share counts in both):')
    for key in sorted((k for k in lines if k[1].startswith('own .')), key=lambda k: -lines[k]):
        print(f'{lines[key] / n:8.1f} {pages_hit[key] / n:7.1f}  {key[0]} {key[1][4:]}')
    if args.top:
        print(f'\nthe program\'s symbols touched by most keys (of {n}):')
        for name, times in hot.most_common(args.top):
            print(f'{times:6d}  {name}')


def touched_symbols(addresses, base, symbols):
    """The symbols at the addresses, in the addresses' order."""
    names = {}
    for address in addresses:
        name = symbols.find(address - base)
        if name:
            names[name] = None
    return names


def first_touch_order(segments, base, symbols):
    """The program's symbols in the order the segments first reach them."""
    order = {}
    for seg in segments:
        for name in touched_symbols(seg[4], base, symbols):
            order[name] = None
    return list(order)


def order(args):
    binary, maps, keys, segments = run_trace(args)
    startup, groups = keys_of(segments, len(keys))
    base = maps.base(binary)
    symbols = Symbols(binary)
    hot, position = collections.Counter(), {}
    for group in groups:
        touched = {}
        for seg in group:
            touched.update(touched_symbols(seg[4], base, symbols))
        hot.update(list(touched))
        for name in touched:
            position.setdefault(name, len(position))
    # What most keys run first, in the order a key reaches it (callers beside their callees),
    # then what fewer keys run (the Enter, a scroll), then the jumps, then the start-up.
    names = sorted(hot, key=lambda name: (hot[name] * 2 < len(groups), position[name]))
    placed = set(names)
    jumps = 0
    if args.trips:
        # A typed key at the end makes the text modified, so that the quit goes through its
        # question as in the typing session. The process is a new one: its own addresses are
        # looked up in its own mappings.
        _, jump_maps, jump_keys, jump_segments = run_trace(
            args, [TO_END, TO_TOP] * args.trips + [b'x'], 'big.txt', big_text(), quiet=0.5)
        _, jump_groups = keys_of(jump_segments, len(jump_keys))
        jump_groups = jump_groups[:-1]
        jump_base = jump_maps.base(binary)
        for name in first_touch_order([seg for g in jump_groups for seg in g], jump_base, symbols):
            if name not in placed:
                names.append(name)
                placed.add(name)
                jumps += 1
    names += [name for name in first_touch_order(startup, base, symbols) if name not in placed]
    with open(args.output, 'w') as f:
        f.write(''.join(name + '\n' for name in names))
    print(f'key_footprint: {len(placed) - jumps} symbols touched by typing, {jumps} more by the '
          f'jumps, {len(names) - len(placed)} more by start-up, written to {args.output}')


def main():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('mode', choices=('pages', 'trace', 'order'))
    p.add_argument('binary', nargs='?', default=os.path.join(ROOT, 'build-release', 'zarno'))
    p.add_argument('-n', '--keys', type=int, help='keys to type (pages 300, else 150)')
    p.add_argument('-q', '--quiet', type=float, default=0.03,
                   help='quiet time (s) that ends the answer to a key')
    p.add_argument('--top', type=int, default=25, help='trace: symbols to list')
    p.add_argument('--trips', type=int, default=2,
                   help='order: end-and-back trips on a big file (0: typing and start-up only)')
    p.add_argument('-o', '--output', default=os.path.join(ROOT, 'bench', 'symbol_order.txt'))
    args = p.parse_intermixed_args()
    if args.keys is None:
        args.keys = 300 if args.mode == 'pages' else 150
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    dict(pages=pages, trace=trace, order=order)[args.mode](args)


if __name__ == '__main__':
    main()
