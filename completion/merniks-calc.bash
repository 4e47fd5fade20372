# bash completion for merniks-calc
_merniks_calc() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    case $prev in
    --format)
        COMPREPLY=($(compgen -W 'text csv json' -- "$cur"))
        return
        ;;
    -f | --file)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    --vat | --sales-tax)
        return
        ;;
    esac
    case $cur in
    --format=*)
        COMPREPLY=($(compgen -W 'text csv json' -- "${cur#--format=}"))
        return
        ;;
    -*)
        COMPREPLY=($(compgen -W '--direct --reverse --mixed --vat --sales-tax --no-vat
            --no-sales-tax --format --file --unbuffered --strict --help --version -f -u -h --' \
            -- "$cur"))
        return
        ;;
    esac
}
complete -F _merniks_calc merniks-calc
