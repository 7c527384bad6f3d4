# bash completion for tollo
_tollo()
{
    local cur prev
    cur="${COMP_WORDS[COMP_CWORD]}"
    prev="${COMP_WORDS[COMP_CWORD-1]}"
    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W 'add list cancel export import --new --settings --help --version' -- "$cur"))
        return
    fi
    case "${COMP_WORDS[1]}" in
    add)
        case "$prev" in
        --at|--repeat) return ;;
        esac
        [[ $cur == -* ]] && COMPREPLY=($(compgen -W '--at --repeat' -- "$cur"))
        ;;
    list)
        COMPREPLY=($(compgen -W '--json' -- "$cur"))
        ;;
    cancel)
        # The first eight characters of each reminder's id, as `tollo list` shows them.
        [[ $COMP_CWORD -eq 2 ]] && COMPREPLY=($(compgen -W \
            "$("${COMP_WORDS[0]}" list 2>/dev/null | awk '$1 ~ /^[0-9A-F]{8}$/ { print $1 }')" \
            -- "${cur^^}"))
        ;;
    export|import)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        ;;
    esac
}
complete -F _tollo tollo
