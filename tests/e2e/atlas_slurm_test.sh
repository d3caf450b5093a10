#!/usr/bin/env bash
# The Slurm job script of doc/ run for real, three tasks of an array with the scheduler's
# variables set by hand: together they write the files of one run on one machine, and
# their gathered manifests are its manifest.
# usage: atlas_slurm_test.sh PLANETVIS SOURCE_DIR
set -euo pipefail
planetvis=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat >places.csv <<'PLACES'
name,latitude,longitude,timezone
Bucuresti,44.4139N,26.0963E,Europe/Bucharest
Delhi,28.6139,77.209,+5:30
"Cluj-Napoca, RO",,,
Zurich,,,
Quito,0.1807S,78.4678W,-5
Tromso,69.6492,18.9553,Europe/Oslo
Sydney,33.8688S,151.2093E,Australia/Sydney
PLACES
# An array with a step, --array=0-4:2: the tasks 0, 2 and 4 are its three shards.
for task in 0 2 4; do
  SLURM_ARRAY_TASK_ID=$task SLURM_ARRAY_TASK_MIN=0 SLURM_ARRAY_TASK_MAX=4 \
    SLURM_ARRAY_TASK_STEP=2 SLURM_ARRAY_TASK_COUNT=3 PLANETVIS=$planetvis \
    "$source_dir/doc/atlas-slurm.sh" places.csv 2025 array
done
# Task 2 submitted again alone (sbatch --array=2: an array of one) after one of its files
# was lost remakes that file and no other, and its manifest keeps its shard's rows.
shard2=$(tail -n +2 array/manifest-2.tsv | sort)
lost=$(tail -n +2 array/manifest-2.tsv | head -n 1 | cut -f1)
kept=$(tail -n +2 array/manifest-0.tsv | head -n 1 | cut -f1)
rm "$lost"
touch -d '2000-01-01' "$kept"
SLURM_ARRAY_TASK_ID=2 SLURM_ARRAY_TASK_MIN=2 SLURM_ARRAY_TASK_MAX=2 SLURM_ARRAY_TASK_STEP=1 \
  SLURM_ARRAY_TASK_COUNT=1 PLANETVIS=$planetvis \
  "$source_dir/doc/atlas-slurm.sh" places.csv 2025 array 2>resubmitted.log
[ -e "$lost" ] || { echo "the task submitted again did not remake $lost" >&2; exit 1; }
grep -q "1 changed or missing" resubmitted.log || { cat resubmitted.log >&2; exit 1; }
[ "$(tail -n +2 array/manifest-2.tsv | sort)" = "$shard2" ] || { echo "task 2's manifest changed" >&2; exit 1; }
[ "$(stat -c %Y "$kept")" = "$(date -d 2000-01-01 +%s)" ] || { echo "another shard was remade" >&2; exit 1; }
# A task that is not one of the recorded array is refused.
if SLURM_ARRAY_TASK_ID=3 SLURM_ARRAY_TASK_COUNT=1 SLURM_ARRAY_TASK_MIN=3 PLANETVIS=$planetvis \
  "$source_dir/doc/atlas-slurm.sh" places.csv 2025 array 2>/dev/null; then
  echo "task 3 of an array of 0, 2, 4 was run" >&2
  exit 1
fi
{ head -n 1 array/manifest-0.tsv; tail -q -n +2 array/manifest-*.tsv | sort; } >array/manifest.tsv
rm array/manifest-*.tsv array/array-shape array/.array-shape.lock

mkdir whole
"$planetvis" --places places.csv --year 2025 --planet all \
  --output 'whole/{place}-{planet}-{year}.png' --table 'whole/{place}-{planet}-{year}.csv' \
  --table-format clock --manifest whole/manifest.tsv
sed 's|^whole/|array/|' whole/manifest.tsv >whole/manifest.expected
rm whole/manifest.tsv
diff <(cd array && ls) <(cd whole && ls | sed 's/manifest.expected/manifest.tsv/' | sort)
for file in whole/*.png whole/*.csv; do
  cmp "$file" "array/${file#whole/}"
done
diff array/manifest.tsv whole/manifest.expected
echo "the array's 3 tasks wrote the $(ls whole/*.png | wc -l) charts of the whole run"
