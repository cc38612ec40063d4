# bash completion for kbconf: its verbs, their options, and file names where a verb takes one.
_kbconf() {
  local cur prev verb
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  verb=${COMP_WORDS[1]}
  local verbs="status profile mode colour-set brightness colour backup restore reset doctor"
  if [[ $COMP_CWORD -eq 1 ]]; then
    COMPREPLY=($(compgen -W "$verbs --version --help --minimized --verbose" -- "$cur"))
    return
  fi
  case $verb in
    status) COMPREPLY=($(compgen -W "--json --help" -- "$cur")) ;;
    backup) COMPREPLY=($(compgen -f -- "$cur")) ;;
    restore)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--dry-run --help" -- "$cur"))
      else
        COMPREPLY=($(compgen -f -- "$cur"))
      fi
      ;;
    reset) COMPREPLY=($(compgen -W "--yes --help" -- "$cur")) ;;
    doctor)
      if [[ $prev == --report ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
      else
        COMPREPLY=($(compgen -W "--report --help" -- "$cur"))
      fi
      ;;
    --minimized | --verbose) COMPREPLY=($(compgen -W "--minimized --verbose" -- "$cur")) ;;
    *) COMPREPLY=($(compgen -W "--help" -- "$cur")) ;;
  esac
}
complete -o filenames -F _kbconf kbconf
