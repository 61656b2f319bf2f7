# tests/e2e/lib_registry.sh: reading the scenario prefix's registry through the regdump helper
# (sourced after lib.sh). Value names reach awk through the environment, which keeps backslashes.

# reg_values KEY: one line "NAME|TYPE|DATA" per value of KEY ("(Default)" names the default value);
# nothing, and a failure, when the key is missing.
reg_values() { wine "$XARU_BUILD/regdump.exe" "$1" 2>/dev/null | tr -d '\r'; }

# reg_value KEY [NAME]: the data of one value (no NAME: the default value); empty when missing.
reg_value() {
  reg_values "$1" | reg_name="${2:-(Default)}" awk -F'|' '
    tolower($1) == tolower(ENVIRON["reg_name"]) { print substr($0, length($1 $2) + 3); exit }'
}

# reg_has_value KEY [NAME]: whether the value exists.
reg_has_value() {
  reg_values "$1" | reg_name="${2:-(Default)}" awk -F'|' '
    tolower($1) == tolower(ENVIRON["reg_name"]) { found = 1 } END { exit !found }'
}

# reg_key_exists KEY
reg_key_exists() { wine "$XARU_BUILD/regdump.exe" "$1" >/dev/null 2>&1; }
