#!/usr/bin/env bash
# stub-origins.sh: where the stub's code section goes, per subsystem and per source file (run by
# hand; not a test). A second link of the stub keeps its line table (build/stub-size/xaru-lines.exe):
# each instruction counts for the file it is written in, so code inlined after link-time
# optimisation counts where its source is (a String method inlined into the file loop counts for
# core/string). The constants per file come from a third link without link-time optimisation (the
# constants are the same texts and tables, only their per-file bookkeeping is lost with it).
# Prints the subsystem table, then the files with their code and constants.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/win32
out=$top/build/stub-size
objdump=i686-w64-mingw32-objdump
[ -f "$build/xaru.exe" ] || { echo "stub-origins: run scripts/build.sh first" >&2; exit 1; }
mkdir -p "$out"

# The stub's linker script with the linker's own debug sections added (they are not loaded).
i686-w64-mingw32-ld --verbose >"$out/default.ld"
{ sed '$d' "$top/cmake/stub.ld"
  sed -n '/DWARF debug sections/,$p' "$out/default.ld" | sed '/^}/,$d'
  echo '}'; } >"$out/stub-lines.ld"

link=$(ninja -C "$build" -t commands xaru.exe | tail -n 1 | sed -e 's/^: && //' -e 's/ && cd .*//' \
       -e 's/ -Wl,--out-implib,[^ ]*//')
lines_link=$(echo "$link" | sed -e 's/ -s / -g /' -e "s|-Wl,-T,[^ ]*stub\.ld|-Wl,-T,$out/stub-lines.ld|" \
                                -e "s| -o xaru.exe | -o $out/xaru-lines.exe -Wl,-Map,$out/xaru-lines.map |")
plain_link=$(echo "$link" | sed -e 's/ -s / -Wl,--strip-debug /' -e 's/ -flto=auto / -fno-lto /' \
                                -e 's/ -flto / -fno-lto /' \
                                -e "s| -o xaru.exe | -o $out/xaru-plain.exe -Wl,-Map,$out/xaru-plain.map |")
(cd "$build" && eval "$lines_link" && eval "$plain_link") >"$out/origins-link.log" 2>&1 ||
  { cat "$out/origins-link.log"; exit 1; }
"$objdump" --dwarf=decodedline "$out/xaru-lines.exe" >"$out/xaru-lines.txt"
code_size=$("$objdump" -h "$build/xaru.exe" | awk '$2 == ".text" {print $3}')
lines_size=$("$objdump" -h "$out/xaru-lines.exe" | awk '$2 == ".text" {print $3}')
[ "$code_size" = "$lines_size" ] ||
  echo "stub-origins: the line-table link's code section differs (0x$lines_size, stub 0x$code_size)" >&2

code_start=$("$objdump" -h "$out/xaru-lines.exe" | awk '$2 == ".text" {print $4}')
python3 - "$top" "$out" "$code_start" <<'PY'
import collections, fnmatch, os, re, sys
top, out, code_start = sys.argv[1], sys.argv[2], int(sys.argv[3], 16)
paths = {}
for folder in ('core', 'process', 'archive', 'ui', 'install', 'uninstall', 'startup'):
    for name in os.listdir(os.path.join(top, folder)):
        paths.setdefault(name, folder + '/' + name)

def map_inputs(name):
    """(section, size, file) of each input line of a linker map."""
    mapping, pending = False, None
    for line in open(os.path.join(out, name)):
        if line.startswith('Linker script and memory map'):
            mapping = True
        if not mapping:
            continue
        m = re.match(r'^ (\.\S+) +0x([0-9a-f]+) +0x([0-9a-f]+) (.*)$', line)
        if m:
            yield m.group(1), int(m.group(3), 16), m.group(4).strip(), int(m.group(2), 16)
            pending = None
            continue
        m = re.match(r'^ (\.\S+)$', line)
        if m:
            pending = m.group(1)
            continue
        m = re.match(r'^ +0x([0-9a-f]+) +0x([0-9a-f]+) (\S.*)$', line)
        if pending and m:
            yield pending, int(m.group(2), 16), m.group(3).strip(), int(m.group(1), 16)
        pending = None

# The constants' range inside .text: no instructions there.
ranges = [(a, a + n) for section, n, f, a in map_inputs('xaru-lines.map') if section.startswith('.rdata') and n]
constants_start = min(r[0] for r in ranges)

rows = []
for line in open(os.path.join(out, 'xaru-lines.txt')):
    m = re.match(r'^(\S+)\s+(\d+)\s+(0x[0-9a-f]+)', line)
    if m and int(m.group(3), 16) >= code_start:  # functions the linker dropped stand at 0
        rows.append((int(m.group(3), 16), paths.get(m.group(1), 'other/' + m.group(1))))
rows.sort()
code = collections.Counter()
for (address, path), following in zip(rows, rows[1:] + [(constants_start, None)]):
    if address < constants_start:
        code[path] += max(0, min(following[0], constants_start) - address)

