# Bash completion for quorvane-settings: commands, options, the settings'
# keys (quoted, since some hold blanks) and the words that some values take.

_quorvane_settings_keys() {
  printf '%s\n' \
    Integration/OpenButtons Integration/NewButtons Integration/SaveAsButtons \
    Integration/TitleProfiled Integration/TitleNonProfiled \
    Integration/AutoLoad Integration/ODMNonProfiled Integration/DefaultHomeDS Integration/OnOffMessage \
    "PWWIN 6.0/CompareRite" \
    "PW Integration/DocCompare" "PW Integration/FileOpen" "PW Integration/FileNew" \
    "PW Integration/FileManager" "PW Integration/FileFind" "PW Integration/FileClose" \
    "PW Integration/FileExit" "PW Integration/FileRetrieveNew" "PW Integration/FileRetrieveIn" \
    "PW Integration/FileSaveAsClose" "PW Integration/FileSaveAsOpen" "PW Integration/FileSaveBlock" \
    "PW Integration/FileSaveDoc" \
    "MS Word/UseDocType" "MS Word/Header/Footer-path" "MS Word/Header/Footer" "MS Word/SaveNormal"
}

# Offers the lines of $1 that begin with the word being completed, each
# quoted for the shell.
_quorvane_settings_offer() {
  local typed=$2 line
  # What the user typed, without the backslashes and quotes that protect blanks.
  typed=${typed//\\/}
  typed=${typed//\"/}
  typed=${typed//\'/}
  while IFS= read -r line; do
    [[ $line == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$line")")
  done <<<"$1"
}

_quorvane_settings() {
  COMPREPLY=()
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local options="--file --dry-run --json --verbose --stored --unset --help --version --code --keys --action --"

  case $prev in
    -f | --file)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return ;;
    --action)
      mapfile -t COMPREPLY < <(compgen -W "prompt profile caller" -- "$cur")
      return ;;
    --unset)
      _quorvane_settings_offer "$(_quorvane_settings_keys)
AppTable/" "$cur"
      return ;;
    --code | --keys)
      return ;;
  esac

  # The command and its arguments so far, options and their values left out.
  local words=() i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      -f | --file | --code | --keys | --action | --unset) ((i++)) ;;
      -*) ;;
      *) words+=("${COMP_WORDS[i]}") ;;
    esac
  done

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return
  fi
  if ((${#words[@]} == 0)); then
    mapfile -t COMPREPLY < <(compgen -W "show get set unset apply check app" -- "$cur")
    return
  fi
  case ${words[0]} in
    get)
      ((${#words[@]} == 1)) && _quorvane_settings_offer "$(_quorvane_settings_keys)" "$cur" ;;
    unset)
      _quorvane_settings_offer "$(_quorvane_settings_keys)
AppTable/" "$cur" ;;
    set)
      # KEY VALUE pairs: a key at odd places, a value after it.
      if ((${#words[@]} % 2 == 1)); then
        _quorvane_settings_offer "$(_quorvane_settings_keys)" "$cur"
      else
        case ${words[${#words[@]} - 1]} in
          *Buttons) _quorvane_settings_offer "-1" "$cur" ;;
          */Header/Footer) _quorvane_settings_offer $'HEADER\nFOOTER\nNEITHER' "$cur" ;;
          */AutoLoad | */ODMNonProfiled | */DefaultHomeDS | */OnOffMessage | */UseDocType | */SaveNormal)
            _quorvane_settings_offer $'YES\nNO' "$cur" ;;
        esac
      fi ;;
    apply)
      ((${#words[@]} == 1)) && mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
    app)
      ((${#words[@]} == 1)) && mapfile -t COMPREPLY < <(compgen -W "list add set rename remove" -- "$cur") ;;
  esac
}

complete -F _quorvane_settings quorvane-settings
