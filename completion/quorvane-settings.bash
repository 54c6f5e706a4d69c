# Bash completion for quorvane-settings: commands, options, the settings'
# keys (quoted, since some hold blanks), the words that some values take, in
# any letter case, file names as file names, and the names of the calling
# applications in the file that the command line names (or the default one).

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

# What the user typed, without the backslashes and quotes that protect blanks.
_quorvane_settings_unquoted() {
  local word=$1
  word=${word//\\/}
  word=${word//\"/}
  word=${word//\'/}
  printf '%s' "$word"
}

# Offers the lines of $1 that begin with the word being completed ($2), in
# any letter case, each quoted for the shell (unless the word opens a quote,
# which then protects it).
_quorvane_settings_offer() {
  local typed line
  typed=$(_quorvane_settings_unquoted "$2")
  typed=${typed,,}
  while IFS= read -r line; do
    [[ -n $line && ${line,,} == "$typed"* ]] || continue
    if [[ $2 == [\"\']* ]]; then
      COMPREPLY+=("$line")
    else
      COMPREPLY+=("$(printf '%q' "$line")")
    fi
  done <<<"$1"
}

# File names as readline completes them: a folder gets a slash and no blank.
# After a word's own text ($2, --file= where = breaks no words), each is
# offered whole, a folder with its slash.
_quorvane_settings_paths() {
  local path
  if [[ -z $2 ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$(_quorvane_settings_unquoted "$1")")
    return
  fi
  while IFS= read -r path; do
    [[ -d $path ]] && path+=/
    COMPREPLY+=("$2$(printf '%q' "$path")")
  done < <(compgen -f -- "$(_quorvane_settings_unquoted "$1")")
  [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == */ ]] && compopt -o nospace 2>/dev/null
}

# The settings file the command line names with -f, --file FILE or
# --file=FILE (which bash's completion splits at the =), or none.
_quorvane_settings_file() {
  local i file=
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      -f | --file)
        if [[ ${COMP_WORDS[i + 1]} == = ]]; then file=${COMP_WORDS[i + 2]}; else file=${COMP_WORDS[i + 1]}; fi ;;
      --file=?*) file=${COMP_WORDS[i]#--file=} ;;
    esac
  done
  file=$(_quorvane_settings_unquoted "$file")
  # A ~/ the shell has not expanded yet (the word is as typed).
  # shellcheck disable=SC2088
  [[ $file == "~/"* ]] && file=$HOME/${file#"~/"}
  printf '%s' "$file"
}

# The names of the calling applications in that file, or in the one the tool
# finds without --file, one a line.
_quorvane_settings_apps() {
  local tool=${COMP_WORDS[0]} file
  [[ $tool == */* ]] || tool=$(command -v "$tool") || return
  file=$(_quorvane_settings_file)
  if [[ -n $file ]]; then
    "$tool" app list --file "$file" 2>/dev/null </dev/null | cut -f1
  else
    "$tool" app list 2>/dev/null </dev/null | cut -f1
  fi
}

# Keys for get, set and unset: the settings, and AppTable/ (no blank after
# it) or, once it is typed, AppTable/NAME for each name in the file.
_quorvane_settings_offer_keys() {
  local cur=$1 tableKeys=$2 typed
  typed=$(_quorvane_settings_unquoted "$cur")
  if [[ $tableKeys && ${typed,,} == apptable/* ]]; then
    local name entries=
    while IFS= read -r name; do entries+="AppTable/$name"$'\n'; done < <(_quorvane_settings_apps)
    _quorvane_settings_offer "$entries" "$cur"
    return
  fi
  if [[ $tableKeys ]]; then
    _quorvane_settings_offer "$(_quorvane_settings_keys)
AppTable/" "$cur"
  else
    _quorvane_settings_offer "$(_quorvane_settings_keys)" "$cur"
  fi
  [[ " ${COMPREPLY[*]} " == *" AppTable/ "* ]] && compopt -o nospace 2>/dev/null
}

# The words the value of setting $1 takes.
_quorvane_settings_values() {
  case ${1,,} in
    *buttons) printf '%s\n' -1 ;;
    */header/footer) printf '%s\n' HEADER FOOTER NEITHER ;;
    */autoload | */odmnonprofiled | */defaulthomeds | */onoffmessage | */usedoctype | */savenormal)
      printf '%s\n' YES NO ;;
  esac
}

_quorvane_settings() {
  COMPREPLY=()
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local options="--file --any-key --create --dry-run --json --verbose --stored --unset --help --version --code --keys --action --"

  # --file=VALUE: bash splits the words at the = (the value completed is
  # what follows it); where = breaks no words, the value is part of the word.
  local joined=
  if [[ $cur == = ]]; then
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    prev=${cur%%=*}
    joined=$prev=
    cur=${cur#*=}
  fi
  case $prev in
    -f | --file)
      _quorvane_settings_paths "$cur" "$joined"
      return ;;
    --action)
      _quorvane_settings_offer $'prompt\nprofile\ncaller' "$cur"
      COMPREPLY=("${COMPREPLY[@]/#/$joined}")
      return ;;
    --unset)
      _quorvane_settings_offer_keys "$cur" table
      COMPREPLY=("${COMPREPLY[@]/#/$joined}")
      return ;;
    --code | --keys)
      return ;;
  esac

  # The command and its arguments so far, options and their values left out.
  local words=() i anyKey=
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      -f | --file | --code | --keys | --action | --unset)
        ((i++))
        [[ ${COMP_WORDS[i]} == = ]] && ((i++)) ;;
      --any-key) anyKey=1 ;;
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
      ((${#words[@]} == 1)) && _quorvane_settings_offer_keys "$cur" "$anyKey" ;;
    unset)
      _quorvane_settings_offer_keys "$cur" table ;;
    set)
      # KEY VALUE pairs: a key at odd places, a value after it.
      if ((${#words[@]} % 2 == 1)); then
        _quorvane_settings_offer_keys "$cur" "$anyKey"
      else
        _quorvane_settings_offer "$(_quorvane_settings_values "$(_quorvane_settings_unquoted "${words[-1]}")")" "$cur"
      fi ;;
    apply)
      ((${#words[@]} == 1)) && _quorvane_settings_paths "$cur" ;;
    app)
      if ((${#words[@]} == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "list add set rename remove" -- "$cur")
      elif ((${#words[@]} == 2)); then
        case ${words[1]} in
          set | rename | remove) _quorvane_settings_offer "$(_quorvane_settings_apps)" "$cur" ;;
        esac
      fi ;;
  esac
}

complete -F _quorvane_settings quorvane-settings
