# The information and utility dialogs end to end: the text size of a known file, F4 past
# the last line, Alt+I in a UTF-8 and in a code page file, and the keys and menus that reach
# them as a terminal sends them.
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

expect_tail() {  # file, its last nine bytes in hexadecimal; waits up to 3 s
  local start=$SECONDS
  until [[ $(tail -c 9 "$1" | od -An -tx1 | tr -s ' ') == " $2" ]]; do
    ((SECONDS - start < 3)) || e2e_fail "$1 ends in: $(tail -c 9 "$1" | od -An -tx1)"
    sleep 0.05
  done
}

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

# Alt+I, then the cell of code 130 (é): a column holds 16 codes, so eight columns to the
# right and two rows down. The pane's locale is UTF-8, so F2 saves it as C3 A9.
e2e_keys M-i
e2e_wait_for "Karakter invoegen"
e2e_keys Right Right Right Right Right Right Right Right Down Down
e2e_wait_for " 130 é"
e2e_keys Enter
e2e_wait_gone "Karakter invoegen"
e2e_wait_for "éregel 20"
e2e_keys F2
expect_tail "$E2E_DIR/docs/twenty.txt" "a9 72 65 67 65 6c 20 32 30"
[[ $(tail -c 10 "$E2E_DIR/docs/twenty.txt" | od -An -tx1 | tr -s ' ') == " c3 a9 72 65 67 65 6c 20 32 30" ]] ||
  e2e_fail "é is not saved as UTF-8"

e2e_keys M-x
e2e_wait_exit 0

# A file in code page 437 (its 0x81, ü, is no UTF-8) is kept byte for byte: code 130
# picked with Alt+I is saved as the single byte 0x82.
printf 'a\x81b' >"$E2E_DIR/docs/cp437.txt"
e2e_start docs/cp437.txt
e2e_wait_for "aüb"
e2e_keys M-i
e2e_wait_for "Karakter invoegen"
e2e_keys Right Right Right Right Right Right Right Right Down Down
e2e_wait_for " 130 é"
e2e_keys Enter
e2e_wait_for "éaüb"
e2e_keys F2
expect_bytes "$E2E_DIR/docs/cp437.txt" '\x82a\x81b'
e2e_keys M-x
e2e_wait_exit 0

# Opties, Voorkeuren, Kleuren: the edit window's passive frame gets the next foreground
# colour, and OK. The options file then keeps the colour palette in its "ColorAttr0" block,
# which a second run reads and writes back unchanged.
OPTIONS="$E2E_DIR/bin/zarno.OPT"
! grep -q '^ColorAttr0' "$OPTIONS" || e2e_fail "the default palette was written out"
e2e_start
e2e_keys M-o
e2e_wait_for "Voorkeuren"
e2e_literal "v"
e2e_wait_for "Kleurenweergave"
e2e_literal "k"
e2e_wait_for "Onderdeel"
e2e_keys M-v Right Enter
e2e_wait_gone "Onderdeel"
e2e_keys M-x
e2e_wait_exit 0
block=$(grep -A3 '^ColorAttr0' "$OPTIONS") || e2e_fail "no ColorAttr0 block after OK"
e2e_start
e2e_wait_for "Bestand"
e2e_keys M-x
e2e_wait_exit 0
[[ $(grep -A3 '^ColorAttr0' "$OPTIONS") == "$block" ]] || e2e_fail "the colours did not survive a restart"

# The pane's shell leaves without writing a history file into the scratch directory
# while it is being removed.
e2e_shell 'unset HISTFILE; exit'
sleep 0.2

echo "dialogs e2e: ok"
