#!/usr/bin/env bash
# tests/e2e/ui_language_dialog.sh: the language dialog of an installer with several languages. It
# lists the archive's languages and opens on the one the user's locale names (cut before "(" and
# matched as a prefix), else on "English", else on the first; each selection at once words its
# buttons and the background window's title in that language (unless the archive forbids the
# preview); the language chosen words everything after it; its refuse button ends the installer.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_ui.sh"
e2e_setup

dialog="Choose Your Language"
title_area=520x70+0+0
white=255,255,255
printf 'payload\r\n' >"$e2e_dir/a.txt"

# project NAME OPTIONS LANGUAGE:TAG...: a project whose languages, exactly these in this order (no
# English unless named), word every message with their tag
project() {
  local name=$1 options=$2 language names=
  shift 2
  for language in "$@"; do names+="${names:+, }\"${language%:*}\""; done
  {
    printf '[product]\nname = "Acme Test"\noptions = [%s]\nlanguages = [%s]\n\n[[files]]\nsource = "a.txt"\n' \
      "$options" "$names"
    for language in "$@"; do
      local tag=${language#*:}
      printf '\n[languages.%s]\nmessages = %s\n' "${language%:*}" \
        "$(e2e_messages "$tag" 0="Title of $tag with words")"
    done
  } >"$e2e_dir/$name.toml"
  e2e_build "$e2e_dir/$name.toml" "$name.exe"
}

three=$(project three '' French:FR German:DE English:EN)
two=$(project two '"no-title-preview"' French:FR Italian:IT)

# A German user: the dialog opens on German, words its buttons and the title in German.
e2e_start_in_locale de_DE.UTF-8 "$three"
e2e_wait_window "$dialog" || e2e_fail "no language dialog"
e2e_expect_equal "the languages in the archive's order" $'item=French\nitem=German\nitem=English' \
  "$(e2e_driver items --caption "$dialog" --id 1017)"
e2e_expect_equal "a German locale selects German" $'selected=1\nitem=German' \
  "$(e2e_driver selected --caption "$dialog" --id 1017)"
e2e_expect_controls "German buttons" "$dialog" 1001=DE48 1003=DE49
sleep 0.5
e2e_shot language-german
e2e_expect_painted "the language dialog" language-german "$dialog"
e2e_expect_colour "the German title is previewed" language-german "$title_area" "$white" present

e2e_driver select English --caption "$dialog" --id 1017 || e2e_fail "could not select English"
e2e_expect_controls "English buttons after the selection" "$dialog" 1001=EN48 1003=EN49
sleep 0.5
e2e_shot language-english
e2e_expect_colour "the English title is previewed" language-english "$title_area" "$white" present
changed=$(e2e_differing_pixels language-german language-english "$title_area")
[ "${changed:-0}" -gt 0 ] || e2e_fail "the title did not change with the selection"

# A double click on French chooses it: the opening question comes in French.
e2e_driver select French --double --caption "$dialog" --id 1017 || e2e_fail "could not choose French"
e2e_box FR65 FR1 7 "the opening question in the chosen language"
e2e_wait_exit
e2e_expect_equal "exit code after No" 1 "$e2e_exit_code"

# A Spanish user has no Spanish: the dialog opens on English; refusing ends the installer at once.
e2e_start_in_locale es_ES.UTF-8 "$three"
e2e_wait_window "$dialog" || e2e_fail "no language dialog for the Spanish user"
e2e_expect_equal "no match selects English" $'selected=2\nitem=English' \
  "$(e2e_driver selected --caption "$dialog" --id 1017)"
e2e_click "$dialog" 1003
e2e_wait_exit 10
e2e_expect_equal "exit code after refusing" 1 "$e2e_exit_code"

# Neither Spanish nor English: the first language; no title preview while choosing.
e2e_start_in_locale es_ES.UTF-8 "$two"
e2e_wait_window "$dialog" || e2e_fail "no language dialog in the two-language installer"
e2e_expect_equal "no match and no English selects the first" $'selected=0\nitem=French' \
  "$(e2e_driver selected --caption "$dialog" --id 1017)"
e2e_driver select Italian --caption "$dialog" --id 1017 || e2e_fail "could not select Italian"
e2e_expect_controls "Italian buttons" "$dialog" 1001=IT48 1003=IT49
sleep 0.5
e2e_shot language-no-preview
e2e_expect_colour "no title while choosing" language-no-preview "$title_area" "$white" absent
e2e_click "$dialog" 1001
e2e_wait_window IT65 || e2e_fail "no Italian opening question"
sleep 0.5
e2e_shot language-italian-chosen
e2e_expect_colour "the title of the chosen language follows" language-italian-chosen \
  "$title_area" "$white" present
e2e_box IT65 IT1 7 "the opening question in Italian"
e2e_wait_exit
e2e_expect_equal "exit code" 1 "$e2e_exit_code"

e2e_finish
