# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for q5config. The options and effect names are those of q5config --help; a test
# keeps them in step.

_q5config()
{
    local cur prev words cword split
    _init_completion -s || return

    local effects='static breathing wave induction-darken marquee ripple induction-brighten neon
        marquee-colorful raining marquee-circle spotlight rotation user-define-1 user-define-2
        user-define-3 user-define-4 user-define-5'

    case $prev in
        --hid-trace | --virtual-keyboard)
            _filedir
            return
            ;;
        --hid-device)
            COMPREPLY=($(compgen -f -- "${cur:-/dev/hidraw}"))
            return
            ;;
        --apply-effect)
            # Only the name: the fields after it are numbers the user picks.
            [[ $cur == *,* ]] && return
            COMPREPLY=($(compgen -W "$effects" -- "$cur"))
            return
            ;;
        --set-profile | --export-profile | --import-profile)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--help --help-all --version --hid-trace= --hid-device=
            --virtual-keyboard --virtual-keyboard= --quiet --status --json --set-profile=
            --export-profile= --import-profile= --apply-effect= --follow-apps --doctor' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    fi
} &&
    complete -F _q5config q5config
