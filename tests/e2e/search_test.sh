# Find, search again, replace all and bracket matching end to end: the keys of the editor
# and of the Zoeken menu as a terminal sends them, the dialogs and the not-found message on
# the screen, and the bytes on disk after saving.
# The binary runs from a copy in the scratch directory, beside its own options file.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin" "$E2E_DIR/docs"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
DOC="$E2E_DIR/docs/pets.txt"
printf 'cat (dog) cat\r\nconcatenate cat\r\n' >"$DOC"

e2e_start docs/pets.txt
e2e_wait_for "concatenate cat"

# Ctrl+] on the opening parenthesis goes to its partner; the X typed there lands before it.
e2e_keys Right Right Right Right
e2e_wait_match '1:5 '
e2e_keys C-]
e2e_wait_match '1:9 '
e2e_literal "X"
e2e_wait_for "cat (dogX) cat"

# Ctrl+Q,F with whole words finds the cat after the cursor, Ctrl+L the lone one of the
# second line (not the one inside concatenate), then nothing more, and says so.
e2e_keys C-q f
e2e_wait_for "Zoek tekst"
e2e_literal "cat"
e2e_keys M-w Enter
e2e_wait_gone "Hoofdlettergevoelig"
e2e_wait_match '1:15 '
e2e_keys C-l
e2e_wait_match '2:16 '
e2e_keys C-l
e2e_wait_for "Zoektekst niet gevonden:"
e2e_wait_for '"cat"'
e2e_keys Enter
e2e_wait_gone "Zoektekst niet gevonden:"

# Zoeken, Vervang: every cat of the entire text becomes cow, words or not; F2 saves.
e2e_keys M-z
e2e_wait_for "Zoek haakje"
e2e_literal "v"
e2e_wait_for "Vervang door"
e2e_keys Tab
e2e_literal "cow"
e2e_keys M-w M-g M-v Enter
e2e_wait_for "concowenate cow"
e2e_keys F2
expect_bytes "$DOC" 'cow (dogX) cow\r\nconcowenate cow\r\n'
e2e_keys M-x
e2e_wait_exit 0

# The pane's shell leaves without writing a history file into the scratch directory
# while it is being removed.
e2e_shell 'unset HISTFILE; exit'
sleep 0.2

echo "search e2e: ok"
