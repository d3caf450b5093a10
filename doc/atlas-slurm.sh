#!/usr/bin/env bash
# A Slurm job array that charts an atlas: each task of the array charts its shard of the
# places file and lists what it wrote in a manifest of its own. Submit it from the folder
# that holds the places file, with the CPUs each task should have (the program uses the
# CPUs of its allocation):
#
#   sbatch --array=0-9 --cpus-per-task=16 doc/atlas-slurm.sh places.csv 2025 atlas
#
# The array's shape (its first id, step and number of tasks) is kept in FOLDER/array-shape
# by the first task that starts, so that a task stopped halfway (a node lost, the time
# limit) and submitted again alone, with its own id,
#
#   sbatch --array=3 --cpus-per-task=16 doc/atlas-slurm.sh places.csv 2025 atlas
#
# charts its own shard again, resuming from its manifest, and nothing else. When all
# tasks are done, the manifests are gathered into one:
#
#   { head -n 1 atlas/manifest-0.tsv; tail -q -n +2 atlas/manifest-*.tsv | sort; } > atlas/manifest.tsv
#
# PLANETVIS names the program when it is not on the PATH.
#SBATCH --job-name=planetvis-atlas
#SBATCH --time=01:00:00
#SBATCH --output=planetvis-atlas-%A_%a.log
set -euo pipefail
places=${1:?usage: atlas-slurm.sh PLACES YEAR FOLDER}
year=${2:?usage: atlas-slurm.sh PLACES YEAR FOLDER}
folder=${3:?usage: atlas-slurm.sh PLACES YEAR FOLDER}
: "${SLURM_ARRAY_TASK_ID:?not a task of a job array: submit with sbatch --array=0-N}"
planetvis=${PLANETVIS:-planetvis}
mkdir -p "$folder"

# The whole array's shape: recorded by its first task, read back by every later one. A
# task submitted alone is an array of one, which never replaces the record of more.
id=$SLURM_ARRAY_TASK_ID
first=${SLURM_ARRAY_TASK_MIN:-0}
step=${SLURM_ARRAY_TASK_STEP:-1}
count=${SLURM_ARRAY_TASK_COUNT:-1}
shape=$folder/array-shape
(
  flock 9
  if [ ! -s "$shape" ] || [ "$count" -gt "$(cut -d' ' -f3 "$shape")" ]; then
    echo "$first $step $count" >"$shape.new" && mv "$shape.new" "$shape"
  fi
) 9>>"$folder/.array-shape.lock"
read -r first step count <"$shape"
if [ "$id" -lt "$first" ] || [ $(((id - first) % step)) -ne 0 ] ||
  [ $(((id - first) / step)) -ge "$count" ]; then
  echo "atlas-slurm.sh: task $id is not one of the array recorded in $shape ($first, step $step, $count tasks)" >&2
  exit 2
fi
exec "$planetvis" --places "$places" --year "$year" --planet all \
  --shard "$(((id - first) / step + 1))/$count" \
  --output "$folder/{place}-{planet}-{year}.png" \
  --table "$folder/{place}-{planet}-{year}.csv" --table-format clock \
  --manifest "$folder/manifest-$id.tsv" --resume
