# A terminal that erases in the background colour (bce) lets the writer erase runs of
# blanks instead of writing them. The same session in two panes, one whose TERM has no bce
# (tmux-256color) and one whose TERM has it (xterm-256color), must show the same picture
# after every step: glyphs, colours, attributes and the visible cursor. Only the foreground
# of a plain blank may differ, since erasing gives it whatever the terminal chooses, but not
# under the cursor.
source "$(dirname "$0")/lib.sh"

help_file="$(dirname "$E2E_BIN")/ZARNONL.HLP"
# Each copy keeps its own options file beside it; both work in one folder, so titles and
# file lists read the same.
mkdir -p "$E2E_DIR/a" "$E2E_DIR/b" "$E2E_DIR/docs"
for d in a b; do cp "$E2E_BIN" "$help_file" "$E2E_DIR/$d/"; done
for i in $(seq 1 300); do
  printf 'regel %d\t%s\r\n' "$i" "$(printf 'woord%.0s ' $(seq 1 $((i % 17))))"
done >"$E2E_DIR/docs/groot.txt"

panes=(plain bce)
terms=(tmux-256color xterm-256color)
bins=(a b)
for i in 0 1; do
  e2e_tmux new-session -d -s "${panes[i]}" -x 80 -y 25 -c "$E2E_DIR/docs" \
    "env HOME=$E2E_DIR LC_ALL=C.UTF-8 TERM=${terms[i]} $E2E_DIR/${bins[i]}/zarno groot.txt"
  e2e_tmux set-window-option -t "${panes[i]}" window-size manual >/dev/null 2>&1 || true
done

# The pane's cells with their style, and where the cursor is if it shows. The clock's digits
# are masked, as the two panes may read the clock a moment apart.
grab() {
  e2e_tmux capture-pane -p -e -N -t "$1" | sed -E 's/[0-9]{2}:[0-9]{2}(:[0-9]{2})?([vn]m)/##:##\2/'
  e2e_tmux display-message -p -t "$1" \
    '#{?cursor_flag,cursor #{cursor_x} #{cursor_y},hidden} #{pane_width}x#{pane_height}'
}

# Waits until a pane stops changing and leaves its picture in FILE.
settle() {
  local pane=$1 file=$2 start=$SECONDS
  grab "$pane" >"$file.new"
  while :; do
    sleep 0.05
    mv "$file.new" "$file"
    grab "$pane" >"$file.new"
    cmp -s "$file" "$file.new" && break
    ((SECONDS - start < e2e_wait_limit)) || e2e_fail "$pane keeps changing"
  done
}

steps=0
# Compares the two panes, cell by cell; a step that differs fails after a grace time.
same() {
  local label=$1 start=$SECONDS
  steps=$((steps + 1))
  while :; do
    settle plain "$E2E_DIR/plain.cap"
    settle bce "$E2E_DIR/bce.cap"
    python3 - "$E2E_DIR/plain.cap" "$E2E_DIR/bce.cap" <<'EOF' && return 0
import re, sys

SGR = re.compile(r"\x1b\[([0-9;:]*)m")

def cells(text):
    fg, bg, attrs, rows = None, None, frozenset(), []
    for line in text.split("\n"):
        row, pos = [], 0
        for m in list(SGR.finditer(line)) + [None]:
            end = m.start() if m else len(line)
            row += [(ch, fg, bg, attrs) for ch in line[pos:end]]
            if not m:
                break
            pos = m.end()
            p = [int(x or 0) for x in m.group(1).replace(":", ";").split(";")]
            i = 0
            while i < len(p):
                c = p[i]
                if c == 0:
                    fg, bg, attrs = None, None, frozenset()
                elif c in (38, 48):
                    n = 3 if i + 1 < len(p) and p[i + 1] == 5 else 5
                    if c == 38:
                        fg = tuple(p[i:i + n])
                    else:
                        bg = tuple(p[i:i + n])
                    i += n - 1
                elif 30 <= c <= 37 or 90 <= c <= 97:
                    fg = c
                elif c == 39:
                    fg = None
                elif 40 <= c <= 47 or 100 <= c <= 107:
                    bg = c
                elif c == 49:
                    bg = None
                elif 1 <= c <= 9:
                    attrs = attrs | {c}
                elif c == 22:
                    attrs = attrs - {1, 2}
                elif 23 <= c <= 29:
                    attrs = attrs - {c - 20}
                i += 1
        rows.append(row)
    return rows

def plain_blank(cell):
    # What a blank shows: its background, and underline or reverse if it has them.
    ch, fg, bg, attrs = cell
    if ch == " " and not attrs & {4, 7}:
        return (ch, bg)
    return cell

a, b = (open(f).read().split("\n") for f in sys.argv[1:3])
bad = [f"cursor: {a[-2]} / {b[-2]}"] if a[-2] != b[-2] else []
# The cell under a visible cursor must match whole: many terminals draw the cursor in its
# foreground colour.
cursor = tuple(map(int, a[-2].split()[1:3])) if a[-2].startswith("cursor") else None
for y, (ra, rb) in enumerate(zip(cells("\n".join(a[:-2])), cells("\n".join(b[:-2])))):
    na = [c if (x, y) == cursor else plain_blank(c) for x, c in enumerate(ra)]
    nb = [c if (x, y) == cursor else plain_blank(c) for x, c in enumerate(rb)]
    if na != nb:
        bad.append(f"row {y}:\n  without bce {a[y]!r}\n  with bce    {b[y]!r}")
if bad:
    sys.exit("\n".join(bad))
EOF
    ((SECONDS - start < 3)) || e2e_fail "the panes differ after step $steps ($label)"
    sleep 0.2
  done
}

