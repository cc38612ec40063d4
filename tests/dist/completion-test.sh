#!/usr/bin/env bash
# Completes a few command lines with the bash completion given as $1 and compares the offers.
set -u
source "$1"
failures=0
expect() {
  local want=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kbconf
  local got="${COMPREPLY[*]}"
  if [[ $got != "$want" ]]; then
    echo "kbconf ${*:2}: offered '$got', expected '$want'"
    failures=$((failures + 1))
  fi
}
expect "colour-set colour" kbconf co
expect "status" kbconf st
expect "profile" kbconf pro
expect "--version --verbose" kbconf --ve
expect "--json" kbconf status --j
expect "--dry-run" kbconf restore --d
expect "--yes" kbconf reset --y
expect "--report" kbconf doctor --r
expect "--help" kbconf profile --h
cd "$(mktemp -d)" && touch backup.json
expect "backup.json" kbconf restore --dry-run back
expect "backup.json" kbconf doctor --report back
exit $((failures > 0))
