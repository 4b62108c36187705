#!/bin/sh
# The service's start against seed papers: a malformed paper stops the start with a message that
# names the file and the question; a changed set of papers replaces the seeded questions of an
# existing database, while generated benchmark questions stay apart from the papers.
# Usage: run_seed_start.sh SERVICE_BINARY SEED_DIR
set -u
service=$1
work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts the service on the data folder, waits until it listens, stops it. Extra arguments go to
# the service.
start_and_stop() {
    # The last start's output goes first: its "listening on" line would pass for this start's
    # before the new process has opened (and emptied) the file.
    rm -f "$work/stdout" "$work/stderr"
    "$service" --port 0 --data-dir "$work/data" --seed-dir "$work/seed" --fast-hash "$@" \
        >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    tries=0
    while ! grep -q '^listening on' "$work/stdout" 2>/dev/null; do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; status=$?; pid=""; return "$status"; }
        [ "$tries" -lt 1200 ] || fail "the service did not start"
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -TERM "$pid"
    wait "$pid"
    pid=""
}

count() {
    sqlite3 "$work/data/service.db" "$1"
}

cp -R "$2" "$work/seed"
papers="$work/seed/banks/papers"

# A paper whose second question has three options stops the start by name.
mkdir -p "$papers/utme"
cat >"$papers/utme/physics-2031.json" <<'PAPER'
{"track": "utme", "subject_id": 3, "year": 2031, "questions": [
  {"topic": "Motion", "text": "Sound question", "options": ["1 m", "2 m", "3 m", "4 m"], "right": 0,
   "explanation": "Because."},
  {"topic": "Motion", "text": "Broken question", "options": ["1 m", "2 m", "3 m"], "right": 0,
   "explanation": "Because."}]}
PAPER
if start_and_stop; then
    fail "the service started with a malformed paper"
fi
grep -q 'physics-2031.json: question 2 ("Broken question"): a question needs exactly four options' \
    "$work/stderr" || { cat "$work/stderr" >&2; fail "the refusal does not name the file and question"; }
[ ! -e "$work/data/service.db" ] || [ "$(count 'SELECT COUNT(*) FROM questions')" = 0 ] ||
    fail "a refused start stored questions"

# Without it the shipped papers are served.
rm "$papers/utme/physics-2031.json"
start_and_stop --generate-bank 5 || fail "the service did not start on the shipped papers"
shipped=$(count "SELECT COUNT(*) FROM questions WHERE generated = 0")
[ "$shipped" -gt 0 ] || fail "no paper was seeded"
[ "$(count "SELECT COUNT(*) FROM questions WHERE generated = 1 AND year >= 2000")" = 0 ] ||
    fail "generated questions were filed under a practice paper's years"

# A paper added later reaches the existing database; generated questions stay.
cat >"$papers/utme/physics-2031.json" <<'PAPER'
{"track": "utme", "subject_id": 3, "year": 2031, "questions": [
  {"topic": "Motion", "text": "Sound question", "options": ["1 m", "2 m", "3 m", "4 m"], "right": 0,
   "explanation": "Because."},
  {"topic": "Motion", "text": "Second sound question", "options": ["1 m", "2 m", "3 m", "5 m"],
   "right": 1, "explanation": "Because."}]}
PAPER
start_and_stop || fail "the service did not start after a paper was added"
[ "$(count "SELECT COUNT(*) FROM questions WHERE generated = 0")" = $((shipped + 2)) ] ||
    fail "the added paper was not seeded exactly once"
[ "$(count "SELECT COUNT(*) FROM questions WHERE generated = 1")" = 5 ] ||
    fail "generated questions did not survive the refresh"

# An unchanged seed leaves the database alone.
before=$(count "SELECT MAX(id) FROM questions")
start_and_stop || fail "the service did not restart"
[ "$(count "SELECT MAX(id) FROM questions")" = "$before" ] || fail "an unchanged seed was stored again"
echo "seed start checks passed"
