# scripts/bench-lib.sh: the pieces the wine benchmarks share (sourced by the bench-*.sh scripts
# once they have set top, out, xarbuild and stub): the run's summary and wine template, the corpus
# shapes, our project and NSIS's script of a corpus, makensis kept from an earlier run, a fresh
# prefix for each run, one timed run, one run under the server's trace, and the medians and ratios
# of the rounds file ($results).

bench_shapes=(many system)

# bench_open [keep]: $out with the run's summary ($summary, emptied unless keep) that say() adds
# to, an X display, and the template prefix ($out/template) each run copies.
bench_open() {
  mkdir -p "$out"
  summary=$out/summary.txt
  [ "${1:-}" == keep ] || : >"$summary"
  unset DISPLAY
  source "$top/scripts/xvfb.sh"
  "$top/scripts/wine-prefix.sh" "$out/template" </dev/null >/dev/null 2>&1
}
say() { echo "$*" | tee -a "$summary"; }

# bench_corpus_dir SHAPE: the corpus folder of a shape.
bench_corpus_dir() { if [ "$1" == many ]; then echo "$top/build/corpus"; else echo "$top/build/corpus-$1"; fi; }

# bench_make_corpora: makes each shape's corpus that is missing (scripts/make-corpus.sh).
bench_make_corpora() {
  local shape
  for shape in "${bench_shapes[@]}"; do
    [ -f "$(bench_corpus_dir "$shape")/MANIFEST" ] || "$top/scripts/make-corpus.sh" --shape "$shape"
  done
}

# bench_corpus_files SHAPE: the corpus's product files (below their category folders), relative,
# one a line, sorted; of names that differ only in case (one file on Windows, which the builder
# refuses twice) the first.
bench_corpus_files() {
  (cd "$(bench_corpus_dir "$1")" && find . -mindepth 2 -type f | sort | sed 's|^\./||' |
    awk '!seen[tolower($0)]++')
}

# bench_corpus_project SHAPE [PRODUCT-LINES]: our project of the corpus (every file under its
# category folder) on stdout; PRODUCT-LINES go into its [product] table.
bench_corpus_project() {
  local corpus file
  corpus=$(bench_corpus_dir "$1")
  printf '[product]\nname = "Corpus"\ninstall_dir = "Corpus"\n%s\n' "${2:-}"
  bench_corpus_files "$1" | while read -r file; do
    printf '[[files]]\nsource = "%s/%s"\nname = "%s"\n\n' "$corpus" "$file" "$file"
  done
}

# nsis_script COMPRESSOR OUTPUT [FILES [UNINSTALL]]: an NSIS script that installs the folder FILES
# silently into C:\nsis-corpus; with UNINSTALL (the lines of its uninstall section) it also writes
# C:\nsis-corpus\uninst.exe. With nsis_shown set, the installation shows NSIS's own progress
# page (its status line and bar, as our /a shows ours) and closes it at the end.
nsis_script() {
  local ui='SilentInstall silent'
  [ -z "${nsis_shown:-}" ] || ui=$'AutoCloseWindow true\nPage instfiles'
  cat <<NSI
Unicode false
Name "Corpus"
OutFile "$2"
SetCompressor $1
$ui
RequestExecutionLevel user
InstallDir "C:\\nsis-corpus"
Section
  SetOutPath "\$INSTDIR"
NSI
  [ -n "${3:-}" ] && printf '  File /r "%s/*"\n' "$3"
  [ -n "${4:-}" ] && printf '  WriteUninstaller "$INSTDIR\\uninst.exe"\n'
  printf 'SectionEnd\n'
  [ -n "${4:-}" ] && printf 'SilentUnInstall silent\nSection "Uninstall"\n%s\nSectionEnd\n' "$4"
  return 0
}

# nsis_uninstall_section SHAPE: the uninstall section as NSIS users write it: one Delete for each
# file, then one RMDir for each folder, deepest first, then the uninstaller and the directory.
nsis_uninstall_section() {
  local corpus
  corpus=$(bench_corpus_dir "$1")
  # NSIS reads $ as a variable and $\" as a quote inside a quoted string.
  # Every file that File /r put there, the MANIFEST too; a name of another case is the same file.
  (cd "$corpus" && find . -type f | sed 's|^\./||' | sort | awk '!seen[tolower($0)]++') |
    sed -e 's/\$/$$/g' -e 's/"/$\\"/g' -e 's|/|\\|g' -e 's/.*/  Delete "$INSTDIR\\&"/'
  (cd "$corpus" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) |
    sed -e 's/\$/$$/g' -e 's/"/$\\"/g' -e 's|/|\\|g' -e 's/.*/  RMDir "$INSTDIR\\&"/'
  printf '  Delete "$INSTDIR\\uninst.exe"\n  RMDir "$INSTDIR"\n'
}

