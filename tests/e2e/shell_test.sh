# The shell escape and the preference dialogs end to end: F7 shows the notice on the normal
# screen and runs the shell; a resize while the shell has the terminal reaches the desktop
# once exit returns; F9 turns on the backup copy, the status line shows "Bak" and the
# options file keeps it. The binary runs from a copy beside its own options file.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
OPTIONS="$E2E_DIR/bin/zarno.OPT"
printf '* zarno options\r\nShowClock=0\r\n' >"$OPTIONS"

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

# F9, Alt+R, Enter: "Maak Reservekopie" on, and the status line says so.
e2e_keys F9
e2e_wait_for "Algemene voorkeuren"
e2e_keys M-r
e2e_keys Enter
e2e_wait_gone "Algemene voorkeuren"
e2e_wait_for "Bak"
e2e_keys M-x
e2e_wait_exit 0
grep -q $'^Backup=1\r$' "$OPTIONS" || e2e_fail "Backup=1 not written"

e2e_shell 'unset HISTFILE; exit'
sleep 0.2

echo "shell e2e: ok"
