# Installation: `cmake --install` into a temporary prefix. The installed program finds its
# help file in share/zarno/, writes its options to ~/.config/zarno/zarno.OPT (never into
# its own directory, even where it could write there), and reads them there at the next
# start; `man -l` renders the page.
source "$(dirname "$0")/lib.sh"

build_dir=$(dirname "$E2E_BIN")
prefix="$E2E_DIR/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install failed"
for f in bin/zarno share/zarno/ZARNONL.HLP share/man/man1/zarno.1 share/doc/zarno/copyright; do
  [[ -f $prefix/$f ]] || e2e_fail "not installed: $f"
done
# The package's copyright file names the licence the README declares, and every licence it
# names comes with its text.
readme="$(dirname "$0")/../../README.md"
copyright="$prefix/share/doc/zarno/copyright"
licences=$(sed -n 's/^License: *//p' "$copyright")
[[ -n $licences ]] || e2e_fail "the copyright file names no licence"
for licence in $licences; do
  grep -q -F "License: $licence\`" "$readme" || e2e_fail "licence $licence is not the README's"
  awk -v l="License: $licence" '$0 == l { getline; found = /^ [^ ]/ } END { exit !found }' \
    "$copyright" || e2e_fail "licence $licence has no text"
done
E2E_BIN="$prefix/bin/zarno"

e2e_start
e2e_wait_for "Bestand"
e2e_keys F1
e2e_wait_for "De menu's:"
e2e_wait_for "Help over Help"
e2e_keys Escape
e2e_wait_gone "Help over Help"
e2e_keys M-x
e2e_wait_exit 0
options="$E2E_DIR/.config/zarno/zarno.OPT"
[[ -f $options ]] || e2e_fail "no $options: $(find "$E2E_DIR" -name '*.OPT')"
[[ ! -e $prefix/bin/zarno.OPT ]] || e2e_fail "options written beside the program"
head -n 1 "$options" | grep -q "^\* zarno options" || e2e_fail "options file: $(head -n 1 "$options")"
e2e_shell clear
e2e_wait_gone "E2E-EXIT"

# The next start reads it: without the clock the menu bar shows the program's title.
sed -i 's/^ShowClock=1/ShowClock=0/' "$options"
e2e_start
e2e_wait_for "ZARNO 4.1"
e2e_keys M-x
e2e_wait_exit 0
grep -q "^ShowClock=0" "$options" || e2e_fail "the setting was not kept"

man -l "$prefix/share/man/man1/zarno.1" 2>/dev/null | grep -q "multi-window text editor" ||
  e2e_fail "man -l does not render the page"
