#!/usr/bin/env bash
# One table of command lines of both programs, run as a reader's shell runs
# them: argv -> exit status, the stream that answers, its first line. The
# other stream stays empty. Then what holds for every help text (80 columns)
# and for book text on a terminal (no control character in a field).
# Runs under with_xvfb.sh; the help and version rows run with no display.
set -euo pipefail
cli=$1 spravka=$2 sample=$3 version=$4 close_window=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch/runtime  # Qt's complaint about a missing one is not ours
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail=0
problem() { echo "FAIL: $*" >&2; fail=1; }

# A book whose titles hold a TAB, an escape sequence and a backslash before "t".
tricky=$scratch/tricky
mkdir -p "$tricky/Data/Shared" "$tricky/Data/Information" "$tricky/Data/Cfg"
printf '[Information]\r\nvalue=T\r\nid=1\r\n' >"$tricky/Data/Shared/config.ini"
printf 'A\tB<file=a.htm>\r\nC\033[2J\033]0;owned\007D<file=a.htm>\r\nsub\\text<file=a.htm>\r\n' \
  >"$tricky/Data/Shared/index.cfg"
printf '<p>word</p>' >"$tricky/Data/Information/a.htm"
for list in LB_1.BS text.cd page.cd; do : >"$tricky/Data/Cfg/$list"; done
printf 'a\tb\r\nbell\007\r\n' >"$tricky/Data/Cfg/Lb.bs"
: >"$tricky/Data/Cfg/cross.cd"
nobook=$scratch/nobook
mkdir "$nobook"

# row STATUS STREAM FIRST-LINE ARGV...: STREAM is out or err.
row() {
  local want_status=$1 stream=$2 first=$3
  shift 3
  local status=0
  "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  local got other
  got=$(head -n1 "$scratch/$stream")
  [ "$stream" = out ] && other=err || other=out
  if [ "$status" -ne "$want_status" ]; then
    problem "$*: exit status $status, expected $want_status ($(head -c 300 "$scratch/err"))"
  elif [ "$got" != "$first" ]; then
    problem "$*: first line of std$stream is '$got', expected '$first'"
  elif [ -s "$scratch/$other" ]; then
    problem "$*: std$other is not empty: $(head -c 300 "$scratch/$other")"
  else
    echo "ok: $* -> $status, std$stream: $first"
  fi
}
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
first_search=$("$cli" search --book "$sample" --sort 3 сад | head -n1)
[ -n "$first_search" ] || problem "the sample book has no result for сад"

usage='usage: spravka-cli [--book DIR] COMMAND [OPTIONS] [--] [ARGS]'
# --help and --version: stdout, status 0.
row 0 out "$usage" "$cli" --help
row 0 out "$usage" "$cli" -h
row 0 out "spravka-cli $version" "$cli" --version
row 0 out "spravka-cli $version" "$cli" -v
# A command's help, either way.
row 0 out 'usage: spravka-cli search [--book DIR] [--word] [--case] [--forms] [--sort M]' "$cli" search --help
row 0 out 'usage: spravka-cli search [--book DIR] [--word] [--case] [--forms] [--sort M]' "$cli" help search
row 0 out 'usage: spravka-cli toc [--book DIR]' "$cli" toc -h
row 0 out 'usage: spravka-cli check [--book DIR]' "$cli" --book "$sample" check --help
row 0 out 'usage: spravka-cli search [--book DIR] [--word] [--case] [--forms] [--sort M]' "$cli" --help search
row 0 out 'usage: spravka-cli dict [--book DIR] [--anywhere] QUERY' "$cli" -h dict
row 0 out 'usage: spravka-cli article [--book DIR] INDEX' "$cli" --book "$sample" --help article
row 0 out "$usage" "$cli" --help help
# --book before the command, with = or without, and after it as before.
row 0 out "ok: $sample" "$cli" --book "$sample" check
row 0 out "ok: $sample" "$cli" "--book=$sample" check
row 0 out "ok: $sample" "$cli" check "--book=$sample"
row 0 out "ok: $sample" "$cli" check --book "$sample"
# --sort by name as by digit.
row 0 out "$first_search" "$cli" search --book "$sample" --sort title-down сад
row 0 out "$first_search" "$cli" search --book "$sample" --sort=title-down сад
row 0 out "$first_search" "$cli" search --book "$sample" сад --sort 3
row 2 err 'spravka-cli search: --sort takes count, count-up, title or title-down (or 0, 1, 2, 3)' \
  "$cli" search --book "$sample" --sort up сад
