# tests/e2e/lib_snapshot.sh: a snapshot of the prefix (sourced after lib.sh): every file under
# drive_c with its size and hash, and the registry's software and class keys as regedit exports
# them, so that a scenario can compare the machine before an installation with it after the
# uninstallation.

# snapshot_take NAME: writes $e2e_dir/snapshot-NAME.files and snapshot-NAME.reg. Files the
# scenario itself puts on drive C: (the installers, run-*.cmd) and the temporary folders are left
# out; so are registry lines that wine rewrites on its own (time stamps of its keys).
snapshot_take() {
  local c=$e2e_dir/prefix/drive_c out=$e2e_dir/snapshot-$1 root
  (cd "$c" && find . -type f ! -path './users/*/Temp/*' ! -path './windows/temp/*' \
      ! -name 'run-*.cmd' ! -path './[a-z]*.exe' -printf '%s %p\n' | LC_ALL=C sort -k2 |
    while read -r size path; do
      printf '%s %s %s\n' "$path" "$size" "$(sha1sum <"$path" | cut -c1-40)"
    done) >"$out.files"
  : >"$out.reg"
  for root in 'HKEY_LOCAL_MACHINE\Software' 'HKEY_CURRENT_USER\Software' 'HKEY_CLASSES_ROOT'; do
    rm -f "$e2e_dir/export.reg"
    wine regedit /E 'C:\export.reg' "$root" >/dev/null 2>&1
    iconv -f UTF-16LE -t UTF-8 "$c/export.reg" 2>/dev/null | tr -d '\r' | sed 's/^\xEF\xBB\xBF//' |
      snapshot_registry_filter >>"$out.reg"
    rm -f "$c/export.reg"
  done
}

# What wine keeps in the registry for itself while programs run: its per-run shell and font
# caches, the system parameters it saves once a window was shown. And the SharedDLLs key, which
# Windows always has and a fresh wine prefix lacks until the first shared file is counted: it stays,
# empty, like every other system key a product once wrote a value into.
snapshot_registry_filter() {
  awk '
    /^\[/ { skip = ($0 ~ /Explorer\\(SessionInfo|StreamMRU|RecentDocs|UserAssist)|ShellNoRoam|Wine\\(Fonts|X11|Temporary System Parameters)|\\Fonts\\Cache|CurrentVersion\\SharedDLLs\]/) }
    !skip { print }'
}

# snapshot_compare WHAT BEFORE AFTER: fails with the differing lines when the snapshots differ.
snapshot_compare() {
  local kind diff
  for kind in files reg; do
    diff=$(diff "$e2e_dir/snapshot-$2.$kind" "$e2e_dir/snapshot-$3.$kind")
    [ -z "$diff" ] && continue
    e2e_fail "$1: the $kind differ"
    printf '%s\n' "$diff" | head -n 60
  done
}
