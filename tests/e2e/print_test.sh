# Printing end to end: Ctrl+K,P to a print file gives the exact bytes; "Printer" with LPT1
# and no printer device pipes the same bytes into a fake `lpr` found first on PATH, and
# "Afdrukken..." stays in the status line while a slow spooler still runs; the page layout
# survives a restart except for the line numbers, which every run starts without.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin" "$E2E_DIR/fakebin"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
printf 'a\r\nb\r\nc\r\n' >"$E2E_DIR/doc.txt"

fake_lpr() {  # the body of the fake spooler
  printf '#!/bin/sh\n%s\n' "$1" >"$E2E_DIR/fakebin/lpr"
  chmod 755 "$E2E_DIR/fakebin/lpr"
}
open_print_dialog() {
  e2e_keys C-k p
  e2e_wait_for "Aantal afdrukken"
}

# No history file: the shell would write it into the scratch directory as it is removed.
e2e_shell "unset HISTFILE; export PATH=$(printf '%q' "$E2E_DIR/fakebin"):\$PATH"
e2e_start doc.txt
e2e_wait_for "doc.txt"

# To a file: "Bestand" under Bestemming, three Tabs to the file name, Enter prints.
open_print_dialog
e2e_keys M-b Down Tab Tab Tab
e2e_literal "out.prn"
e2e_keys Enter
e2e_wait_gone "Aantal afdrukken"
expect_bytes "$E2E_DIR/out.prn" '\r\n\r\n  a\r\n  b\r\n  c\r\n\f'

# LPT1 without /dev/lp0: the spooler gets the bytes, and the job waits for it.
fake_lpr "cat > $(printf '%q' "$E2E_DIR/spooled")"
open_print_dialog
e2e_keys M-b Up Enter
e2e_wait_gone "Aantal afdrukken"
expect_bytes "$E2E_DIR/spooled" '\r\n\r\n  a\r\n  b\r\n  c\r\n\f'

# A slow spooler: the message stays until it has ended.
fake_lpr "cat > $(printf '%q' "$E2E_DIR/slow"); sleep 2"
open_print_dialog
e2e_keys Enter
e2e_wait_for "Afdrukken..."
e2e_wait_gone "Afdrukken..." 20
expect_bytes "$E2E_DIR/slow" '\r\n\r\n  a\r\n  b\r\n  c\r\n\f'

# A spooler that fails: the message box names the device; the editor carries on.
fake_lpr "cat > /dev/null; exit 1"
open_print_dialog
e2e_keys Enter
e2e_wait_for "Fout bij schrijven naar afdrukbestemming"
e2e_wait_for "LPT1"
e2e_keys Enter
e2e_wait_gone "Fout bij schrijven naar afdrukbestemming"

# The page layout from the print dialog: left margin 5 and line numbers on.
open_print_dialog
e2e_keys M-i
e2e_wait_for "Pagina indeling"
e2e_literal "5"
e2e_keys M-o Space
e2e_wait_for "[X] Regelnummers"
e2e_keys Enter
e2e_wait_gone "Pagina indeling"
e2e_keys Escape
e2e_wait_gone "Aantal afdrukken"
e2e_keys M-x
e2e_wait_exit

e2e_start doc.txt
e2e_wait_for "doc.txt"
open_print_dialog
e2e_keys M-i
e2e_wait_for "Pagina indeling"
e2e_wait_for "Linkermarge    5"
e2e_wait_for "[ ] Regelnummers"
e2e_keys Escape Escape
e2e_wait_gone "Aantal afdrukken"
e2e_keys M-x
e2e_wait_exit