keys() {
  local p
  for p in "${panes[@]}"; do e2e_tmux send-keys -t "$p" "$@"; done
  same "$*"
}

# Types TEXT a key at a time, comparing after every fourth.
typed() {
  local text=$1 i p
  for ((i = 0; i < ${#text}; i++)); do
    for p in "${panes[@]}"; do e2e_tmux send-keys -t "$p" -l -- "${text:i:1}"; done
    ((i % 4 == 3 || i == ${#text} - 1)) && same "typing ${text:0:i+1}"
  done
  return 0
}

resize() {
  local p
  for p in "${panes[@]}"; do e2e_tmux resize-window -t "$p" -x "$1" -y "$2"; done
  same "resize $1x$2"
}

for p in "${panes[@]}"; do
  until grep -qF "groot.txt" <<<"$(e2e_tmux capture-pane -p -t "$p")"; do sleep 0.05; done
done
same start

# Typing at the end of the text, new lines scrolling the window, and back up.
keys C-PageDown
typed "Een nieuwe regel die verder loopt dan de rand van het venster lang genoeg"
for i in 1 2 3; do
  keys Enter
  typed "r$i x"
done
keys C-PageUp
# Inserting into the middle of a line and deleting there.
keys Down Down End Left Left Left
typed "ab c"
keys BSpace BSpace Delete Delete C-y C-t
keys PageDown PageDown PageUp
keys C-PageDown C-PageUp

# A menu with a check mark, a dialog, and the help window.
keys C-q i
keys M-o
keys Down Down Right
keys Escape Escape
keys C-q g
typed "150"
keys Enter
keys F1
keys Tab Enter
keys Escape

# The grey and the monochrome display modes, and back to colour.
for mode in 1 2 0; do
  keys M-o End Enter Down Down Down Enter
  keys Home
  for ((i = 0; i < mode; i++)); do keys Down; done
  keys Enter
  keys M-b
  keys Escape
  keys F9
  keys Escape
  typed "m$mode"
  keys C-PageDown C-PageUp
done

# A smaller and a larger screen.
resize 60 20
resize 100 30
keys C-PageDown
typed "breed"
resize 80 25

# Both end without saving, so nothing writes into the folder as it is removed.
for p in "${panes[@]}"; do e2e_tmux send-keys -t "$p" M-x; done
same "exit question"
for p in "${panes[@]}"; do
  e2e_tmux send-keys -t "$p" Tab Enter
  start=$SECONDS
  while e2e_tmux has-session -t "$p" 2>/dev/null; do
    ((SECONDS - start < e2e_wait_limit)) || e2e_fail "$p did not end"
    sleep 0.05
  done
done
echo "$steps steps alike"
