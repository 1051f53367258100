# Emergency save: a hang-up or termination writes every modified text beside its file as
# .SAV (an untitled one as ~/ZARNO-n.SAV), leaves the originals alone, ends with 128 + the
# signal, and the next start names the copies once. Nothing modified: no copy.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
printf 'one\n' >"$E2E_DIR/one.txt"

# Opens one.txt and an untitled window, types into both.
edit_two() {
  e2e_start one.txt
  e2e_wait_for "one"
  e2e_literal "A"
  e2e_wait_for "Aone"
  e2e_keys M-b
  e2e_wait_for "Nieuw"
  e2e_keys n
  e2e_wait_for "Naamloos"
  e2e_literal "untitled"
  e2e_wait_for "untitled"
}

for signal in HUP TERM; do
  rm -f "$E2E_DIR"/*.SAV*
  edit_two
  kill -"$signal" "$(e2e_program_pid)"
  code=$((128 + $(kill -l "$signal")))
  e2e_wait_for "E2E-EXIT=$code"
  expect_bytes "$E2E_DIR/one.txt.SAV" 'Aone\n'
  expect_bytes "$E2E_DIR/ZARNO-1.SAV" 'untitled'
  expect_bytes "$E2E_DIR/one.txt" 'one\n'
  grep -q "^Recover=$E2E_DIR/one.txt.SAV"$'\r$' "$E2E_DIR/bin/zarno.OPT" ||
    e2e_fail "no Recover line: $(tr -d '\r' <"$E2E_DIR/bin/zarno.OPT")"
  e2e_shell clear
  e2e_wait_gone "E2E-EXIT"

  # The restart names both copies once; the lines are dropped.
  e2e_start
  e2e_wait_for "Niet opgeslagen teksten bewaard als:"
  e2e_wait_for "one.txt.SAV"
  e2e_wait_for "ZARNO-1.SAV"
  e2e_keys Enter
  e2e_wait_gone "Niet opgeslagen"
  e2e_keys M-x
  e2e_wait_exit 0
  ! grep -q "^Recover" "$E2E_DIR/bin/zarno.OPT" || e2e_fail "Recover lines kept"
  e2e_shell clear
  e2e_wait_gone "E2E-EXIT"
done

# A second copy never writes over the first: .SAV2.
edit_two
kill -HUP "$(e2e_program_pid)"
e2e_wait_for "E2E-EXIT=129"
expect_bytes "$E2E_DIR/one.txt.SAV2" 'Aone\n'
expect_bytes "$E2E_DIR/one.txt.SAV" 'Aone\n'
expect_bytes "$E2E_DIR/ZARNO-2.SAV" 'untitled'
e2e_shell clear
e2e_wait_gone "E2E-EXIT"
e2e_start
e2e_wait_for "Niet opgeslagen"
e2e_keys Enter
e2e_keys M-x
e2e_wait_exit 0
e2e_shell clear
e2e_wait_gone "E2E-EXIT"

# Nothing modified: no copy, and the start after it shows nothing.
rm -f "$E2E_DIR"/*.SAV*
e2e_start one.txt
e2e_wait_for "one"
kill -TERM "$(e2e_program_pid)"
e2e_wait_for "E2E-EXIT=143"
[[ -z $(ls "$E2E_DIR" | grep SAV) ]] || e2e_fail "copies without a modified text: $(ls "$E2E_DIR")"
e2e_shell clear
e2e_wait_gone "E2E-EXIT"

# A hang-up while a DOS command runs saves at once, without waiting for the command.
e2e_start one.txt
e2e_wait_for "one"
e2e_literal "B"
e2e_wait_for "Bone"
e2e_keys F8
e2e_wait_for "Commando"
e2e_literal "sleep 30"
e2e_keys Enter
e2e_expect_format '#{alternate_on}' 0
zarno_pid=$(e2e_program_pid)
start=$SECONDS
until ps -o comm= --ppid "$zarno_pid" | grep -q .; do
  ((SECONDS - start < e2e_wait_limit)) || e2e_fail "the command did not start"
  sleep 0.05
done
command_pids=$(ps -o pid= --ppid "$zarno_pid")
kill -HUP "$zarno_pid"
expect_bytes "$E2E_DIR/one.txt.SAV" 'Bone\n'
e2e_wait_for "E2E-EXIT=129" 20  # well before the command's 30 s
# The command outlives the program; it is not part of what follows.
for p in $command_pids; do
  kill $(ps -o pid= --ppid "$p") "$p" 2>/dev/null || true
done
e2e_shell clear
e2e_wait_gone "E2E-EXIT"
rm -f "$E2E_DIR"/*.SAV*

# A hang-up while a dialog is open saves too (after the box naming the last copy).
e2e_start one.txt
e2e_wait_for "Niet opgeslagen"
e2e_keys Enter
e2e_wait_gone "Niet opgeslagen"
e2e_literal "C"
e2e_wait_for "Cone"
e2e_keys F3
e2e_wait_for "Open bestand"
kill -HUP "$(e2e_program_pid)"
e2e_wait_for "E2E-EXIT=129"
expect_bytes "$E2E_DIR/one.txt.SAV" 'Cone\n'

# A hang-up while a print job waits for its destination (a FIFO that is open but never
# read, as a printer that takes nothing) saves at once, without waiting for the job.
e2e_shell clear
e2e_wait_gone "E2E-EXIT"
rm -f "$E2E_DIR"/*.SAV*
mkfifo "$E2E_DIR/printer"
exec 7<>"$E2E_DIR/printer"  # held open, never read: the pipe fills and the job waits
# More than the pipe holds once printed.
for ((i = 0; i < 10000; i++)); do printf 'line\n'; done >"$E2E_DIR/long.txt"
e2e_start long.txt
e2e_wait_for "Niet opgeslagen"
e2e_keys Enter
e2e_wait_gone "Niet opgeslagen"
e2e_literal "P"
e2e_wait_for "Pline"
e2e_keys C-k p
e2e_wait_for "Aantal afdrukken"
e2e_keys M-b Down Tab Tab Tab
e2e_literal "printer"
e2e_keys Enter
e2e_wait_gone "Aantal afdrukken"
# Let the job fill the pipe first, so the signal meets a waiting write.
for ((tries = 0; tries < 100; tries++)); do
  grep -q pipe_write "/proc/$(e2e_program_pid)/wchan" 2>/dev/null && break
  sleep 0.05
done
kill -HUP "$(e2e_program_pid)"
e2e_wait_for "E2E-EXIT=129"
[[ $(head -c 5 "$E2E_DIR/long.txt.SAV") == Pline ]] || e2e_fail "no copy of the long text"
exec 7>&-
