#!/usr/bin/env bash
# The manual page formats without a single warning and has its sections.
set -euo pipefail
page=$1
warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "groff warnings:"; echo "$warnings"; exit 1
fi
text=$(MANWIDTH=100 man -l "$page" 2>/dev/null)
for heading in ИМЯ СИНТАКСИС ОПИСАНИЕ КОМАНДЫ "КОДЫ ЗАВЕРШЕНИЯ" ФАЙЛЫ; do
    grep -qx "$heading" <<<"$text" || { echo "missing section: $heading"; exit 1; }
done
for command in check compact report export autostart; do
    grep -q "zeltactl $command" <<<"$text" || { echo "command not in the synopsis: $command"; exit 1; }
done
echo ok
