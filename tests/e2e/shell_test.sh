# The shell escape, stored commands and the preference dialogs end to end: F7 shows the
# notice on the normal screen and runs the shell; a resize while the shell has the terminal
# reaches the desktop once exit returns; Alt+F1 runs a stored command with the file name
# put in; Ctrl+C in a stored command ends the command, not the editor with its changed text;
# F9 turns on the backup copy, the status line shows "Bak" and the options file keeps it.
# The binary runs from a copy beside its own options file.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
OPTIONS="$E2E_DIR/bin/zarno.OPT"
printf '* zarno options\r\nShowClock=0\r\nCommand1=echo &n >out.txt\r\nCommand2=sleep 5\r\n' \
  >"$OPTIONS"
printf 'text\n' >"$E2E_DIR/my notes.txt"

e2e_shell "export SHELL=/bin/sh PS1='inner> '"
e2e_start
e2e_wait_for "Alt+X=Exit"

# F7: the normal screen with the notice, then the shell's prompt.
e2e_keys F7
e2e_expect_format '#{alternate_on}' 0
e2e_wait_for "Type EXIT om terug te keren..."
e2e_wait_for "inner>"
e2e_shell "echo in-the-shell"
e2e_wait_for "in-the-shell"

# The window grows while the shell has it; exit brings the editor back at the new size.
e2e_resize 100 30
e2e_shell "exit"
e2e_expect_format '#{alternate_on}' 1
e2e_wait_for "Alt+X=Exit"
last=$(e2e_screen | sed -n 30p)
[[ $last == *"Alt+X=Exit"* ]] || e2e_fail "status line not on row 30: '$last'"
first=$(e2e_screen | sed -n 1p)
[[ $first =~ ZARNO\ 4\.1$ ]] || e2e_fail "menu bar title not at the new right edge: '$first'"
desk=$(e2e_screen | sed -n 2p)
[[ $desk == "$(printf '▒%.0s' {1..100})" ]] || e2e_fail "desktop row is not 100 wide: '$desk'"

e2e_resize 80 25
e2e_keys M-x
e2e_wait_exit 0

# Alt+F1 runs "echo &n >out.txt" at once: the name without its extension, quoted whole.
e2e_start "my notes.txt"
e2e_wait_for "my notes.txt"
e2e_keys M-F1
start=$SECONDS
until [[ -f $E2E_DIR/out.txt ]]; do
  ((SECONDS - start < 5)) || e2e_fail "the stored command wrote nothing"
  sleep 0.05
done
e2e_expect_format '#{alternate_on}' 1
[[ $(cat "$E2E_DIR/out.txt") == "my notes" ]] || e2e_fail "out.txt holds '$(cat "$E2E_DIR/out.txt")'"

# A change, then Alt+F2 ("sleep 5") and Ctrl+C: the command ends, the editor and its
# unsaved text are still there.
e2e_literal "changed "
e2e_wait_for "changed text"
e2e_keys M-F2
e2e_expect_format '#{alternate_on}' 0
# Ctrl+C once sleep runs (earlier it would reach no one and sleep would take its 5 s).
zarno_pid=$(e2e_program_pid)
start=$SECONDS
sleeping() {  # sleep runs as the shell's child, or in its place
  local child
  for child in $(ps -o pid= --ppid "$zarno_pid"); do
    ps -o comm= -p "$child"
    ps -o comm= --ppid "$child"
  done | grep -qx sleep
}
until sleeping; do
  ((SECONDS - start < 5)) || e2e_fail "the stored command did not start"
  sleep 0.05
done
e2e_keys C-c
e2e_expect_format '#{alternate_on}' 1
e2e_wait_for "changed text"
[[ $(cat "$E2E_DIR/my notes.txt") == "text" ]] || e2e_fail "the file changed on disk"

# F9, Alt+R, Enter: "Maak Reservekopie" on, and the status line says so.
e2e_keys F9
e2e_wait_for "Algemene voorkeuren"
e2e_keys M-r
e2e_keys Enter
e2e_wait_gone "Algemene voorkeuren"
e2e_wait_for "Bak"
e2e_keys M-x
e2e_wait_for "gewijzigd. Opslaan?"
e2e_keys n
e2e_wait_exit 0
grep -q $'^Backup=1\r$' "$OPTIONS" || e2e_fail "Backup=1 not written"

e2e_shell 'unset HISTFILE; exit'
sleep 0.2

echo "shell e2e: ok"
