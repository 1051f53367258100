# UTF-8 texts: a UTF-8 file shows its characters, is marked "Utf8" in the status line, and a
# typed é is saved as C3 A9 next to the é the file had.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
printf 'caf\xc3\xa9\n' >"$E2E_DIR/u.txt"

e2e_start u.txt
e2e_wait_for "café"
e2e_wait_for "Utf8"
e2e_literal "é"
e2e_wait_for "écafé"
e2e_keys F2
expect_bytes "$E2E_DIR/u.txt" '\303\251caf\303\251\n'
e2e_keys M-x
e2e_wait_exit 0
