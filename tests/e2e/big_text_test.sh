# A log of 5 MB end to end: without --big-texts it is refused with the memory message that
# names the option; with it, it opens, Ctrl+Q,C goes to its end, the text typed there is
# saved with F2, and the file on disk is the old one with that text added.
# The binary runs from a copy in the scratch directory, beside its own options file.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin" "$E2E_DIR/docs"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
# Backups on, so that the save leaves big.BAK.
printf 'Backup=1\r\n' >"$E2E_DIR/bin/zarno.OPT"
LOG="$E2E_DIR/docs/big.log"
awk 'BEGIN { for (i = 1; i <= 400000; i++) printf "%06d regel van het logboek\n", i }' >"$LOG"
cp "$LOG" "$E2E_DIR/original.log"
lines=$(wc -l <"$LOG")
(($(stat -c %s "$LOG") > 5000000)) || e2e_fail "the log is too small"

e2e_start docs/big.log
e2e_wait_for "Onvoldoende geheugen voor deze actie"
e2e_wait_for "BigTexts=1"
e2e_keys Enter
e2e_wait_gone "Onvoldoende geheugen"
e2e_keys M-x
e2e_wait_exit 0
grep -q BigTexts "$E2E_DIR/bin/zarno.OPT" && e2e_fail "the options file names BigTexts"

e2e_start --big-texts docs/big.log
e2e_wait_for "000001 regel van het logboek" 30
e2e_keys C-q c
e2e_wait_match " $((lines + 1)):1 "
e2e_literal "EINDE"
e2e_wait_match " $((lines + 1)):6 "
e2e_keys F2
expected="$E2E_DIR/expected.log"
{
  cat "$E2E_DIR/original.log"
  printf 'EINDE'
} >"$expected"
start=$SECONDS
until cmp -s "$LOG" "$expected"; do
  ((SECONDS - start < 15)) || e2e_fail "big.log is not the old log with EINDE added"
  sleep 0.1
done
cmp -s "$E2E_DIR/docs/big.BAK" "$E2E_DIR/original.log" || e2e_fail "big.BAK is not the old log"
e2e_keys M-x
e2e_wait_exit 0
# --big-texts holds for the run only: the options file does not record it.
grep -q BigTexts "$E2E_DIR/bin/zarno.OPT" && e2e_fail "the options file names BigTexts"

e2e_shell 'unset HISTFILE; exit'
sleep 0.2

echo "big text e2e: ok"