# A full disk or a closed output is an error.
row 3 err 'spravka-cli search: cannot write the output: No space left on device' \
  sh -c '"$0" search --book "$1" сад >/dev/full' "$cli" "$sample"
row 3 err 'spravka-cli toc: cannot write the output: Bad file descriptor' \
  sh -c '"$0" toc --book "$1" >&-' "$cli" "$sample"
# Diagnostics: one prefix, plain English, naming the folder and the file.
row 1 err 'spravka-cli check: the book folder /etc/passwd is not a folder' "$cli" check --book /etc/passwd
row 1 err "spravka-cli toc: the book folder $scratch/none does not exist" "$cli" --book "$scratch/none" toc
row 1 err 'spravka-cli check: the configuration file /Data/Shared/config.ini is missing' "$cli" --book / check
row 1 err "spravka-cli check: the configuration file $nobook/Data/Shared/config.ini is missing" "$cli" check --book "$nobook/"
row 1 err "spravka-cli dict: Cannot open file $nobook/data/Cfg/Lb.bs" "$cli" dict --book "$nobook" аб
row 2 err 'spravka-cli search: unknown option --whole' "$cli" search --whole сад
row 2 err 'spravka-cli search: --word takes no value' "$cli" search --word=yes сад
row 2 err 'spravka-cli search: --sort needs a value' "$cli" search сад --sort
row 2 err 'spravka-cli: --book needs a value' "$cli" --book= toc
row 2 err 'spravka-cli toc: --book needs a value' "$cli" toc --book ''
row 2 err 'spravka-cli: unknown command nonsense' "$cli" nonsense
row 2 err 'spravka-cli help: unknown command nonsense' "$cli" help nonsense
row 2 err 'spravka-cli: unknown command nonsense' "$cli" --help nonsense
row 2 err 'spravka-cli: unknown option -x' "$cli" -x
row 2 err "$usage" "$cli"
# Control characters of the book are escaped: five fields per toc line.
row 0 out '0	1	page	A\tB	a.htm' "$cli" toc --book "$tricky"
row 0 out '0	a\tb' "$cli" dict --book "$tricky" a
row 0 out '1	bell\x07' "$cli" dict --book "$tricky" bel
# The viewer: --help and --version without a display (so without a window).
row 0 out 'Usage: spravka [options] [BOOK]' nodisplay "$spravka" --help
row 0 out "spravka $version" nodisplay "$spravka" --version
row 0 out "spravka $version" nodisplay "$spravka" -v
row 2 err 'spravka: Unknown option '"'"'frobnicate'"'"'.' "$spravka" --frobnicate
row 2 err 'spravka: --topic goes with --print-pdf' "$spravka" --topic 3 "$sample"
row 2 err 'spravka: --topic takes a topic'"'"'s number (0 or more), not x' "$spravka" --print-pdf "$scratch/a.pdf" --topic x
row 2 err 'spravka: give one book folder (unexpected argument b)' "$spravka" a b
# Refused as well without a display, where Qt alone would fail to find one.
row 2 err 'spravka: Unknown option '"'"'frobnicate'"'"'.' nodisplay "$spravka" --frobnicate
row 2 err 'spravka: give one book folder (unexpected argument b)' nodisplay "$spravka" a b
row 2 err 'spravka: Unknown option '"'"'frobnicate'"'"'.' nodisplay "$spravka" -reverse --frobnicate "$sample"
row 1 err 'spravka: no display: neither DISPLAY nor WAYLAND_DISPLAY is set' nodisplay "$spravka" -reverse "$sample"

# Every help text fits 80 columns.
helps=("$cli --help" "$spravka --help")
for command in check toc dict article cross search; do helps+=("$cli help $command"); done
for help in "${helps[@]}"; do
  wide=$(env -u DISPLAY $help | awk '{ if (length($0) > 80) print }' | head -n1)
  [ -z "$wide" ] || problem "$help: a line wider than 80 columns: $wide"
done

