#!/bin/sh
# The simulation front end's batch script: quarveline writes params.dat beside
# this script (in its work folder) and starts it here. It runs simulate in this
# folder, where it reads PARAMS.DAT and writes the new spectrum into SPECTRA/,
# then hands the spectrum to korlan: korlan reads the first line of params.dat
# in ITS current folder and deletes that file, so a params.dat holding only the
# spectrum's name is written into SPECTRA/ and korlan is started there. The
# parameter file beside this script stays as the front end wrote it.
#
# The programs: $KORLAN_SIMULATE_PROGRAM and $KORLAN_ANALYSIS_PROGRAM, which
# the front end sets to the programs installed beside it, else the PATH. This
# script runs from the work folder's copy, so its own place says nothing about
# the installation.
#
# With --no-terminal (the front end found no terminal window to start it in)
# nobody can answer the simulator: it runs on no input (factor 1, no final
# wait), and everything this script and the programs write to the console goes
# into run.log beside it, which the front end shows in a window of its own.
set -u

here=$(CDPATH='' cd -P -- "$(dirname -- "$0")" && pwd -P) || exit 1
cd "$here" || exit 1

if [ "${1:-}" = --no-terminal ]; then
    exec < /dev/null > run.log 2>&1
fi

find_program() {  # NAME OVERRIDE
    if [ -n "$2" ]; then
        printf '%s\n' "$2"
    else
        command -v "$1"
    fi
}

# File names are matched without regard to letter case, as the programs do.
find_entry() {  # PATTERN (a case pattern), prints the first match
    for entry in * ; do
        # The pattern is meant as a pattern.
        # shellcheck disable=SC2254
        case "$entry" in
            $1) printf '%s\n' "$entry"; return 0 ;;
        esac
    done
    return 1
}

# In a terminal window the message would vanish with the window: wait for Enter.
fail() {
    printf ' %s\n' "$1" >&2
    if [ -t 0 ]; then
        printf ' PRESS ENTER\n' >&2
        read -r _
    fi
    exit 1
}

simulate=$(find_program simulate "${KORLAN_SIMULATE_PROGRAM:-}") || fail "simulate NOT FOUND"
korlan=$(find_program korlan "${KORLAN_ANALYSIS_PROGRAM:-}") || fail "korlan NOT FOUND"

params=$(find_entry '[pP][aA][rR][aA][mM][sS].[dD][aA][tT]') || fail "params.dat NOT FOUND"
spectra=$(find_entry '[sS][pP][eE][cC][tT][rR][aA]') || spectra=SPECTRA
[ -d "$spectra" ] || mkdir "$spectra" || fail "CANNOT CREATE $spectra"

# The spectrum's name as the simulator takes it: line 1, at most 12
# characters, trailing blanks dropped.
line=
IFS= read -r line < "$params" || [ -n "$line" ] || fail "$params IS EMPTY"
line=$(printf '%s' "$line" | tr -d '\r')
name=$(printf '%.12s' "$line" | sed 's/ *$//')
# The hand-over file would overwrite a spectrum of that name.
case "$name" in
    [pP][aA][rR][aA][mM][sS].[dD][aA][tT]) fail "THE SPECTRUM CANNOT BE NAMED $name" ;;
esac

"$simulate" || fail "THE SIMULATION FAILED"
[ -f "$spectra/$name" ] || fail "$spectra/$name NOT FOUND"

cd "$spectra" || exit 1
printf '%s\r\n' "$name" > params.dat || fail "CANNOT WRITE $spectra/params.dat"

# korlan's fatal messages are written to the terminal on leaving its screen;
# keep them readable before a terminal window closes. Its status is ours.
status=0
"$korlan" || status=$?
if [ "$status" -ne 0 ] && [ -t 0 ]; then
    printf ' PRESS ENTER\n' >&2
    read -r _
fi
exit "$status"
