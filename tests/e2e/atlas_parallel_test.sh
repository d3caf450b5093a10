#!/usr/bin/env bash
# The GNU parallel recipe of doc/atlas.md run as it stands there, on this machine (a
# hosts file of ":"): its shards write the files of one run on one machine, and its
# gathered manifest lists them as that run's does.
# usage: atlas_parallel_test.sh PLANETVIS SOURCE_DIR
set -euo pipefail
planetvis=$1
source_dir=$2
if ! command -v parallel >/dev/null; then
  echo "GNU parallel is not installed (dev/install-deps installs it)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat >places.csv <<'PLACES'
name,latitude,longitude,timezone
Bucuresti,44.4139N,26.0963E,Europe/Bucharest
Delhi,28.6139,77.209,+5:30
Quito,0.1807S,78.4678W,-5
Tromso,69.6492,18.9553,Europe/Oslo
Sydney,33.8688S,151.2093E,Australia/Sydney
PLACES
echo : >hosts.txt
# The recipe: the indented lines after its heading, up to the next paragraph.
awk '/^## Several machines with GNU parallel/ { section = 1; next }
     section && /^    / { print substr($0, 5); block = 1; next }
     section && block && !/^    / { exit }' "$source_dir/doc/atlas.md" >recipe.sh
grep -q '^parallel ' recipe.sh
PATH="$(dirname "$planetvis"):$PATH" bash -euo pipefail recipe.sh

mkdir whole
"$planetvis" --places places.csv --year 2025 --planet all \
  --output 'whole/{place}-{planet}-{year}.png' --manifest whole/manifest.tsv
for file in whole/*.png; do cmp "$file" "atlas/${file#whole/}"; done
[ "$(ls atlas/*.png | wc -l)" = "$(ls whole/*.png | wc -l)" ]
diff atlas/manifest.tsv <(sed 's|^whole/|atlas/|' whole/manifest.tsv)
echo "the recipe's 4 shards wrote the $(ls whole/*.png | wc -l) charts of the whole run"
