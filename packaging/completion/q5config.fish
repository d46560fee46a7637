# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for q5config. The options and effect names are those of q5config --help; a test
# keeps them in step.

set -l effects static breathing wave induction-darken marquee ripple induction-brighten neon \
    marquee-colorful raining marquee-circle spotlight rotation user-define-1 user-define-2 \
    user-define-3 user-define-4 user-define-5

complete -c q5config -f
complete -c q5config -s h -l help -d 'Show the options and the actions'
complete -c q5config -l help-all -d 'Show the options and the actions'
complete -c q5config -s v -l version -d 'Show the version'
complete -c q5config -l hid-trace -r -F -d 'Append one line per HID call to a file'
complete -c q5config -l hid-device -x -a '(__fish_complete_path /dev/hidraw)' -d 'Use the given hidraw nodes as the keyboard'
complete -c q5config -l virtual-keyboard -d 'Use the built-in virtual keyboard (=STATEFILE keeps its memory)'
complete -c q5config -l quiet -d 'Print nothing when an action is done'
complete -c q5config -l status -d 'Show the keyboard found'
complete -c q5config -l json -d 'Report the status as JSON'
complete -c q5config -l set-profile -x -d 'Switch the keyboard to profile N'
complete -c q5config -l export-profile -x -d 'Save profile N to FILE (N:FILE)'
complete -c q5config -l import-profile -x -d 'Load FILE into profile N (N:FILE)'
complete -c q5config -l apply-effect -x -a "$effects" -d 'Set the lighting effect of the current profile'
complete -c q5config -l follow-apps -d 'Switch profiles as the focus moves between applications'
complete -c q5config -l doctor -d 'Say why a plugged-in keyboard cannot be used, and the fix'
