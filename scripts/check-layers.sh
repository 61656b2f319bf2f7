#!/usr/bin/env bash
# check-layers.sh: lists every include that reaches from a folder up into a folder above it and
# fails when there is one. The stub's folders, from the ground up: core, process, archive, ui,
# install, uninstall, startup; builder/ stands beside them and may use core/ and archive/ only.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
layers=(core process archive ui install uninstall startup)

# The floor of `folder`, or nothing when it is not one of the stub's folders.
floor_of() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
}

upward=0
for folder in "${layers[@]}" builder; do
  [ -d "$top/$folder" ] || continue
  for file in "$top/$folder"/*.h "$top/$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r target; do
      target_folder=${target%%/*}
      [ "$target_folder" = "$folder" ] && continue
      target_floor=$(floor_of "$target_folder")
      [ -n "$target_floor" ] || continue  # resources/, system headers
      if [ "$folder" = builder ]; then
        allowed=$(floor_of archive)
        [ "$target_floor" -le "$allowed" ] && [ "$target_folder" != process ] && continue
      else
        [ "$target_floor" -le "$(floor_of "$folder")" ] && continue
      fi
      echo "${file#"$top"/} includes $target"
      upward=1
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
done
if [ "$upward" -ne 0 ]; then
  echo "check-layers: the includes above reach into a higher folder (order: ${layers[*]})"
  exit 1
fi
echo "check-layers: no include reaches a higher folder"
