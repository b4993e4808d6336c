#!/bin/sh
# Checks of crepe --record and --replay on the real executable: a recorded run replays to the same
# report lines and store (also from saved progress and a clock set ahead), and recordings altered
# after the fact diverge with a message naming the frame and what differs.
# Usage: crepe_replay_checks.sh CREPE WORK_DIR
set -u
crepe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
fail() {
    echo "$1"
    exit 1
}

# A level at a low skill (mistakes, trashes), recorded and replayed.
"$crepe" --headless --level Crepe03 --autoplay 1 --autoplay-skill 0.5 --seed 2 --data-dir "$work/store" \
    --record "$work/run.replay" >"$work/recorded.txt" 2>/dev/null || fail "the recorded run failed"
mkdir -p "$work/tmp"
TMPDIR="$work/tmp" "$crepe" --headless --replay "$work/run.replay" >"$work/replayed.txt" 2>"$work/replay.err"
status=$?
[ "$status" -eq 0 ] || { cat "$work/replay.err"; fail "the replay exited with $status"; }
cmp -s "$work/recorded.txt" "$work/replayed.txt" || fail "the replay wrote other report lines"
grep -q "matches: .* frames, 1 report line(s)" "$work/replay.err" || fail "no match reported: $(tail -1 "$work/replay.err")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the replay left its temporary store behind: $(ls -A "$work/tmp")"

# The same store 30 hours later: offline earnings are paid and claimed; the replay, on a fresh store
# filled with the recorded start, pays the same whatever day it runs.
"$crepe" --headless --level Crepe03 --autoplay 1 --data-dir "$work/store" --clock-offset 30 \
    --record "$work/later.replay" >"$work/later.txt" 2>/dev/null || fail "the run 30 hours later failed"
grep -q '"bonus":24,' "$work/later.txt" || fail "no offline earnings in: $(cat "$work/later.txt")"
"$crepe" --headless --replay "$work/later.replay" >"$work/later-replayed.txt" 2>/dev/null ||
    fail "the replay of the later run diverged"
cmp -s "$work/later.txt" "$work/later-replayed.txt" || fail "the later replay wrote other report lines"

# A claim altered in the recording: the replay stops at that very frame and names coins.
frame=$(grep '"type":"state".*"phase":"END"' "$work/run.replay" | head -1 | sed -E 's/.*"frame":([0-9]+).*/\1/')
sed -E '/"type":"state".*"phase":"END"/ s/"coins":[0-9]+/"coins":99999/' "$work/run.replay" >"$work/coins.replay"
message=$("$crepe" --headless --replay "$work/coins.replay" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 4 ] || fail "an altered state exited with $status"
printf '%s\n' "$message" | grep -Eq "diverges at frame $frame \([0-9.]+ s of game time\): coins: recorded 99999, replayed " ||
    fail "unexpected divergence message: $message"

# A tap moved far away: the game goes another way, named with its frame and field.
sed -E '0,/"type":"pointer_down"/ s/("type":"pointer_down","frame":[0-9]+,"x":)[0-9.]+/\15.0/' "$work/run.replay" \
    >"$work/tap.replay"
cmp -s "$work/run.replay" "$work/tap.replay" && fail "the tap was not moved"
message=$("$crepe" --headless --replay "$work/tap.replay" 2>&1 >/dev/null)
[ $? -eq 4 ] || fail "a moved tap did not diverge"
printf '%s\n' "$message" | grep -Eq "diverges at frame [0-9]+ \([0-9.]+ s of game time\): (phase|rating|coins|level|scene|report)" ||
    fail "unexpected divergence message: $message"

# A recording cut off before its end (the run crashed): replayed, but not a match.
grep -v '"type":"end"' "$work/run.replay" >"$work/cut.replay"
message=$("$crepe" --headless --replay "$work/cut.replay" 2>&1 >/dev/null)
[ $? -eq 4 ] || fail "a cut recording passed"
printf '%s\n' "$message" | grep -q "without its end line" || fail "unexpected message: $message"

# Part of a replay: the first frames only.
message=$("$crepe" --headless --replay "$work/run.replay" --frames 300 2>&1 >/dev/null)
[ $? -eq 0 ] || fail "a partial replay failed: $message"
printf '%s\n' "$message" | grep -q "no divergence in the first 300 of" || fail "unexpected message: $message"

# A damaged line: exit code 2, naming the file, the line and the field.
sed '3s/.*/{"type":"key_down","frame":1,"key":"Hyper"}/' "$work/run.replay" >"$work/bad.replay"
message=$("$crepe" --headless --replay "$work/bad.replay" 2>&1 >/dev/null)
[ $? -eq 2 ] || fail "a damaged recording did not exit with 2"
printf '%s\n' "$message" | grep -q "bad recording: $work/bad.replay:3: key:" || fail "unexpected message: $message"

# A replay never writes over saved progress.
message=$("$crepe" --headless --replay "$work/run.replay" --data-dir "$work/store" 2>&1 >/dev/null)
[ $? -eq 2 ] || fail "a replay into saved progress did not exit with 2"
printf '%s\n' "$message" | grep -q "already holds saved progress" || fail "unexpected message: $message"
"$crepe" --headless --replay "$work/run.replay" --data-dir "$work/kept" >/dev/null 2>&1 || fail "a replay into an empty folder failed"
[ -f "$work/kept/progress.sqlite" ] || fail "the replay's store was not kept"
echo "crepe record and replay: ok"