constants = collections.Counter()
for section, n, f, a in map_inputs('xaru-plain.map'):
    m = re.search(r'libxarstub\.a\(([^)]*)\.obj\)', f)
    if section.startswith('.rdata') and m:
        constants[paths.get(m.group(1), 'other/' + m.group(1))] += n

subsystems = [
    ('decoders', ['archive/unpack*', 'archive/ring_unpack*', 'archive/bitreader*', 'archive/crc32c*']),
    ('archive streams (file data, pieces, volumes, payload)',
     ['archive/ring_*', 'archive/file_data*', 'archive/stored_pieces*', 'archive/stream_assembly*',
      'archive/volume_files*', 'archive/section_cursor*', 'archive/bytereader*', 'archive/payload*',
      'archive/program_file*', 'archive/corrupt_archive*', 'archive/scramble*', 'archive/signature_fields*']),
    ('uninstaller (with its image, Uninstall.DAT, removal list)',
     ['uninstall/*', 'archive/uninstaller_image*', 'install/uninstall_data*', 'install/removal_list*']),
    ('settings reading', ['archive/*', 'startup/system_defaults*', 'install/archive_loading*']),
    ('journal, rollback, staging, replacing at restart',
     ['install/journal_*', 'install/rollback*', 'install/replacement_*', 'install/run_journal*',
      'core/file_replace*', 'core/whole_file_replace*', 'core/restart_rename*', 'core/pending_moves*',
      'core/rename_section*', 'core/private_directory*', 'core/file_move*']),
    ('file loop and placement (deletions, shared files, write failures)',
     ['install/file_loop*', 'install/extracted_file*', 'install/file_destination*', 'install/directory_loop*',
      'install/placement*', 'install/file_content*', 'install/entry_spool*', 'install/file_deletions*',
      'install/write_failure*', 'install/shared_files*', 'install/directory_rights*']),
    ('registrations (shortcuts, fonts, COM, associations, uninstall key)',
     ['install/shortcut*', 'install/shell_links*', 'install/font*', 'core/font_registry*', 'install/com_*',
      'install/type_library*', 'install/association*', 'install/uninstall_registration*',
      'install/uninstall_key*', 'install/registry_value_table*', 'install/product_keys*']),
    ('UI (background, dialogs, progress, boxes)', ['ui/*', 'process/message_pump*', 'process/cursor*']),
    ('dates', ['core/date_*']),
    ('strings (String, text search, numbers)',
     ['core/string*', 'core/text_search*', 'core/number_text*', 'core/char_class*', 'core/format_buffer*',
      'core/folder_text*']),
    ('containers', ['core/vector*', 'core/hash_table*', 'core/list*', 'core/collection*', 'core/linked_chain*',
                    'core/sequence_operations*', 'core/object_slots*', 'core/slot_block*', 'core/stack*',
                    'core/array*', 'core/indexed_operations*']),
    ('registry keys', ['core/registry_key*', 'core/settings_store*']),
    ('paths, system folders, path variables',
     ['core/path_*', 'core/system_folders*', 'core/protected_folders*', 'core/environment*',
      'install/path_*', 'core/short_path*', 'core/own_path*']),
    ('file layer (disk files, finder, removal, folders, versions)',
     ['core/disk_file*', 'core/file_*', 'core/directories*', 'core/drives*', 'core/temp_file*',
      'core/byte_stream*', 'core/checksum*']),
    ('memory, compiler run-time, fatal exits, variant',
     ['core/memory*', 'core/compiler_runtime*', 'other/*', 'process/fatal*', 'core/variant*',
      'core/little_endian*', 'core/random*']),
    ('startup, checks, sequence, batches, log', ['*']),
]
def subsystem(path):
    return next(name for name, patterns in subsystems if any(fnmatch.fnmatch(path, p) for p in patterns))

per_code, per_constants, files = collections.Counter(), collections.Counter(), collections.defaultdict(list)
for path in set(code) | set(constants):
    name = subsystem(path)
    per_code[name] += code[path]
    per_constants[name] += constants[path]
    files[name].append((code[path], path))
print('code section per subsystem (code after link-time optimisation; constants from the link without it):')
print('  %-66s %7s %9s %7s' % ('subsystem', 'code', 'constants', 'sum'))
for name in sorted(per_code, key=lambda s: -(per_code[s] + per_constants[s])):
    print('  %-66s %7d %9d %7d' % (name, per_code[name], per_constants[name], per_code[name] + per_constants[name]))
print('  %-66s %7d %9d %7d' % ('total', sum(per_code.values()), sum(per_constants.values()),
                               sum(per_code.values()) + sum(per_constants.values())))
print()
print('files (code, constants):')
for name in sorted(per_code, key=lambda s: -(per_code[s] + per_constants[s])):
    print('  ' + name)
    for n, path in sorted(files[name], reverse=True):
        print('    %-52s %7d %7d' % (path, n, constants[path]))
PY
