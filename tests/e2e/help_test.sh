# The help window end to end: F1 on the desktop, following and going back along
# references, closing, a dialog's own topic, and a binary without its help file.
source "$(dirname "$0")/lib.sh"

help_file="$(dirname "$E2E_BIN")/ZARNONL.HLP"
[[ -f $help_file ]] || e2e_fail "no help file beside $E2E_BIN"
mkdir -p "$E2E_DIR/bin" "$E2E_DIR/alone"
cp "$E2E_BIN" "$help_file" "$E2E_DIR/bin/"
cp "$E2E_BIN" "$E2E_DIR/alone/"
printf 'hallo\r\n' >"$E2E_DIR/t.txt"

wait_gone_match() {  # regex: waits until no row matches
  local start=$SECONDS
  while grep -qE -- "$1" <<<"$(e2e_screen)"; do
    ((SECONDS - start < 5)) || e2e_fail "still showing /$1/"
    sleep 0.05
  done
}

e2e_start_copy() {  # dir, args: runs the copy of the binary in dir
  local dir=$1
  shift
  E2E_BIN="$E2E_DIR/$dir/zarno" e2e_start "$@"
}

# The row of the pane that matches REGEX (0-based), or nothing.
row_of() { e2e_screen | grep -nE -- "$1" | head -n 1 | cut -d: -f1 | awk '{print $1 - 1}'; }

e2e_start_copy bin t.txt
e2e_wait_for "hallo"

# F1 on the desktop: the index, and the help window's status line.
e2e_keys F1
e2e_wait_for "═ Index ═"
e2e_wait_for "F1=Help over Help"
e2e_wait_for "Ctrl+PgUp=Terug"
e2e_wait_for "Esc=Sluiten"

# Tab selects the next reference, Enter follows it; Ctrl+PgUp comes back.
e2e_keys Tab Enter
e2e_wait_gone "═ Index ═"
e2e_keys C-PageUp
e2e_wait_for "═ Index ═"

# A click on a reference follows it at once.
# (The blanks of a reference are non-breaking ones.)
row=$(row_of '^║Help.over.Help\.')
[[ -n $row ]] || e2e_fail "the index names help on help at the start of a line"
e2e_click 3 "$row"
e2e_wait_for "═ Help over Help ═"
e2e_keys M-F1
e2e_wait_for "═ Index ═"

# Esc closes the window.
e2e_keys Escape
e2e_wait_gone "═ Index ═"
e2e_wait_for "F1=Help"

# F1 in the find dialog shows its own topic; Esc returns to the dialog.
e2e_keys C-q f
e2e_wait_for "Hoofdlettergevoelig"
# The help window spans the whole width, unlike the dialog.
e2e_keys F1
e2e_wait_match '^╔═\[■\]═+ Zoek tekst ═+╗$'
e2e_keys Escape
wait_gone_match '^╔═\[■\]═+ Zoek tekst ═+╗$'

e2e_wait_for "Hoofdlettergevoelig"
e2e_keys Escape
e2e_wait_gone "Hoofdlettergevoelig"
e2e_keys M-x
e2e_wait_exit

# A binary copied alone: "Uitleg" is disabled (drawn grey), F1 on the desktop does nothing,
# and a dialog's Help reports the missing file with its path.
e2e_start_copy alone t.txt
e2e_wait_for "hallo"
e2e_keys M-h
e2e_wait_for "Over dit programma"
# With the highlight moved off it, an enabled item starts in the border's colour (no
# colour change between "│" and the blank before its text); the disabled one does not.
e2e_keys Down
sleep 0.2
coloured=$(e2e_tmux capture-pane -p -e -t e2e)
grep -qE $'│ (\e\\[[0-9;]*m)*T(\e\\[[0-9;]*m)*ekstgrootte' <<<"$coloured" ||
  e2e_fail "Tekstgrootte is not drawn plain"
grep -qE $'│(\e\\[[0-9;]*m)+ Uitleg' <<<"$coloured" || e2e_fail "Uitleg is not drawn disabled"
e2e_keys Up
# Enter on a disabled item leaves the menu open.
e2e_keys Enter
sleep 0.3
e2e_wait_for "Over dit programma"
# Esc closes the box, a second one leaves the menu bar. (A key sent right after Esc would
# arrive as Alt with that key.)
e2e_keys Escape
e2e_wait_gone "Over dit programma"
sleep 0.2
e2e_keys Escape
sleep 0.3
e2e_keys F1
sleep 0.3
e2e_screen | grep -qF "Kan helpbestand" && e2e_fail "F1 on the desktop reacted without a help file"
e2e_keys C-q f
e2e_wait_for "Hoofdlettergevoelig"
e2e_keys F1
e2e_wait_for "Kan helpbestand niet openen"
e2e_wait_for "$E2E_DIR/alone/ZARNONL.HLP"
e2e_keys Enter
e2e_wait_gone "Kan helpbestand niet openen"
e2e_wait_for "Hoofdlettergevoelig"
e2e_keys Escape
e2e_wait_gone "Hoofdlettergevoelig"
e2e_keys M-x
e2e_wait_exit
