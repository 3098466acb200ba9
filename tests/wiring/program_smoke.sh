#!/usr/bin/env bash
# Runs the program offscreen against a simulated network on free loopback ports, with settings of
# its own, and checks that its Remote I/O window was saved after the first poll and the protected
# house's tab after its password dialog, that the event
# log has its start and stop lines and that the settings file still holds the controller list.
set -euo pipefail
simulator=$1
program=$2
work=$(mktemp -d)
trap 'kill $sim_pid 2>/dev/null || true; rm -rf "$work"' EXIT

"$simulator" --port 0 --quiet > "$work/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do
  grep -q '^ready' "$work/sim.out" 2>/dev/null && break
  sleep 0.05
done
grep -q '^ready' "$work/sim.out" || { echo "the simulator did not start"; cat "$work/sim.out"; exit 1; }

export XDG_CONFIG_HOME=$work/config
# A runtime folder of its own: the single-instance socket of another run of the program on this
# machine (another test, the demo) must not turn this one into a second copy.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/Vireloom" "$work/logs"
{
  echo "[Controllers]"
  awk '/^controller /{ printf "Controller_%d=%s (%s)\n", $2, $3, $4 }' "$work/sim.out"
  echo "Poll%20interval=10"
  echo "[PC]"
  echo "Log%20folder=$work/logs"
} > "$XDG_CONFIG_HOME/Vireloom/Vireloom.conf"
controllers=$(grep -c '^Controller_' "$XDG_CONFIG_HOME/Vireloom/Vireloom.conf")
[ "$controllers" -ge 1 ] || { echo "no controller in the simulator's start lines"; cat "$work/sim.out"; exit 1; }

export QT_QPA_PLATFORM=offscreen
export VIRELOOM_SCREENSHOT_AFTER_POLL=$work/remote-io.png
# The simulator's demo houses: Production asks for its read password, answered by the demo knob.
export VIRELOOM_DEMO_PASSWORDS=grow,water,harvest
timeout 90 "$program"

test -s "$VIRELOOM_SCREENSHOT_AFTER_POLL" || { echo "no picture of the Remote I/O window after the first poll"; exit 1; }
test -s "$work/remote-io-Production.png" || { echo "no picture of the protected house after its password"; exit 1; }
test -s "$work/password.png" || { echo "the password dialog was never shown"; exit 1; }
log=$work/logs/VireloomEvents.log
grep -q "Vireloom started" "$log" || { echo "no start line in the event log"; cat "$log"; exit 1; }
grep -q "Vireloom terminated" "$log" || { echo "no stop line in the event log"; cat "$log"; exit 1; }
[ "$(grep -c '^Controller_' "$XDG_CONFIG_HOME/Vireloom/Vireloom.conf")" -eq "$controllers" ] || {
  echo "the controller list did not survive the run"; cat "$XDG_CONFIG_HOME/Vireloom/Vireloom.conf"; exit 1; }
if [ -n "${VIRELOOM_SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$VIRELOOM_SCREENSHOT_DIR"
  cp "$VIRELOOM_SCREENSHOT_AFTER_POLL" "$VIRELOOM_SCREENSHOT_DIR/program-remote-io.png"
  cp "$work/remote-io-Production.png" "$VIRELOOM_SCREENSHOT_DIR/program-remote-io-production.png"
fi
echo "program smoke run passed"
