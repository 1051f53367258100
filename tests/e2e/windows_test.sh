# Editing windows end to end: two files from the command line, one edited and saved with
# F2, the other edited and saved through the question Alt+X asks; after a restart the
# File menu's history opens a file again; a wild card with -R opens the open dialog and a
# read window. The bytes on disk are checked after each step.
# The binary runs from a copy in the scratch directory, beside its own options file.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin" "$E2E_DIR/docs"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
ONE="$E2E_DIR/docs/one.txt"
TWO="$E2E_DIR/docs/two.txt"
printf 'first\r\nline\r\n' >"$ONE"
printf 'second\n' >"$TWO"

e2e_start docs/one.txt docs/two.txt
e2e_wait_for "second"
e2e_wait_for "two.txt"
e2e_wait_for "one.txt"

# The front window is the last one named. F2 writes it back with its own LF line ends.
e2e_literal "Hi "
e2e_wait_for "Hi second"
e2e_keys F2
expect_bytes "$TWO" 'Hi second\n'

# F6 brings the other window to the front; the edit stays unsaved until Alt+X asks.
e2e_keys F6
e2e_wait_for "first"
e2e_literal "X"
e2e_wait_for "Xfirst"
e2e_keys M-x
e2e_wait_for "Opslaan?"
expect_bytes "$ONE" 'first\r\nline\r\n'
e2e_keys Enter
e2e_wait_exit 0
expect_bytes "$ONE" 'Xfirst\r\nline\r\n'
expect_bytes "$TWO" 'Hi second\n'
grep -q "^ExtMnuFile1=$TWO"$'\r$' "$E2E_DIR/bin/zarno.OPT" ||
  e2e_fail "history not saved: $(grep ExtMnuFile "$E2E_DIR/bin/zarno.OPT" | tr -d '\r')"
e2e_shell clear
e2e_wait_gone "E2E-EXIT"

# A restart shows the history below Exit; the last item (the older name) opens it again.
e2e_start
e2e_wait_for "Bestand"
e2e_keys M-b
e2e_wait_for "Exit"
e2e_wait_for "docs/two.txt"
e2e_wait_for "docs/one.txt"
e2e_keys Up Enter
e2e_wait_for "Xfirst"
e2e_wait_gone "DOS prompt"
# Closing the unchanged window asks nothing; Alt+X ends at once.
e2e_keys M-x
e2e_wait_exit 0
expect_bytes "$ONE" 'Xfirst\r\nline\r\n'
e2e_shell clear
e2e_wait_gone "E2E-EXIT"

# A wild card opens the open dialog on it; under -R the chosen file opens read-only.
e2e_start -R 'docs/*.txt'
e2e_wait_for "Open bestand"
e2e_wait_for "one.txt"
e2e_literal "two.txt"
e2e_keys Enter
e2e_wait_for "Hi second"
e2e_wait_match 'Lees$'
e2e_literal "Z"
sleep 0.2
e2e_keys M-x
e2e_wait_exit 0
expect_bytes "$TWO" 'Hi second\n'

# After a drop-down menu was opened and closed, a click still places the cursor: the
# letter typed next lands where the mouse pointed, and Ctrl+Ins/Shift+Ins without a
# selection leave the text alone.
e2e_start docs/one.txt
e2e_wait_for "Xfirst"
e2e_keys M-b
e2e_wait_for "Exit"
e2e_keys Escape Escape
e2e_wait_gone "DOS prompt"
e2e_click 3 2
e2e_literal "Q"
e2e_wait_for "XfQirst"
e2e_keys C-PPage S-Right C-Insert
e2e_keys End C-Insert S-Insert
e2e_wait_for "XfQirstX"
e2e_keys F2
expect_bytes "$ONE" 'XfQirstX\r\nline\r\n'
e2e_keys M-x
e2e_wait_exit 0
e2e_shell clear
e2e_wait_gone "E2E-EXIT"

# The pane's shell leaves without writing a history file into the scratch directory
# while it is being removed.
e2e_shell 'unset HISTFILE; exit'
sleep 0.2

echo "windows e2e: ok"
