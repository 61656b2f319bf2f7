#!/usr/bin/env bash
# tests/e2e/file_folder_source.sh: a product given as a folder with subfolders and a pattern, with
# excludes: the installed tree under wine holds every file at its path below the source, with its
# bytes, and nothing excluded.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

install_new_project folder
install_file dist/editor.exe "editor"
install_file dist/editor.pdb "symbols"
install_file dist/lib/core.dll "core"
install_file dist/lib/plugins/spell/spell.dll "spell"
install_file dist/.git/HEAD "ref"
install_file extras/a.txt "a"
install_file extras/b.txt "b"
install_file extras/c.log "c"
cat >"$install_project/folder.toml" <<'EOF_TOML'
[product]
name = "Folder Test"
install_dir = "Folder Test"

[[files]]
source = "dist"
name = "app"
exclude = ["*.pdb", ".git"]

[[files]]
source = "extras/*.txt"
name = "docs"
EOF_TOML
install_build folder
summary=$(cat "$e2e_dir/build-folder.log")
e2e_expect_contains "the summary counts the folder's files" \
  'files[1] (line 6): "dist" matched 3 files' "$summary"
e2e_expect_contains "the summary counts the pattern's files" \
  'files[2] (line 11): "extras/*.txt" matched 2 files' "$summary"

install_run folder '/a /d:"C:\Folder Test"'
e2e_wait_exit 60
for file in app/editor.exe app/lib/core.dll app/lib/plugins/spell/spell.dll docs/a.txt docs/b.txt; do
  case $file in
    app/*) source_file=dist/${file#app/} ;;
    docs/*) source_file=extras/${file#docs/} ;;
  esac
  installed=$(install_unix "C:\\Folder Test\\${file//\//\\}")
  cmp -s "$install_project/$source_file" "$installed" || e2e_fail "$file is missing or differs"
done
install_expect_no_file "an excluded file" 'C:\Folder Test\app\editor.pdb'
install_expect_no_file "an excluded folder" 'C:\Folder Test\app\.git'
install_expect_no_file "a file the pattern does not match" 'C:\Folder Test\docs\c.log'

e2e_finish
