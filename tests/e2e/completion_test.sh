#!/usr/bin/env bash
# The bash completion of doc/ driven as bash drives it: the words of the line as bash
# splits them (= a word of its own where it breaks words, quotes kept), the cursor at the
# end of the last. Usage: completion_test.sh PLANETVIS SOURCE_DIR
set -uo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# shellcheck source=../../doc/planetvis.bash-completion
source "$2/doc/planetvis.bash-completion"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
got=""

# offered WORD...: the completions of the line planetvis WORD..., one a line, sorted.
offered() {
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$#
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _planetvis "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# completions "WORD...": in `got`, the completions of that line (its words as the shell
# reads them in the test's own quoting).
completions() {
  local -a words
  eval "words=($1)"
  got=$(offered "${words[@]}")
}

# expect "WORD..." "COMPLETION..." (lines): exactly those completions.
expect() {
  completions "$1"
  [[ $got == "$2" ]] || fail "planetvis $1 offers [${got//$'\n'/|}], not [${2//$'\n'/|}]"
}

# includes "WORD..." COMPLETION...: each of those among the completions; excludes: none.
includes() {
  completions "$1"
  local wanted
  for wanted in "${@:2}"; do
    grep -qxF -- "$wanted" <<<"$got" || fail "planetvis $1 does not offer '$wanted'"
  done
}
excludes() {
  completions "$1"
  local unwanted
  for unwanted in "${@:2}"; do
    ! grep -qxF -- "$unwanted" <<<"$got" || fail "planetvis $1 offers '$unwanted'"
  done
}

# Values after a space and after =, whether = breaks words (the default) or not.
expect "--planet = ve" "venus"
expect "--planet ma" $'mars\nmarte'
expect "--planet venus,ma" $'venus,mars\nvenus,marte'
includes "--planet =" all mercury neptune 7
expect "--table-format =" $'clock\nhours\niso'
expect "--table-format = c" "clock"
expect "--table-format=i" "--table-format=iso"
expect "--method = p" "precise"
expect "--page = l" $'legal\nletter'
expect "--twilight n" "nautical"
expect "--moon =" ""
expect "--year =" ""
expect "--year ''" ""

# Options: every one the program's help lists, a value after those that take one,
# none after "--".
help_options=$("$program" --help | sed -n 's/^  \(-., \)\{0,1\}\(--[a-z-]*\)\( [^ ]\)\{0,1\}.*/\2\3/p')
[[ -n $help_options ]] || fail "no options read from --help"
expect "--" "$(cut -d' ' -f1 <<<"$help_options" | LC_ALL=C sort)"
expect "--ye" $'--year\n--yearbook'
expect "--moon --tr" "--transit"
expect "-- --ye" ""
while read -r option metavariable; do
  if [[ -n $metavariable ]]; then
    excludes "$option ''" --year --help
  else
    includes "$option ''" --year --help
  fi
done <<<"$help_options"

# File names with spaces, as one completion each: typed plain, escaped, quoted, after =.
mkdir -p "$scratch/files/my folder"
touch "$scratch/files/my file.csv" "$scratch/files/other.csv"
cd "$scratch/files" || exit 1
expect "--table my" $'my file.csv\nmy folder'
expect "--table 'my\\ fi'" "my file.csv"
expect "--table '\"my fi'" "my file.csv"
expect "--table \"'my fo\"" "my folder"
expect "--chart = 'my\\ f'" $'my file.csv\nmy folder'
expect "--output=ot" "--output=other.csv"
cd "$scratch" || exit 1

# Zones: the tz database's, links included, and nothing else; each one the program takes.
includes "--timezone Europe/Buc" Europe/Bucharest
includes "--timezone US/Eas" US/Eastern
includes "--timezone = Asia/Kolk" Asia/Kolkata
expect "--timezone lea" ""
expect "--timezone Fac" ""
expect "--timezone posix" ""
expect "--timezone right/" ""
expect "--timezone zone" ""
zones=$(offered --timezone "")
[[ $(wc -l <<<"$zones") -gt 400 ]] || fail "only $(wc -l <<<"$zones") zones offered"
# shellcheck disable=SC2016  # $0 and $1 are the inner shell's
refused=$(xargs -d '\n' -P 4 -n 1 sh -c '"$0" --year 2000 --planet 1 --latitude 0 \
  --longitude 0 --method classic --timezone "$1" --table /dev/null >/dev/null 2>&1 ||
  echo "$1"' "$program" <<<"$zones")
[[ -z $refused ]] || fail "zones offered that the program refuses: ${refused//$'\n'/ }"
# Without the database's zi file, its files are read: the tables and copies left out.
mkdir -p "$scratch/zoneinfo/Europe" "$scratch/zoneinfo/posix/Europe" "$scratch/zoneinfo/right"
touch "$scratch/zoneinfo/"{Europe/Paris,posix/Europe/Paris,right/UTC,UTC,Factory,leapseconds} \
  "$scratch/zoneinfo/"{posixrules,localtime,zone.tab,leap-seconds.list}
TZDIR=$scratch/zoneinfo expect "--timezone ''" $'Europe/Paris\nUTC'

# Cities: the gazetteer's names as --list-cities gives them (in any case, with or without
# accents, narrowed after a comma), each one that --city finds.
# all_begin "WORD..." PREFIX: some completions, each beginning with PREFIX.
all_begin() {
  completions "$1"
  [[ -n $got ]] || fail "planetvis $1 offers nothing"
  while read -r completion; do
    [[ $completion == "$2"* ]] || fail "planetvis $1 offers '$completion'"
  done <<<"$got"
}
all_begin "--city 'Springfield, M'" "Springfield, M"
[[ $(offered --city "Springfield, M" | wc -l) -ge 2 ]] || fail "one Springfield, M... only"
all_begin "--city = Cluj-Nap" "Cluj-Napoca"
includes "--list-cities zur" "$("$program" --list-cities Zürich | head -n 1 | cut -f1)"
expect "--city ''" ""
expect "--city Qqqzz" ""
while read -r city; do
  "$program" --city "$city" --year 2000 --planet 1 --method classic --table /dev/null \
    >/dev/null 2>&1 || fail "--city '$city', offered, is not found"
done < <(offered --city "Springf")

if ((failures > 0)); then
  echo "$failures failures" >&2
  exit 1
fi
echo "completion: ok"
