#!/usr/bin/env bash
# The Windows zeltactl (under Wine) and the Linux one, run on the same protocols with the same
# command lines, must give the same bytes on standard output and error, the same files and the
# same exit codes.
#   compare_with_linux.sh LINUX_ZELTACTL WINDOWS_ZELTACTL SOURCE_DIR WORK_DIR
# TZ, WINEPREFIX and WINEDEBUG come from the test's environment.
set -euo pipefail
linux=$1 windows=$2 source=$3 work=$4
wine=${ZELTA_WINE:-wine}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

rm -rf "$work"
mkdir -p "$work/inputs"
cp "$source"/fuzz/corpus/protocol/*.zlg "$work/inputs/"
python3 "$source/docs/screenshots/week_protocol.py" 2021-10-25 "Оператор" >"$work/inputs/week.zlg"
# The days the clocks change, line ends of every kind, a NUL byte, a hand-edited last line.
printf '1;202103280130;u;P;T;\r\n3;202103280230;u;P;T;\r\n1;202103280330;u;"a;b";T;\r\n2;202103280400;u;;;\r\n' \
    >"$work/inputs/spring.zlg"
printf '1;202110310130;u;P;T;\r\n1;202110310230;u;Q;T;\r\n3;202110310245;u;Q;T;\r\n2;202110310330;u;;;\r\n' \
    >"$work/inputs/autumn.zlg"
printf '1;202401100900;u;P;T;\n1;202401100930;u;P;U;\r1;202401101000;u;\0;T;\r\n2;202401101100;u;;;' \
    >"$work/inputs/line-ends.zlg"

commands=(
    "check proto.zlg"
    "compact --user Оператор proto.zlg"
    "report --statistics --user Оператор --from 01/01/2000 --to 31/12/2030 --now 203012311200 proto.zlg"
    "report --summary --user Оператор --from 2021-10-25 --to 2021-10-29 --now 202111011000 --output out.csv proto.zlg"
    "export --user u --from 01/01/2000 --to 2030-12-31 --now 203012311200 proto.zlg"
    "export --user Оператор --project Складской\ учет --from 2021-10-26 --to 2021-10-28 --now 202110281200 proto.zlg"
    "check missing.zlg"
    "report --user u proto.zlg"
)

failures=0
runs=0
for input in "$work"/inputs/*.zlg; do
    for command in "${commands[@]}"; do
        eval "args=($command)"
        for side in linux windows; do
            folder=$work/$side
            rm -rf "$folder"
            mkdir -p "$folder"
            cp "$input" "$folder/proto.zlg"
            status=0
            if [ "$side" = linux ]; then
                (cd "$folder" && "$linux" "${args[@]}" >stdout 2>stderr) || status=$?
            else
                (cd "$folder" && timeout 60 "$wine" "$windows" "${args[@]}" >stdout 2>stderr) || status=$?
            fi
            echo "$status" >"$folder/status"
        done
        runs=$((runs + 1))
        if ! diff -r "$work/linux" "$work/windows" >"$work/diff" 2>&1; then
            failures=$((failures + 1))
            echo "DIFFERENT: $(basename "$input"): zeltactl $command"
            head -c 2000 "$work/diff"
            echo
        fi
    done
done
rm -rf "$work"
echo "$runs command lines compared, $failures different"
[ "$failures" -eq 0 ]
