#!/usr/bin/env bash
# The template library exports exactly its six entry points: nothing else of it can clash with
# the host's or another template's symbols.
set -euo pipefail
expected="VireloomDLL_CodeWizard_GetData
VireloomDLL_CodeWizard_Info
VireloomDLL_CodeWizard_Run
VireloomDLL_CodeWizard_SetData
VireloomDLL_CodeWizard_Start
VireloomDLL_CodeWizard_Stop"
actual=$(nm -D --defined-only "$1" | awk '$2 ~ /^[TDBRVW]$/ {print $3}' | sort)
if [ "$actual" != "$expected" ]; then
  echo "exported: $actual"
  exit 1
fi
