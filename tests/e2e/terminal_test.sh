# The terminal layer end to end: the screen comes up, keys, mouse, paste and resizes reach
# the program, and every way out leaves the pane as it was.
source "$(dirname "$0")/lib.sh"
# The probe screen beside the program shows what the terminal layer decodes.
E2E_BIN=$(dirname "$E2E_BIN")/zarno_terminal_probe
[[ -x $E2E_BIN ]] || { echo "FAIL: no terminal probe at $E2E_BIN" >&2; exit 1; }

expect_restored() {
  e2e_expect_format '#{alternate_on}' 0
  e2e_expect_format '#{mouse_any_flag}' 0
  e2e_expect_format '#{mouse_sgr_flag}' 0
  e2e_expect_format '#{keypad_cursor_flag}' 0
  e2e_expect_format '#{keypad_flag}' 0
  e2e_expect_format '#{cursor_flag}' 1
  e2e_expect_format '#{wrap_flag}' 1
  e2e_wait_for "$E2E_PROMPT"
  # The shell echoes again: cooked mode is back.
  e2e_shell "echo back-\$((6 * 7))"
  e2e_wait_for "back-42"
  e2e_shell clear
  e2e_wait_gone "back-42"
}

# --version and --help print and end without touching the screen.
e2e_shell "$(printf '%q' "$E2E_BIN") --version; echo E2E-EXIT=\$?"
e2e_wait_for "ZARNO 4.1"
e2e_wait_exit 0
e2e_shell clear

# Start: the title and the size. What the shell showed before must come back after.
e2e_shell "echo marker-before-\$((2 + 3))"
e2e_wait_for "marker-before-5"
e2e_start
e2e_wait_for "ZARNO"
e2e_wait_for "Grootte 80x25"
e2e_expect_format '#{mouse_sgr_flag}' 1
e2e_expect_format '#{mouse_button_flag}' 1
e2e_expect_format '#{keypad_cursor_flag}' 1
e2e_expect_format '#{wrap_flag}' 0

# A key.
e2e_keys F3
e2e_wait_for "Toets 3D00"

# A lone Esc is told from a sequence by the timeout.
e2e_keys Escape
e2e_wait_for "Toets 011B"

# A click: press, then release.
e2e_literal $'\e[<0;11;6M'
e2e_wait_for "Muis neer 10,5 knoppen 1"
e2e_literal $'\e[<0;11;6m'
e2e_wait_for "Muis op 10,5"

# A bracketed paste through tmux's own buffer, as a user's paste would come.
e2e_tmux set-buffer -b e2e "hallo wereld"
e2e_tmux paste-buffer -p -b e2e -t e2e
e2e_wait_for "Plakken 12 tekens"

# A paste that arrives in pieces, slower than the Esc timeout, is still one paste.
e2e_literal $'\e[200~hal'
sleep 0.3
e2e_literal $'lo\e[201~'
e2e_wait_for "Plakken 5 tekens"

# Resizes reach the program and the whole screen follows.
e2e_resize 100 30
e2e_wait_for "Grootte 100x30"
e2e_resize 60 20
e2e_wait_for "Grootte 60x20"
e2e_resize 80 25
e2e_wait_for "Grootte 80x25"

# Alt+X ends the program with exit code 0 and the pane is as before.
e2e_keys M-x
e2e_wait_exit 0
e2e_wait_for "marker-before-5"
expect_restored

# Ending signals give the terminal back too. After a crash signal the action that was
# there before runs: the default one (death by the signal) or a sanitizer's report.
for signal in TERM HUP SEGV ABRT; do
  e2e_start
  e2e_wait_for "Grootte 80x25"
  pid=$(e2e_program_pid)
  [[ -n $pid ]] || e2e_fail "no program pid"
  kill -"$signal" "$pid"
  case $signal in
    TERM | HUP) e2e_wait_exit $((128 + $(kill -l "$signal"))) ;;
    *) e2e_wait_match "E2E-EXIT=($((128 + $(kill -l "$signal")))|1)$" ;;
  esac
  expect_restored
done

# A stop signal from outside: the shell gets a clean terminal, fg brings the screen back.
e2e_start
e2e_wait_for "Grootte 80x25"
kill -TSTP "$(e2e_program_pid)"
e2e_expect_format '#{alternate_on}' 0
e2e_expect_format '#{mouse_any_flag}' 0
e2e_wait_for "$E2E_PROMPT"
e2e_wait_exit 148
e2e_shell clear
e2e_wait_gone "E2E-EXIT"
e2e_shell fg
e2e_expect_format '#{alternate_on}' 1
e2e_wait_for "Grootte 80x25"
e2e_keys F3
e2e_wait_for "Toets 3D00"
e2e_keys M-x
# The list around the program went on when it stopped; fg reports how the program ended.
e2e_expect_format '#{alternate_on}' 0
e2e_shell 'echo E2E-FG=$?'
e2e_wait_for "E2E-FG=0"
expect_restored

echo "terminal e2e: ok"
