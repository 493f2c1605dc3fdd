# Sourced by cross_vs_grep.sh and dic_vs_grep.sh: a generated book in a scratch
# directory, and spravka-cli timed against grep over one of its list files.

# make_list_book KIND LIST BUILD_DIR COUNT: sets cli, work, words (the 1251 list)
# and words_utf8 (the same lines in UTF-8 without their CRs).
make_list_book() {
  local kind=$1 list=$2 build=$3 count=$4
  cli=$build/src/spravka-cli
  local maker=$build/bench/make-list-book
  for tool in "$cli" "$maker"; do
    [[ -x $tool ]] || { echo "missing $tool: build the default preset first" >&2; exit 1; }
  done
  command -v hyperfine >/dev/null || { echo "hyperfine is needed" >&2; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  "$maker" "$kind" "$work/book" "$count"
  words=$work/book/Data/CFG/$list
  words_utf8=$work/list-utf8.txt
  iconv -f CP1251 -t UTF-8 "$words" | tr -d '\r' >"$words_utf8"
  # grep in a cp1251 locale folds Cyrillic as we do: the baseline the ratios are taken against.
  grep_cp1251=""
  mkdir -p "$work/locales"
  if localedef -i ru_RU -f CP1251 "$work/locales/ru_RU.CP1251" >/dev/null 2>&1; then
    grep_cp1251="env LOCPATH=$work/locales LC_ALL=ru_RU.CP1251 grep"
  else
    echo "note: no ru_RU.CP1251 locale could be made (localedef); grep/cp1251 is left out" >&2
  fi
}

# compare_with_grep TITLE OURS GREP_1251 GREP_UTF8 [GREP_CP1251]: the lines
# each command prints, then all timed in one run; each command is one shell line.
compare_with_grep() {
  local title=$1 ours=$2 g1251=$3 gutf8=$4 gcp=${5:-}
  local n_ours n_1251 n_utf8 sub=${ours#"$cli" }
  n_ours=$(bash -c "$ours" | wc -l)
  n_1251=$(bash -c "$g1251" | wc -l || true)
  n_utf8=$(bash -c "$gutf8" | wc -l || true)
  echo
  echo "$title: spravka-cli $n_ours lines, grep/1251 $n_1251, grep/UTF-8 $n_utf8"
  [[ $n_ours == "$n_utf8" ]] || echo "warning: spravka-cli and grep/UTF-8 disagree" >&2
  local extra=()
  if [[ -n $gcp ]]; then
    extra=(-n "grep/cp1251" "$gcp")
    local n_cp
    n_cp=$(bash -c "$gcp" | wc -l || true)
    echo "grep/cp1251 $n_cp lines"
  fi
  # Output goes to a pipe: grep stops at the first match when it writes to /dev/null.
  hyperfine --ignore-failure --warmup 2 --runs "${RUNS:-15}" --output=pipe --style basic \
    -n "spravka-cli ${sub%% *}" "$ours" -n "grep/1251" "$g1251" -n "grep/UTF-8" "$gutf8" "${extra[@]}" |
    grep -v '^ *Range\|^ *$'
}
