#!/bin/sh
# Runs korlan headless on each recorded case and keeps everything it writes, so
# that the outputs of two trees can be compared byte for byte:
#   scripts/record-headless.sh BUILD_DIR OUT_DIR
#   diff -r OUT_DIR_A OUT_DIR_B
# A case is scripts/headless-runs/NAME.script, an input script whose
# "#! spectra: ..." line names the fixture spectra put into its folder and whose
# optional "#! hand-over: NAME" line writes the params.dat that loads one at
# start. OUT_DIR/NAME/ then holds the folder as korlan left it (reports,
# results files, PostScript, dumps, BGRDAT, AUTOLIST, snapshots, messages.log,
# final.png); OUT_DIR/NAME.output holds its standard output and error and
# OUT_DIR/NAME.status its exit status.
# korlan shows its folder's path and the files' times, so every case runs in
# the same folder ($KORLAN_RECORD_WORK, default /tmp/korlan-record-UID, which
# one recording at a time holds) on inputs with a fixed time, whatever the tree.
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR OUT_DIR" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
korlan="$build/analysis/korlan"
[ -x "$korlan" ] || { echo "no korlan in $build/analysis" >&2; exit 2; }
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=${KORLAN_RECORD_WORK:-/tmp/korlan-record-$(id -u)}
mkdir -p "$work"
exec 9> "$work/.lock"
if command -v flock > /dev/null; then flock 9; fi
rm -rf "$work/data"
cp -r "$build/share/korlan" "$work/data"

for case in "$here"/headless-runs/*.script; do
    name=$(basename "$case" .script)
    folder="$work/run"
    rm -rf "$folder" "$out/$name"
    mkdir -p "$folder"
    for spectrum in $(sed -n 's/^#! spectra://p' "$case"); do
        cp "$here/headless-runs/spectra/$spectrum" "$folder/"
    done
    handover=$(sed -n 's/^#! hand-over: *//p' "$case")
    [ -z "$handover" ] || printf '%s\r\n' "$handover" > "$folder/params.dat"
    cp "$case" "$folder/input.script"
    touch -d "2027-01-02 09:00:00" "$folder"/*
    status=0
    (cd "$folder" && env KORLAN_SCRIPT=input.script KORLAN_SNAPSHOT=final.png KORLAN_MESSAGE_LOG=messages.log \
        KORLAN_CLOCK="2027-01-02 09:30:00" KORLAN_DOS_DIR="$work/data" KORLAN_HOME="$work/data" \
        KORLAN_PRINT_COMMAND=true "$korlan" > "$out/$name.output" 2>&1) || status=$?
    echo "$status" > "$out/$name.status"
    mv "$folder" "$out/$name"
    echo "$name: status $status, $(ls "$out/$name" | wc -l) files"
done