# run_makensis NAME [CORPUS]: NAME.exe from the script NAME.nsi.new, unless an earlier run built it
# from the same script after CORPUS was last made.
run_makensis() {
  local script=$out/$1.nsi
  if [ -f "$out/$1.exe" ] && cmp -s "$script.new" "$script" &&
     { [ -z "${2:-}" ] || [ "$out/$1.exe" -nt "$2/MANIFEST" ]; }; then
    rm "$script.new"
    return
  fi
  mv "$script.new" "$script"
  makensis -V1 "$script" >"$out/$1.log" 2>&1 || { cat "$out/$1.log"; exit 1; }
}

# bench_fresh_prefix NAME: a fresh copy of the template prefix ($out/template) for one run, with
# its wine server started; sets prefix. bench_drop_prefix ends its server and removes it.
bench_fresh_prefix() {
  prefix=$out/prefix-$1
  rm -rf "$prefix" "$prefix.home"
  cp -a "$out/template" "$prefix"
  "$top/scripts/wine-start.sh" "$prefix" </dev/null >/dev/null 2>&1
  source "$top/scripts/wine-env.sh" "$prefix"
}
bench_drop_prefix() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix" "$prefix.home"
}

# bench_timed NAME PROGRAM ARGS...: one timed run of a Windows program under wine, output in
# $out/NAME.run.log. Sets start (its time), elapsed (seconds), peak_kb (maximum resident set) and
# switches (voluntary context switches: each is a wait for the wineserver, or for the disk).
bench_timed() {
  local name=$1 end
  shift
  start=$(date +%s.%N)
  /usr/bin/time -f '%M %w' -o "$out/$name.time" wine "$@" </dev/null >"$out/$name.run.log" 2>&1 || true
  end=$(date +%s.%N)
  elapsed=$(echo "$end - $start" | bc)
  read -r peak_kb switches < <(tail -n 1 "$out/$name.time")
}

# bench_measured_prefix NAME EXE ARGS...: a fresh copy of the template prefix ($prefix) with EXE
# copied to C:\, its services started once and its server ended again; with bench_upgrade set EXE
# has run there once (ARGS), so the measured run replaces what that one installed.
bench_measured_prefix() {
  local name=$1 exe=$2
  shift 2
  prefix=$out/prefix-$name
  rm -rf "$prefix" "$prefix.home"
  cp -a "$out/template" "$prefix"
  cp "$exe" "$prefix/drive_c/"
  source "$top/scripts/wine-env.sh" "$prefix"
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  if [ -n "${bench_upgrade:-}" ]; then
    wine "C:\\$(basename "$exe")" "$@" </dev/null >"$out/$name.first-run.log" 2>&1 || true
  fi
  wineserver -w
}

