#!/usr/bin/env bash
# tests/e2e/damage_smoke.sh: a short run of the damaged-installer campaign
# (bench/damage-campaign.sh): a dozen damaged copies of built installers under /a; none may crash,
# hang or install files that differ from the originals.
set -u
: "${XARU_SOURCE:?XARU_SOURCE must name the source tree}"
DAMAGE_SMOKE=1 DAMAGE_TIMEOUT=30 exec "$XARU_SOURCE/bench/damage-campaign.sh" 12 7
