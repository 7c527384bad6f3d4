# fish completion for tollo
set -l commands add list cancel export import
complete -c tollo -f
complete -c tollo -n "not __fish_seen_subcommand_from $commands" -a add -d 'Keep a reminder'
complete -c tollo -n "not __fish_seen_subcommand_from $commands" -a list -d 'List upcoming then sent reminders'
complete -c tollo -n "not __fish_seen_subcommand_from $commands" -a cancel -d 'Remove a reminder by its id'
complete -c tollo -n "not __fish_seen_subcommand_from $commands" -a export -d 'Write every reminder as iCalendar'
complete -c tollo -n "not __fish_seen_subcommand_from $commands" -a import -d 'Add the tasks and events of iCalendar files'
complete -c tollo -n "not __fish_seen_subcommand_from $commands" -l new -d 'Open the window ready for a new reminder'
complete -c tollo -n "not __fish_seen_subcommand_from $commands" -l settings -d 'Open the settings window'
complete -c tollo -n "not __fish_seen_subcommand_from $commands" -s h -l help -d 'Show the help'
complete -c tollo -n "not __fish_seen_subcommand_from $commands" -s v -l version -d 'Show the version'
complete -c tollo -n "__fish_seen_subcommand_from add" -l at -r -d 'When: ISO 8601 date and time or a phrase'
complete -c tollo -n "__fish_seen_subcommand_from add" -l repeat -r -d 'An RFC 5545 rule or a repeat phrase'
complete -c tollo -n "__fish_seen_subcommand_from list" -l json -d 'A JSON array'
complete -c tollo -n "__fish_seen_subcommand_from cancel" -a "(tollo list 2>/dev/null | string match -r '^  [0-9A-F]{8}' | string trim)" -d 'Reminder'
complete -c tollo -n "__fish_seen_subcommand_from export import" -F