# A command's help is the same whichever way it is asked for.
for command in check toc dict article cross search; do
  want=$("$cli" help "$command")
  for asked in "--help $command" "$command --help" "-h $command" "$command -h"; do
    # shellcheck disable=SC2086 # the words of $asked are the arguments
    [ "$("$cli" $asked)" = "$want" ] || problem "spravka-cli $asked differs from spravka-cli help $command"
  done
done

# The titles' control bytes: no byte below 0x20 but TAB and LF in the output, five fields each.
"$cli" toc --book "$tricky" >"$scratch/toc"
if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$scratch/toc"; then problem "toc prints a control character"; fi
awk -F'\t' 'NF != 5 { exit 1 }' "$scratch/toc" || problem "a toc line without five fields: $(cat "$scratch/toc")"
expected=$'0\t1\tpage\tA\\tB\ta.htm\n1\t1\tpage\tC\\x1b[2J\\x1b]0;owned\\x07D\ta.htm\n2\t1\tpage\tsub\\\\text\ta.htm'
[ "$(cat "$scratch/toc")" = "$expected" ] || problem "toc escapes otherwise: $(cat -A "$scratch/toc")"
"$cli" search --book "$tricky" --sort 0 word >"$scratch/search"
awk -F'\t' 'NF != 3 { exit 1 }' "$scratch/search" || problem "a search line without three fields: $(cat -A "$scratch/search")"
if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$scratch/search"; then problem "search prints a control character"; fi

# Every diagnostic line of a broken book carries the one prefix, in English.
"$cli" check --book "$nobook" 2>"$scratch/err" >/dev/null || true
[ -s "$scratch/err" ] || problem "check says nothing about a book without files"
if grep -v '^spravka-cli check: ' "$scratch/err" >&2; then problem "check lines without their prefix"; fi
# grep's status 1 is "no Cyrillic letter"; 2, a grep that could not look, fails too.
cyrillic=0
LC_ALL=C.UTF-8 grep -qP '\p{Cyrillic}' "$scratch/err" || cyrillic=$?
[ "$cyrillic" -eq 1 ] || problem "check mixes languages (grep status $cyrillic): $(head -n3 "$scratch/err")"

# The engine's twenty lines of information at its start are hidden, and the
# reader's QT_LOGGING_RULES brings them back.
for rules in '' 'qt.webenginecontext.info=true'; do
  env -u QT_MESSAGE_PATTERN ${rules:+QT_LOGGING_RULES=$rules} "$spravka" --print-pdf "$scratch/info.pdf" "$sample" \
    >/dev/null 2>"$scratch/err" || problem "--print-pdf (QT_LOGGING_RULES '$rules'): $(head -c 300 "$scratch/err")"
  shown=0
  grep -q '^qt\.webenginecontext:' "$scratch/err" && shown=1
  if [ -z "$rules" ] && [ "$shown" -eq 1 ]; then
    problem "the viewer prints the engine's information: $(head -c 200 "$scratch/err")"
  elif [ -n "$rules" ] && [ "$shown" -eq 0 ]; then
    problem "QT_LOGGING_RULES=$rules does not bring back the engine's information"
  else
    echo "ok: the engine's information lines with QT_LOGGING_RULES '$rules': shown $shown"
  fi
done

# The viewer opens a book whose folder name is not UTF-8: the argument's bytes are the path.
title=$(iconv -f CP1251 -t UTF-8 "$(find "$sample" -ipath '*/data/shared/config.ini' | head -n1)" |
  tr -d '\r' | sed -n 's/^[[:space:]]*value[[:space:]]*=[[:space:]]*//p' | head -n1)
odd=$scratch/$'\xff\xfe-book'
cp -r "$sample" "$odd"
chmod -R u+w "$odd"  # the suite may run with the sample book read-only
"$spravka" "$odd" &
viewer=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$viewer" --name "^${title}\$" | head -n1 || true)
if [ -z "$window" ]; then
  problem "the viewer shows no window titled '$title' on a folder named in other bytes"
  kill "$viewer" 2>/dev/null || true
else
  "$close_window" "$window"
  status=0
  wait "$viewer" || status=$?
  [ "$status" -eq 0 ] && echo "ok: the viewer opened the book in a folder whose name is not UTF-8" ||
    problem "the viewer on a folder named in other bytes: exit status $status"
fi

[ "$fail" -eq 0 ] && echo "every command line answers as expected"
exit "$fail"
