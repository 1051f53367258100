# The application end to end: the menu bar and status line come up, F10 and the arrows
# walk through the menus, Alt+X ends the program with exit code 0, and the options file
# beside the program is written at every exit. The binary runs from a copy in the scratch
# directory, so the options file it writes there touches no other test.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
OPTIONS="$E2E_DIR/bin/zarno.OPT"

# --version and --help print to standard output and end at once.
e2e_shell "$(printf '%q' "$E2E_BIN") --version; echo E2E-EXIT=\$?"
e2e_wait_for "ZARNO 4.1"
e2e_wait_exit 0
e2e_shell clear
e2e_shell "$(printf '%q' "$E2E_BIN") --help; echo E2E-EXIT=\$?"
e2e_wait_for "--version"
e2e_wait_exit 0
e2e_shell clear
[[ ! -e $OPTIONS ]] || e2e_fail "--version or --help wrote the options file"

# First run without an options file: the clock is on by default.
e2e_start
e2e_wait_for "Bestand"
e2e_wait_for "Alt+X=Exit"
e2e_wait_for "F8=Commando"
e2e_wait_match '(0[0-9]|1[0-2]):[0-5][0-9](vm|nm)$'
e2e_wait_match 'Edit$'

# F10 opens the bar; Down opens the File menu; Right walks on to the next menus.
e2e_keys F10
e2e_keys Down
e2e_wait_for "Open..."
e2e_wait_for "Shift+F3"
e2e_keys Right
e2e_wait_for "Kopiëren"
e2e_wait_for "Ctrl+Ins"
e2e_keys Right
e2e_wait_for "Zoek haakje"
e2e_keys Right
e2e_wait_for "Alles alleen lezen"
e2e_keys Right
e2e_wait_for "Stapel vertikaal"
e2e_wait_for "Ctrl+F5"
e2e_keys Right
e2e_wait_for "Over dit programma"
e2e_keys Right
e2e_wait_for "Nieuw"
e2e_keys Escape Escape
e2e_wait_gone "Nieuw"

# Alt+X ends the program; the options file holds the comment line and 43 settings.
e2e_keys M-x
e2e_wait_exit 0
[[ -f $OPTIONS ]] || e2e_fail "no options file beside the program"
first=$(head -n 1 "$OPTIONS")
[[ $first == $'* zarno options\r' ]] || e2e_fail "first line is '$first'"
lines=$(wc -l <"$OPTIONS")
((lines == 44)) || e2e_fail "options file has $lines lines"
settings=$(grep -c $'^[A-Za-z][A-Za-z0-9]*=.*\r$' "$OPTIONS")
((settings == 43)) || e2e_fail "options file has $settings setting lines"
grep -q $'^ShowClock=1\r$' "$OPTIONS" || e2e_fail "ShowClock not written"
e2e_shell clear

# Second run: the file is read (no clock), -R shows "Lees" and marks the menu item.
sed -i 's/^ShowClock=1/ShowClock=0/' "$OPTIONS"
e2e_start -R
e2e_wait_match 'ZARNO 4\.1$'
e2e_wait_match 'Lees$'
e2e_keys M-o
e2e_wait_for "│•Alles alleen lezen"
e2e_keys Escape
e2e_wait_gone "Alles alleen lezen"
e2e_keys M-x
e2e_wait_exit 0
grep -q $'^ShowClock=0\r$' "$OPTIONS" || e2e_fail "the loaded setting was not written back"
e2e_shell clear

# An options file that cannot be written: a warning with the file name, then exit code 0.
rm -f "$OPTIONS"
mkdir "$OPTIONS"
e2e_start
e2e_wait_for "Bestand"
e2e_keys M-x
e2e_wait_for "Unable to save options to"
e2e_wait_for "zarno.OPT"
e2e_keys Enter
e2e_wait_exit 0

# The pane's shell leaves without writing a history file into the scratch directory
# while it is being removed.
e2e_shell 'unset HISTFILE; exit'
sleep 0.2

echo "app e2e: ok"