# bench_traced NAME EXE ARGS...: one run of the Windows program EXE in bench_measured_prefix's
# prefix, under a wine server of its own with its trace on (-d1). The requests of
# the program's own process (the first one the fresh server sees) are counted by name into
# $out/NAME.requests ("name count" lines), those of every process (with the services wine starts
# for it, whose requests come and go from run to run) into $out/NAME.all-requests; sets requests
# and all_requests to their totals. The requests made, unlike the context switches, do not depend
# on the load of the machine: the steady measure of round trips.
bench_traced() {
  local name=$1 exe=$2
  shift 2
  bench_measured_prefix "$name" "$exe" "$@"
  # A request line names it with its arguments; its reply line holds ") = ". The line's prefix is
  # the thread; init_first_thread's reply gives a new process's pid, new_thread's reply a thread
  # of the asking thread's process when it asked for process ffffffff (itself). With
  # bench_keep_trace set the whole trace stays in $out/NAME.trace.
  local keep=/dev/null
  [ -z "${bench_keep_trace:-}" ] || keep=$out/$name.trace
  { wineserver -f -d1 2>&1 >/dev/null | tee "$keep" | awk -v own="$out/$name.requests" \
      -v every="$out/$name.all-requests" '
      !/^[0-9a-f]+: [a-z_0-9]+\(/ { next }
      {
        thread = substr($1, 1, length($1) - 1); request = $2; sub(/\(.*/, "", request)
        if (index($0, ") = ") == 0) {
          all[request]++
          if (installer != "" && process[thread] == installer) mine[request]++
          if (request == "new_thread") asked[thread] = $0 ~ /process=ffffffff/
          next
        }
        if (request == "init_first_thread" && match($0, /pid=[0-9a-f]+, tid=[0-9a-f]+/)) {
          split(substr($0, RSTART, RLENGTH), ids, /[=,]/)
          process[ids[4]] = ids[2]
          if (installer == "") installer = ids[2]
        } else if (request == "new_thread" && asked[thread] && match($0, /tid=[0-9a-f]+/)) {
          process[substr($0, RSTART + 4, RLENGTH - 4)] = process[thread]
        }
      }
      END {
        for (r in mine) print r, mine[r] > own
        for (r in all) print r, all[r] > every
        close(own); close(every)
      }'; } &
  local counting=$!
  sleep 0.5
  wine "C:\\$(basename "$exe")" "$@" </dev/null >"$out/$name.run.log" 2>&1 || true
  wineserver -k 2>/dev/null || true
  wait "$counting" 2>/dev/null || true
  touch "$out/$name.requests" "$out/$name.all-requests"
  requests=$(awk '{n += $2} END {print n + 0}' "$out/$name.requests")
  all_requests=$(awk '{n += $2} END {print n + 0}' "$out/$name.all-requests")
  rm -rf "$prefix" "$prefix.home"
}

# bench_straced NAME EXE ARGS...: one run of EXE in bench_measured_prefix's prefix under strace -f,
# its server and services running before it starts. The system calls of the program's own process
# (the first one strace sees and the threads it clones; not the processes it forks) are counted
# by name into $out/NAME.syscalls ("name count" lines); sets syscalls to their total. They show
# what costs without a server request: disk flushes, folder reads, stats.
bench_straced() {
  local name=$1 exe=$2
  shift 2
  bench_measured_prefix "$name" "$exe" "$@"
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  strace -f -qq -o "$out/$name.strace" wine "C:\\$(basename "$exe")" "$@" </dev/null \
    >"$out/$name.run.log" 2>&1 || true
  wineserver -k 2>/dev/null || true
  # A call's line starts with the thread's id, the call's name and "(", or with "<... NAME
  # resumed>" after an "<unfinished ...>"; a clone's result is the new thread's id. The first
  # pass finds the threads (CLONE_THREAD) of the first process, the second counts their calls.
  awk 'FNR == NR {
      if (!root) { root = $1; own[root] = 1 }
      call = $2; sub(/\(.*/, "", call)
      if (call ~ /^clone3?$/) threading[$1] = index($0, "CLONE_THREAD") > 0
      if ((call ~ /^clone3?$/ || $0 ~ /<\.\.\. clone3? resumed>/) && match($0, / = [0-9]+$/) &&
          own[$1] && threading[$1]) {
        own[substr($0, RSTART + 3)] = 1
      }
      next
    }
    own[$1] && $2 ~ /^[a-z_0-9]+\(/ { call = $2; sub(/\(.*/, "", call); calls[call]++ }
    END { for (c in calls) print c, calls[c] }' "$out/$name.strace" "$out/$name.strace" \
    >"$out/$name.syscalls"
  syscalls=$(awk '{n += $2} END {print n + 0}' "$out/$name.syscalls")
  rm -rf "$prefix" "$prefix.home"
}

# median SHAPE PROGRAM COLUMN: the median of that column of $results over the rounds.
median() {
  awk -v s="$1" -v i="$2" -v c="$3" '$2 == s && $3 == i {print $c}' "$results" | sort -g |
    awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
# ratio A B [DIGITS]: A / B with DIGITS decimals (2).
ratio() { echo "scale=${3:-2}; $1 / $2" | bc; }
# verdict VALUE LIMIT: "holds" when VALUE is at most LIMIT, else "misses".
verdict() { if [ "$(echo "$1 <= $2" | bc)" == 1 ]; then echo holds; else echo misses; fi; }
