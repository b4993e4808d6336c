#!/bin/sh
# Checks of the crepe executable's command line that need a whole run: the scripted player's report
# on stdout, levels following one another from a fresh save, and the refusal of an unknown level or a
# bad choice. Usage: crepe_cli_checks.sh CREPE DATA_DIR
set -u
crepe="$1"
data="$2"
rm -rf "$data"

# One JSON line on stdout, perfect pouring, cooking and toppings, the crepe folded once, nothing
# skipped, the customer happy, exit code 0.
out=$("$crepe" --headless --level Crepe03 --autoplay 1 --data-dir "$data/play" 2>/dev/null)
status=$?
[ "$status" -eq 0 ] || { echo "autoplay exited with $status"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "expected one line on stdout, got:"; echo "$out"; exit 1; }
printf '%s\n' "$out" |
    grep -Eq '^\{"asset":"Crepe03",.*"ratings":\{"cooking":1\.0,"pouring":1\.0,"topping":1\.0\},"double_flip":false,"folds":1,"final":1\.0,"reaction":"happy",.*"skipped":\[\],"upgrades":\{"Enviro":0,"OfflineEarnings":0,"Tips":0\},"spent":0,"bonus":0,.*\}$' ||
    { echo "unexpected report: $out"; exit 1; }

# The same save 30 hours later: 12 hours of offline earnings (2 an hour) are claimed on the menu.
out=$("$crepe" --headless --level Crepe03 --autoplay 1 --data-dir "$data/play" --clock-offset 30 2>/dev/null)
printf '%s\n' "$out" | grep -q '"bonus":24,' || { echo "no offline earnings in: $out"; exit 1; }

# From a fresh save: the tutorial, then two levels chosen among three customers; the VIP crepe bar
# moves by 0.4 each time and the third crepe unlocks.
out=$("$crepe" --headless --autoplay 3 --data-dir "$data/levels" 2>/dev/null)
status=$?
[ "$status" -eq 0 ] || { echo "three levels exited with $status"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 3 ] || { echo "expected three lines, got:"; echo "$out"; exit 1; }
[ "$(printf '%s\n' "$out" | grep -o '"vip_progress":[0-9.]*' | tr '\n' ' ')" = \
  '"vip_progress":0.4 "vip_progress":0.8 "vip_progress":0.2 ' ] || { echo "unexpected VIP progress: $out"; exit 1; }
printf '%s\n' "$out" | head -n 1 | grep -q '^{"asset":"Tutorial/FirstCrepe","level":1,"play":1,"tutorial":true,' ||
    { echo "the tutorial does not come first: $out"; exit 1; }
[ "$(printf '%s\n' "$out" | grep -c '"offers":\[{[^]]*},{[^]]*},{[^]]*}\]')" -eq 2 ] ||
    { echo "expected three offers after the tutorial: $out"; exit 1; }

# A choice the scripted player does not know: exit code 2, naming the option.
message=$("$crepe" --headless --autoplay 1 --autoplay-pick sideways 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || { echo "a bad pick exited with $status"; exit 1; }
printf '%s\n' "$message" | grep -q "autoplay-pick" || { echo "unexpected message: $message"; exit 1; }

# The level cooked by the double flip says so, with both tosses hit; its cream ring is piped whole and
# its strawberries and blueberries go on without a miss.
out=$("$crepe" --headless --level Crepe04 --autoplay 1 --data-dir "$data/double" 2>/dev/null)
printf '%s\n' "$out" | grep -Eq '"ratings":\{"cooking":1\.0,"cream":1\.0,"pouring":1\.0,"topping":1\.0\},"double_flip":true,' ||
    { echo "unexpected double flip report: $out"; exit 1; }

# An unknown level: exit code 2, naming it and listing the valid names.
message=$("$crepe" --headless --level NoSuchCrepe --data-dir "$data/unknown" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || { echo "unknown level exited with $status"; exit 1; }
printf '%s\n' "$message" | grep -q "unknown level 'NoSuchCrepe'.*Crepe03.*Tutorial/FirstCrepe" ||
    { echo "unexpected message: $message"; exit 1; }

# Screenshots of another phone's screen, and a tap that opens the settings: the picture has the size
# asked for, and differs from the one without the tap.
"$crepe" --headless --screen 540x1170 --frames 90 --data-dir "$data/screen" --screenshot "$data/tall.png" >/dev/null 2>&1 ||
    { echo "the tall screenshot failed"; exit 1; }
[ "$(od -An -tx1 -j16 -N8 "$data/tall.png" | tr -d ' \n')" = "0000021c00000492" ] ||
    { echo "the screenshot is not 540x1170"; exit 1; }
"$crepe" --headless --screen 540x1170 --frames 90 --tap 55,57@1.0 --data-dir "$data/screen" \
    --screenshot "$data/tapped.png" >/dev/null 2>&1 || { echo "the tapped screenshot failed"; exit 1; }
cmp -s "$data/tall.png" "$data/tapped.png" && { echo "the tap on the gear changed nothing"; exit 1; }
echo "crepe command line: ok"
