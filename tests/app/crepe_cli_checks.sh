#!/bin/sh
# Checks of the crepe executable's command line that need a whole run: the scripted player's report
# on stdout, and the refusal of an unknown level. Usage: crepe_cli_checks.sh CREPE DATA_DIR
set -u
crepe="$1"
data="$2"
rm -rf "$data"

# One JSON line on stdout, perfect pouring and cooking, the steps not built yet skipped, exit code 0.
out=$("$crepe" --headless --level Crepe03 --autoplay 1 --data-dir "$data/play" 2>/dev/null)
status=$?
[ "$status" -eq 0 ] || { echo "autoplay exited with $status"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "expected one line on stdout, got:"; echo "$out"; exit 1; }
printf '%s\n' "$out" |
    grep -Eq '^\{"asset":"Crepe03",.*"ratings":\{"cooking":1\.0,"pouring":1\.0\},"double_flip":false,.*"skipped":\["FOLDING"\],"upgrades":\{"Enviro":0,"OfflineEarnings":0,"Tips":0\},"spent":0,"bonus":0,.*\}$' ||
    { echo "unexpected report: $out"; exit 1; }

# The same save 30 hours later: 12 hours of offline earnings (2 an hour) are claimed on the menu.
out=$("$crepe" --headless --level Crepe03 --autoplay 1 --data-dir "$data/play" --clock-offset 30 2>/dev/null)
printf '%s\n' "$out" | grep -q '"bonus":24,' || { echo "no offline earnings in: $out"; exit 1; }

# The level cooked by the double flip says so, with both tosses hit; its cream ring is piped whole.
out=$("$crepe" --headless --level Crepe04 --autoplay 1 --data-dir "$data/double" 2>/dev/null)
printf '%s\n' "$out" | grep -Eq '"ratings":\{"cooking":1\.0,"cream":1\.0,"pouring":1\.0\},"double_flip":true,' ||
    { echo "unexpected double flip report: $out"; exit 1; }

# An unknown level: exit code 2, naming it and listing the valid names.
message=$("$crepe" --headless --level NoSuchCrepe --data-dir "$data/unknown" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || { echo "unknown level exited with $status"; exit 1; }
printf '%s\n' "$message" | grep -q "unknown level 'NoSuchCrepe'.*Crepe03.*Tutorial/FirstCrepe" ||
    { echo "unexpected message: $message"; exit 1; }
echo "crepe command line: ok"
