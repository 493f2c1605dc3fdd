#!/usr/bin/env bash
# The shell completions, run as the shells run them on partial command
# lines: bash for both programs, fish (`complete -C`) and zsh (TAB pressed
# in an interactive zsh on a pseudo-terminal) for spravka-cli. What
# spravka-cli's completions offer must be what its help lists, and the
# viewer's what `spravka --help` lists.
set -euo pipefail
completions=$(realpath "$1") cli=$(realpath "$2") spravka=$(realpath "$3") viewer_bash=$(realpath "$4")
zsh_offers=$(dirname "$(realpath "$0")")/zsh_offers.zsh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
problem() { echo "FAIL: $*" >&2; fail=1; }

# Folders and files to complete among.
mkdir "$scratch/work"
cd "$scratch/work"
mkdir -p books/garden books/gardens books/other
touch books/garden.txt notes.pdf

# What bash offers for LINE (completed at its end), sorted, on one line.
bash_offers() {
  local script=$1 line=$2
  bash --norc --noprofile -c '
    source "$1"
    read -ra COMP_WORDS <<<"$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    # bash breaks words at "=" as its COMP_WORDBREAKS says.
    words=()
    for w in "${COMP_WORDS[@]}"; do
      if [[ $w == --*=* ]]; then words+=("${w%%=*}" "=" "${w#*=}"); else words+=("$w"); fi
    done
    [[ ${words[-1]} == "" && ${words[-2]} == "=" && $2 != *" " ]] && unset "words[-1]"
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$2 COMP_POINT=${#2}
    complete -p "${COMP_WORDS[0]}" >/dev/null || exit 3
    func=$(complete -p "${COMP_WORDS[0]}" | sed -n "s/.*-F \([^ ]*\).*/\1/p")
    "$func" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"
  ' bash "$script" "$line" 2>"$scratch/bash.err" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
  [ ! -s "$scratch/bash.err" ] || problem "bash on '$line': $(head -n3 "$scratch/bash.err")"
}

# What fish offers for LINE, the candidates without their descriptions.
fish_offers() {
  fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$completions/spravka-cli.fish" "$1" \
    2>"$scratch/fish.err" | cut -f1 | sort | tr '\n' ' ' | sed 's/ $//'
  [ ! -s "$scratch/fish.err" ] || problem "fish on '$1': $(head -n3 "$scratch/fish.err")"
}

# What zsh offers for LINE; a file name without its folder, as zsh lists it.
zsh_offers() {
  timeout 30 zsh -f "$zsh_offers" "$completions" "$scratch" "$1" 2>"$scratch/zsh.err" |
    sort | tr '\n' ' ' | sed 's/ $//'
  [ ! -s "$scratch/zsh.err" ] || problem "zsh on '$1': $(head -n3 "$scratch/zsh.err")"
}

commands='article check cross dict help search toc'
# LINE | bash offers | fish offers | zsh offers. fish puts the option before a
# value it completes after "="; zsh offers no option already given.
cases=(
  "spravka-cli |$commands|$commands|$commands"
  "spravka-cli se|search|search|search"
  "spravka-cli c|check cross|check cross|check cross"
  "spravka-cli --|--book --help --version|--book --help --version|--book --help --version"
  "spravka-cli --book books/garden |$commands|$commands|$commands"
  "spravka-cli --book=books/other s|search|search|search"
  "spravka-cli --book books/gar|books/garden books/gardens|books/garden/ books/gardens/|garden gardens"
  "spravka-cli --book=books/o|books/other|--book=books/other/|other"
  "spravka-cli help c|check cross|check cross|check cross"
  "spravka-cli help search ||||"
  "spravka-cli search --|--book --case --context --forms --help --sort --word|--book --case --context --forms --help --sort --word|--book --case --context --forms --help --sort --word"
  "spravka-cli search --sort |count count-up title title-down|count count-up title title-down|count count-up title title-down"
  "spravka-cli search --sort=title|title title-down|--sort=title --sort=title-down|title title-down"
  "spravka-cli search --word --sort count --c|--case --context|--case --context|--case --context"
  "spravka-cli dict --|--anywhere --book --help|--anywhere --book --help|--anywhere --book --help"
  "spravka-cli dict gar||||"
  "spravka-cli search -- --||||"
  "spravka-cli check --book books/other --|--book --help|--book --help|--help"
)
for case in "${cases[@]}"; do
  IFS='|' read -r line want_bash want_fish want_zsh <<<"$case"
  got=$(bash_offers "$completions/spravka-cli" "$line")
  [ "$got" = "$want_bash" ] || problem "bash: '$line' offers '$got', expected '$want_bash'"
  got=$(fish_offers "$line")
  [ "$got" = "$want_fish" ] || problem "fish: '$line' offers '$got', expected '$want_fish'"
  got=$(zsh_offers "$line")
  [ "$got" = "$want_zsh" ] || problem "zsh: '$line' offers '$got', expected '$want_zsh'"
done

# The completions and the help say the same: the commands, the tool's
# options, and each command's options beside --book and --help.
long_options() { grep -oE -- '(^|[ ,])--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+' | sort -u | tr '\n' ' ' | sed 's/ $//'; }
listed=$( ("$cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }'; echo help) | sort | tr '\n' ' ' | sed 's/ $//')
[ "$(bash_offers "$completions/spravka-cli" "spravka-cli ")" = "$listed" ] ||
  problem "bash offers other commands than the help lists: $listed"
listed=$("$cli" --help | sed -n '/^Options/,/^$/p' | sed 1d | long_options)
[ "$(bash_offers "$completions/spravka-cli" "spravka-cli --")" = "$listed" ] ||
  problem "bash offers other options than the help lists: $listed"
for command in $("$cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }'); do
  listed=$( ("$cli" "$command" --help | sed 1d | grep -E '^  -'; echo ' --book'; echo ' --help') | long_options)
  got=$(bash_offers "$completions/spravka-cli" "spravka-cli $command --")
  [ "$got" = "$listed" ] || problem "bash offers '$got' for $command, its help lists '$listed'"
  got=$(fish_offers "spravka-cli $command --")
  [ "$got" = "$listed" ] || problem "fish offers '$got' for $command, its help lists '$listed'"
  got=$(zsh_offers "spravka-cli $command --")
  [ "$got" = "$listed" ] || problem "zsh offers '$got' for $command, its help lists '$listed'"
done

# The viewer: its options as its help lists them, files for the PDF, folders for the book.
listed=$("$spravka" --help | sed -n '/^Options:/,/^$/p' | sed 1d | long_options)
got=$(bash_offers "$viewer_bash" "spravka --")
[ "$got" = "$listed" ] || problem "bash offers '$got' for spravka, its help lists '$listed'"
viewer_cases=(
  "spravka books/g|books/garden books/gardens"
  "spravka --print-pdf no|notes.pdf"
  "spravka --print-pdf=books/garden.|books/garden.txt"
  "spravka --topic |"
  "spravka --print-pdf out.pdf --to|--topic"
)
for case in "${viewer_cases[@]}"; do
  IFS='|' read -r line want <<<"$case"
  got=$(bash_offers "$viewer_bash" "$line")
  [ "$got" = "$want" ] || problem "bash: '$line' offers '$got', expected '$want'"
done

for shell in zsh fish; do
  command -v $shell >/dev/null || problem "$shell is missing (scripts/deps.sh test installs it)"
done

[ "$fail" -eq 0 ] && echo "completions ok: ${#cases[@]} command lines of spravka-cli, ${#viewer_cases[@]} of spravka"
exit "$fail"
