# The information and utility dialogs end to end: the text size of a known file, F4 past
# the last line, and the keys and menus that reach them as a terminal sends them.
# The binary runs from a copy in the scratch directory, beside its own options file.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin" "$E2E_DIR/docs"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
# Twenty lines of two words each, without a final line break: 20 * 8 + 19 * 2 bytes.
for i in $(seq -w 1 20); do
  printf 'regel %s' "$i"
  [[ $i == 20 ]] || printf '\r\n'
done >"$E2E_DIR/docs/twenty.txt"

e2e_start docs/twenty.txt
e2e_wait_for "regel 01"

# Help, Tekstgrootte: 198 characters, 40 words, 20 lines.
e2e_keys M-h
e2e_wait_for "Over dit programma"
e2e_literal "t"
e2e_wait_for "      198 karakters"
e2e_wait_for "       40 woorden"
e2e_wait_for "       20 regels"
e2e_keys Enter
e2e_wait_gone "karakters"

# F4 with 25 goes to the start of the last line, line 20.
e2e_keys F4
e2e_wait_for "Ga naar regel"
e2e_wait_for "Aantal regels    20"
e2e_literal "25"
e2e_keys Enter
e2e_wait_gone "Ga naar regel"
e2e_wait_match '20:1 '

e2e_keys M-x
e2e_wait_exit 0

# The pane's shell leaves without writing a history file into the scratch directory
# while it is being removed.
e2e_shell 'unset HISTFILE; exit'
sleep 0.2

echo "dialogs e2e: ok"
