#!/usr/bin/env bash
# One broken book: builds it (tests/data/make_broken_books.sh), runs
# spravka-cli and the viewer on it with the book read-only, asserts what
# each gives, and checks that nothing under the book changed.
# Usage: broken_book.sh CASE SPRAVKA SPRAVKA_CLI SAMPLE_BOOK WORK_DIR CLOSE_WINDOW
# Needs an X display for the viewer (run it under tests/smoke/with_xvfb.sh).
set -euo pipefail
export LC_ALL=C.UTF-8
trap '' PIPE  # a viewer that has ended makes a write fail, not this script
here=$(cd "$(dirname "$0")" && pwd)

stage=outer
if [ "${1:-}" = --run ]; then
  stage=run  # the checks alone, on a book already made read-only
  shift
fi
name=$1 spravka=$2 cli=$3 sample=$4 work=$5 close_window=$6
book=$work/$name
log=$work/$name.log
mkdir -p "$work"
[ "$stage" = run ] || : >"$log"

fail() {
  echo "FAIL [$name]: $*" >&2
  [ -z "${viewer_pid:-}" ] || kill "$viewer_pid" 2>/dev/null || true
  exit 1
}

# What the book holds: every entry's type, mode, size, mtime and content hash.
manifest() {
  (cd "$1" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}

# ---------------------------------------------------------------- the command line

out="" err="" status=0
# cli ARGS...: runs spravka-cli on the book; out, err and status hold the result.
cli() {
  status=0
  out=$(timeout 120 "$cli" "$1" --book "$book" "${@:2}" 2>"$work/$name.err") || status=$?
  err=$(cat "$work/$name.err")
  [ "$status" -ne 124 ] || fail "spravka-cli $1 did not finish within 120 s"
  printf '$ spravka-cli %s (status %s)\n%s\n%s\n' "$*" "$status" "${out:0:2000}" "${err:0:2000}" >>"$log"
}
expect_status() { [ "$status" -eq "$1" ] || fail "spravka-cli: status $status, expected $1; stderr: ${err:0:500}"; }
expect_err() { grep -qF -- "$1" <<<"$err" || fail "spravka-cli: stderr lacks '$1': ${err:0:500}"; }
expect_err_re() { grep -qE -- "$1" <<<"$err" || fail "spravka-cli: stderr does not match '$1': ${err:0:500}"; }
expect_out() { grep -qF -- "$1" <<<"$out" || fail "spravka-cli: stdout lacks '$1': ${out:0:500}"; }
expect_out_lines() {
  local n
  n=$(printf '%s' "$out" | grep -c '' || true)
  [ "$n" -eq "$1" ] || fail "spravka-cli: $n lines of output, expected $1"
}
# No line of a report is longer than the cut the check makes.
expect_short_reports() {
  local longest
  longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' <<<"$err")
  [ "$longest" -le 410 ] || fail "spravka-cli: a report line of $longest characters"
}
check_ok() { cli check; expect_status 0; expect_out "ok: "; }
check_fails() {
  cli check
  expect_status 1
  local line
  for line in "$@"; do expect_err "$line"; done
  expect_short_reports
}

# ---------------------------------------------------------------- the viewer

state="" viewer_pid=""
viewer_start() {
  coproc VIEWER { SPRAVKA_STATE_ON_STDIN=1 exec "$spravka" "$book" 2>>"$work/$name.viewer.err"; }
  viewer_pid=$VIEWER_PID
  viewer_in=${VIEWER[1]}
  viewer_out=${VIEWER[0]}
}
# ask_or_gone [REQUEST]: the viewer must answer within 20 seconds; status 2
# when it has ended.
ask_or_gone() {
  local line request=${1:-state} code
  printf '%s\n' "$request" >&"$viewer_in" 2>/dev/null || return 2
  state=""
  while :; do
    code=0
    IFS= read -r -t 20 -u "$viewer_out" line || code=$?
    [ "$code" -eq 0 ] || break
    if [ "$line" = end ]; then
      printf '> %s\n%s' "$request" "$state" >>"$log"
      return 0
    fi
    state+="$line"$'\n'
  done
  [ "$code" -gt 128 ] || return 2
  fail "the viewer gave no answer within 20 s (asked: $request)"
}
ask() { ask_or_gone "$@" || fail "the viewer has ended (asked: ${1:-state})"; }
value() { sed -n "s/^$1=//p" <<<"$state"; }
# settle [REQUEST]: asks until the page asked for is on screen or a box is open.
settle() {
  ask "${1:-state}"
  # Bounded by time, not by answers: a loaded machine answers fast and reads pages slowly.
  local end=$((SECONDS + 120))
  while ((SECONDS < end)); do
    [ -n "$(value modal)" ] && return 0
    [ "$(value busy)" = 0 ] && return 0
    ask
  done
  fail "the viewer stayed busy for 120 s"
}
expect() { [ "$(value "$1")" = "$2" ] || fail "viewer: $1 is '$(value "$1")', expected '$2'"; }
expect_starts() {
  case "$(value "$1")" in "$2"*) ;; *) fail "viewer: $1 is '$(value "$1")', expected it to start with '$2'" ;; esac
}
# dismiss: answers the open box with Enter and waits for the viewer to move on.
dismiss() {
  local box title window i
  box=$(value modal)
  title=${box%%: *}
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | tail -n1) ||
    fail "no visible box titled $title"
  xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
  for ((i = 0; i < 2000; ++i)); do
    ask_or_gone || return 0
    [ "$(value modal)" != "$box" ] && return 0
  done
  fail "the box '$box' stayed open"
}
# dismiss_all: answers every box the showing sequence opens, in turn.
dismiss_all() {
  local n=0
  while [ -n "$(value modal)" ]; do
    dismiss
    n=$((n + 1))
    [ "$n" -lt 100 ] || fail "more than 100 boxes"
  done
}
# close_viewer: closes the window as a window manager would; the exit status must be 0.
close_viewer() {
  local title window code=0
  title=$(value title)
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1) ||
    fail "no window titled $title"
  "$close_window" "$window"
  wait "$viewer_pid" || code=$?
  viewer_pid=""
  [ "$code" -eq 0 ] || fail "the viewer ended with status $code after its window was closed"
}
# exit_status_after_box CODE: the box ends the process with CODE.
exit_status_after_box() {
  local code=0
  dismiss
  wait "$viewer_pid" || code=$?
  viewer_pid=""
  [ "$code" -eq "$1" ] || fail "the viewer ended with status $code, expected $1"
}
# An ordinary start: the first page shown, nothing reported.
viewer_starts_clean() {
  viewer_start
  settle
  expect modal ""
  expect shown 1
}

config_error='Ошибка в конфигурационном файле \Data\shared\config.ini'
title='Сад и огород. Справочник садовода'
# Headword, file name and word counts of the sample book's lists.
dic_n=$(grep -c '' "$sample/Data/CFG/lb.bs")
cross_n=$(grep -c '' "$sample/Data/CFG/Cross.cd")
topics_n=$(grep -c '' "$sample/Data/Shared/Index.cfg")
# Each list's path as the messages spell it (the disk spells it in another
# case), and what losing it leaves loaded.
declare -A list_disk=([lb]=data/Cfg/Lb.bs [lb1]=data/Cfg/LB_1.BS [cross]=data/Cfg/cross.cd
                      [text]=data/Cfg/text.cd [page]=data/Cfg/page.cd)
declare -A left_when_missing=([lb]="0/0 0/0/0" [lb1]="$dic_n/0 0/0/0" [cross]="$dic_n/$dic_n 0/0/0"
                              [text]="$dic_n/$dic_n $cross_n/0/0" [page]="$dic_n/$dic_n $cross_n/$cross_n/0")

# dic and cross sizes after list L of the sample book holds N lines.
lists_with() {
  local l=$1 n=$2 d1=$dic_n d2=$dic_n c1=$cross_n c2=$cross_n c3=$cross_n
  case $l in lb) d1=$n ;; lb1) d2=$n ;; cross) c1=$n ;; text) c2=$n ;; page) c3=$n ;; esac
  echo "$d1/$d2 $c1/$c2/$c3"
}
expect_lists() { expect dic "${1% *}"; expect cross "${1#* }"; }

run_case() {
  case $name in
    config-missing | config-empty)
      if [ "$name" = config-missing ]; then
        check_fails "spravka-cli check: the configuration file $book/Data/Shared/config.ini is missing"
      else
        check_fails "config.ini: [Information] value is empty"
      fi
      viewer_start
      settle
      expect modal "Ошибка: $config_error"
      expect title Form1
      exit_status_after_box 255
      ;;
    list-*-missing)
      local l=${name#list-}
      l=${l%-missing}
      check_fails "Cannot open file $book/${list_disk[$l]}"
      case $l in
        lb) cli dict аб; expect_status 1; expect_err "Cannot open file $book/data/Cfg/Lb.bs" ;;
        cross) cli cross к+т; expect_status 1; expect_err "Cannot open file $book/data/Cfg/cross.cd" ;;
      esac
      viewer_start
      settle
      expect modal "Справка: Cannot open file $book/${list_disk[$l]}"
      dismiss_all
      expect_lists "${left_when_missing[$l]}"
      settle  # the page loads on while the box is open
      expect location '\Data\Information\start.htm'
      settle "select 2"
      expect location '\Data\Information\p01.htm'
      close_viewer
      ;;
    list-*-empty | list-*-binary | list-*-50mb-line)
      local l=${name#list-} kind n
      kind=${l#*-}
      l=${l%%-*}
      # The entries as the book's rules count them: one per line break, and a last one without.
      n=$(perl -e 'local $/; my $t = <>; my $n = () = $t =~ /\r\n|\n|\r/g; $n++ if length($t) && $t !~ /[\r\n]\z/; print $n' \
        "$(find "$book" -ipath "*/${list_disk[$l]}")")
      check_fails "lists of different lengths:"
      expect_err_re "has $n( lines|\$)"
      case $l in
        lb)
          cli dict --anywhere вгд
          expect_status 0
          if [ "$kind" = 50mb-line ]; then expect_out "$dic_n"$'\t'"абвгд еёжзи"; fi
          ;;
        cross) cli cross +++; expect_status 0 ;;
      esac
      viewer_starts_clean
      expect_lists "$(lists_with "$l" "$n")"
      settle "select 2"
      expect location '\Data\Information\p01.htm'
      close_viewer
      ;;
    list-*-mixed-ends)
      local l=${name#list-}
      l=${l%-mixed-ends}
      check_ok
      cli dict --anywhere ро
      local dict_out=$out
      cli cross ++++
      local cross_out=$out
      # The same entries as in the sample book.
      [ "$dict_out" = "$("$cli" dict --book "$sample" --anywhere ро)" ] || fail "dict differs from the sample book's"
      [ "$cross_out" = "$("$cli" cross --book "$sample" ++++)" ] || fail "cross differs from the sample book's"
      viewer_starts_clean
      expect_lists "$dic_n/$dic_n $cross_n/$cross_n/$cross_n"
      close_viewer
      ;;
    lists-different-lengths)
      check_fails 'lists of different lengths: \data\Cfg\Lb.bs has 109 lines, \data\Cfg\LB_1.BS has 100' \
        'lists of different lengths: \data\Cfg\cross.cd has 289 lines, \data\Cfg\text.cd has 200' \
        'lists of different lengths: \data\Cfg\cross.cd has 289 lines, \data\Cfg\page.cd has 250' \
        'headword 100 (Хлороз) has no article file name in \data\Cfg\LB_1.BS'
      cli article 105
      expect_status 1
      expect_err "List index out of bounds (105)"
      cli article 5
      expect_status 0
      expect_out "Баобаб"
      cli cross +++++
      expect_status 0
      viewer_starts_clean
      expect_lists "$dic_n/100 $cross_n/200/250"
      close_viewer
      ;;
    contents-missing)
      check_fails "Cannot open file $book/Data/Shared/index.cfg"
      cli toc
      expect_status 1
      expect_err "Cannot open file $book/Data/Shared/index.cfg"
      viewer_start
      settle
      expect modal "Справка: Cannot open file $book/Data/Shared/index.cfg"
      dismiss_all
      expect topics 0
      expect tab 1  # the sequence ended before the contents tab was made active
      expect_lists "0/0 0/0/0"
      close_viewer
      ;;
    contents-empty)
      check_ok
      cli toc
      expect_status 0
      expect_out_lines 0
      viewer_starts_clean
      expect topics 0
      expect location ""
      close_viewer
      ;;
    contents-200k-lines)
      check_ok
      cli toc
      expect_status 0
      expect_out_lines 200000
      expect_out "199999"$'\t'"2"$'\t'"page"$'\t'"Тема 199999"$'\t'"p20.htm"
      viewer_starts_clean
      expect topics 200000
      expect location ""  # topic 0 is a folder
      settle "select 199999"
      expect location '\Data\Information\p20.htm'
      close_viewer
      ;;
    contents-10k-deep)
      check_ok
      cli toc
      expect_status 0
      expect_out "9999"$'\t'"10000"$'\t'"page"$'\t'"Уровень 9999"$'\t'"p01.htm"
      viewer_starts_clean
      expect topics 10000
      expect location '\Data\Information\p01.htm'
      settle "select 9999"  # opens every level above it
      expect location '\Data\Information\p01.htm'
      expect_starts page "Яблоня"
      close_viewer
      ;;
    contents-tab-only)
      check_ok
      cli toc
      expect_status 0
      expect_out "0"$'\t'"0"$'\t'"empty"$'\t'$'\t'
      expect_out "1"$'\t'"0"$'\t'"empty"$'\t'$'\t'
      expect_out "2"$'\t'"1"$'\t'"page"$'\t'"О книге"$'\t'"start.htm"
      viewer_starts_clean
      expect topics $((topics_n + 4))
      settle "select 2"
      expect location '\Data\Information\start.htm'
      close_viewer
      ;;
    contents-angle-brackets)
      check_fails "contents E2 line 1: <<<<" "contents E3 line 2: >>>>" "contents E2 line 3: <><>" "contents E3 line 4: ><><"
      cli toc
      expect_status 0
      expect_err "E2 line 1: <<<<"
      local reports
      reports=$(grep -c '^spravka-cli toc: E[123] line' <<<"$err")
      viewer_start
      settle
      expect_starts modal "Справка: Ошибка E2 в файле дерева для: | <<<<"
      local boxes=0
      while [ -n "$(value modal)" ]; do
        dismiss
        boxes=$((boxes + 1))
        [ "$boxes" -le "$reports" ] || fail "more boxes than reports"
      done
      [ "$boxes" -eq "$reports" ] || fail "$boxes boxes for $reports reports"
      settle
      expect topics 5
      expect location '\Data\Information\start.htm'
      close_viewer
      ;;
    contents-50mb-line)
      check_fails "contents E2 line $((topics_n + 1)): <абвгд" "contents E3 line $((topics_n + 1)): <абвгд"
      cli toc
      expect_status 0
      expect_out "$topics_n"$'\t'"1"$'\t'"page"$'\t'"Длинная тема абвгд"
      viewer_start
      settle
      expect_starts modal "Справка: Ошибка E2 в файле дерева для: | <абвгд еёжзи"
      dismiss_all
      settle
      expect topics $((topics_n + 2))
      settle "select $topics_n"  # its node shows the start of the title
      expect location '\Data\Information\p01.htm'
      close_viewer
      ;;
    page-missing)
      check_fails "contents line 0: the page does not exist: $book/Data/Information/start.htm"
      viewer_starts_clean
      expect location '\Data\Information\start.htm'
      expect page "Страница не найдена Не удается открыть файл $book/Data/Information/start.htm"
      close_viewer
      ;;
    page-empty | page-zero-bytes)
      check_ok
      cli search сад
      expect_status 0
      viewer_starts_clean
      expect location '\Data\Information\start.htm'
      expect page ""
      settle "select 2"
      expect_starts page "Яблоня"
      close_viewer
      ;;
    page-binary)
      check_ok
      cli search сад
      expect_status 0
      viewer_starts_clean
      expect location '\Data\Information\start.htm'
      expect_starts page "‰PNG"
      close_viewer
      ;;
    page-100mb)
      check_ok
      # Over the page size limit: the search skips it as the view does.
      cli search абзац
      expect_status 0
      local paragraphs
      paragraphs=$(LC_ALL=C grep -ao "$(printf 'Абзац' | iconv -f UTF-8 -t CP1251)" "$book/Data/Information/Start.htm" | wc -l)
      expect_out "0"$'\t'"$paragraphs"$'\t'"О книге"
      # The engine lays the page out in a process of its own: the window answers
      # meanwhile, and another page opens over it.
      viewer_start
      ask
      expect modal ""
      settle "select 2"
      expect_starts page "Яблоня"
      close_viewer
      ;;
    page-link-out)
      # Nothing outside the book is read: neither the environment nor the outside page counts.
      SPRAVKA_PROBE_WORD=zzqprobe cli search zzqprobe
      expect_status 0
      expect_out_lines 0
      cli search сад
      expect_status 0
      [ "$out" = "$("$cli" search --book "$sample" сад | grep -v "^[23]"$'\t')" ] || fail "search differs: ${out:0:300}"
      ;;
    page-sparse-huge)
      # A sparse page far over the size limit is skipped at once; the other pages count as in the sample book.
      cli search сад
      expect_status 0
      [ "$out" = "$("$cli" search --book "$sample" сад | grep -v "^0"$'\t')" ] || fail "search differs: ${out:0:300}"
      ;;
    page-bad-charset)
      check_ok
      viewer_starts_clean
      expect_starts page "$title"  # an unknown charset reads as 1251
      local topic
      for topic in 2 3 4; do
        settle "select $topic"
        [ -n "$(value page)" ] || fail "topic $topic shows nothing"
      done
      close_viewer
      ;;
    page-self-links)
      check_ok
      viewer_starts_clean
      expect page "self top empty again"
      expect images "0x0 0x0"  # the page is no picture, and an empty source names nothing: both draw nothing
      close_viewer
      ;;
    page-links-out)
      check_ok
      viewer_starts_clean
      expect page "Ссылки наружу up root file unc ftp js"
      # The book's own image only: the one beside the book draws nothing (an empty picture), and
      # the file URL and the web one are refused before they load.
      expect images "120x120 1x1 0x0 0x0"
      close_viewer
      ;;
    page-unclosed-tags)
      check_ok
      viewer_starts_clean
      expect_starts page "Незакрытые теги"
      settle "select 2"
      expect_starts page "Яблоня"
      close_viewer
      ;;
    page-pipe)
      # A pipe where topic 0's page should be: nothing waits for a writer.
      check_fails "contents line 0: the page is not a regular file: $book/Data/Information/start.htm"
      cli search сад
      expect_status 0
      # The other pages count as in the sample book; topic 0 counts nothing.
      [ "$out" = "$("$cli" search --book "$sample" сад | grep -v "^0"$'\t')" ] || fail "search differs: ${out:0:300}"
      viewer_starts_clean
      expect_starts page "Страница не найдена"
      settle "select 2"
      expect_starts page "Яблоня"
      close_viewer
      ;;
    article-missing | article-directory | article-no-permission)
      local as=()
      if [ "$name" = article-no-permission ] && [ "$(id -u)" -eq 0 ]; then
        # Root reads any file: take a user whom the permissions bind.
        setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null ||
          { echo "SKIP: cannot run as another user here" >&2; exit 77; }
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
      fi
      status=0
      out=$("${as[@]}" "$cli" check --book "$book" 2>"$work/$name.err") || status=$?
      err=$(cat "$work/$name.err")
      expect_status 1
      expect_err "headword 0 (Абажур): Cannot open file $book/data/Term/abazhur.txt"
      status=0
      out=$("${as[@]}" "$cli" article --book "$book" 0 2>"$work/$name.err") || status=$?
      err=$(cat "$work/$name.err")
      expect_status 1
      expect_err "Cannot open file $book/data/Term/abazhur.txt"
      viewer_starts_clean
      expect_lists "$dic_n/$dic_n $cross_n/$cross_n/$cross_n"
      close_viewer
      ;;
    paths-other-case)
      check_ok
      cli article 71
      expect_status 0
      expect_out "Прививка — соединение частей"
      cli search вредители
      expect_status 0
      expect_out "47"$'\t'
      viewer_starts_clean
      expect_starts page "$title"
      expect_lists "$dic_n/$dic_n $cross_n/$cross_n/$cross_n"
      [ "$(value images)" != 16x16 ] || fail "the start page's image did not load"
      settle "select 47"  # "Вредители.HTM" in the contents, "ВРЕДИТЕЛИ.htm" on disk
      expect location '\Data\Information\Вредители.HTM'
      expect_starts page "Вредители и болезни"
      close_viewer
      ;;
    skin-binary | skin-pipe)
      if [ "$name" = skin-pipe ]; then check_fails "the skin $book/Data/skins/myskin.mskn is not a regular file"; else check_ok; fi
      viewer_starts_clean
      expect title "$title"
      expect_starts page "$title"
      close_viewer
      ;;
    config-huge | config-pipe)
      local why="larger than 1 MB"
      [ "$name" = config-huge ] || why="not a regular file"
      check_fails "the configuration file $book/Data/Shared/config.ini is $why"
      viewer_start
      settle
      expect modal "Ошибка: $config_error"
      exit_status_after_box 255
      ;;
    contents-huge)
      check_fails "Cannot open file $book/Data/Shared/index.cfg (larger than 256 MB)"
      viewer_start
      settle
      expect modal "Справка: Cannot open file $book/Data/Shared/index.cfg"
      dismiss_all
      expect topics 0
      close_viewer
      ;;
    list-*-huge)
      local l=${name#list-}
      l=${l%-huge}
      check_fails "Cannot open file $book/${list_disk[$l]} (larger than 128 MB)"
      viewer_start
      settle
      expect modal "Справка: Cannot open file $book/${list_disk[$l]}"
      dismiss_all
      expect_lists "${left_when_missing[$l]}"
      close_viewer
      ;;
    skin-huge | skin-device)
      local why="larger than 1 MB"
      [ "$name" = skin-huge ] || why="not a regular file"
      check_fails "the skin $book/Data/skins/myskin.mskn is $why"
      viewer_starts_clean
      expect title "$title"
      close_viewer
      ;;
    skin-url-pipe)
      # The skin's url()s name pipes inside and outside the book: none is waited on.
      check_ok
      viewer_starts_clean
      expect title "$title"
      close_viewer
      ;;
    skin-url-outside)
      check_ok
      command -v strace >/dev/null || { echo "SKIP: no strace" >&2; exit 77; }
      coproc VIEWER {
        # The leak checker cannot run under ptrace.
        ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SPRAVKA_STATE_ON_STDIN=1 exec strace -f -qq -e trace=open,openat -o "$work/$name.strace" "$spravka" "$book" \
          2>>"$work/$name.viewer.err"
      }
      viewer_pid=$VIEWER_PID viewer_in=${VIEWER[1]} viewer_out=${VIEWER[0]}
      settle
      expect shown 1
      close_viewer
      grep -q 'myskin\.mskn' "$work/$name.strace" || fail "strace saw no open of the skin"
      ! grep -E '"[^"]*outside-skin-url-outside' "$work/$name.strace" ||
        fail "a file outside the book was opened: $(grep -m1 outside-skin-url-outside "$work/$name.strace")"
      ;;
    article-huge | article-5mb-line)
      if [ "$name" = article-huge ]; then
        check_fails "headword 0 (Абажур): Cannot open file $book/data/Term/abazhur.txt (larger than 16 MB)"
      else
        check_ok
      fi
      viewer_starts_clean
      # As a reader opens it: "Словарь", a query, a click on the headword.
      json() { ask json; jq -r "$1" <<<"$state"; }
      centre() { json "$1.geometry | \"\\(.x + (.w / 2 | floor)) \\(.y + (.h / 2 | floor))\""; }
      # until_json TEST [SECONDS [quiet]]: asks until the jq test holds.
      until_json() {
        local deadline=$((SECONDS + ${2:-120}))
        while [ $SECONDS -lt $deadline ]; do
          ask json
          jq -e "$1" <<<"$state" >/dev/null && return 0
        done
        [ -n "${3:-}" ] || fail "not so within ${2:-120} s: $1"
        return 1
      }
      # shellcheck disable=SC2046
      xdotool mousemove $(centre .windows.Form1.widgets.BtnDic) click 1
      until_json '.windows.FormDic.visible'
      xdotool windowfocus --sync "$(json .windows.FormDic.winId)"
      # A loaded server can lose a typed Cyrillic letter: type again until the edit holds the query.
      local typed
      for typed in 1 2 3 4 5 0; do
        [ "$typed" -ne 0 ] || fail "the query never arrived whole in the edit"
        # shellcheck disable=SC2046
        xdotool mousemove $(centre .windows.FormDic.widgets.EditFind) click 1
        xdotool key End shift+Home BackSpace
        xdotool type --delay 50 абаж
        until_json '.windows.FormDic.widgets.EditFind.text == "абаж"' 10 quiet && break
      done
      xdotool key Return
      until_json '.windows.FormDic.widgets.SeSkinListBox1.count > 0'
      # shellcheck disable=SC2046
      xdotool mousemove $(json '.windows.FormDic.widgets.SeSkinListBox1.items[0].geometry | "\(.x + 20) \(.y + (.h / 2 | floor))"') click 1
      if [ "$name" = article-huge ]; then
        settle
        expect modal "Справка: Cannot open file $book/data/Term/abazhur.txt"
        dismiss
      else
        # The window answers with the article open and its headword selected.
        until_json '.windows.FormDicShow.widgets.RichEdit1.selectedText == "Абажур"'
      fi
      ask
      close_viewer
      ;;
    *) fail "no expectations for this case" ;;
  esac
}

if [ "$stage" = run ]; then
  run_case
  exit 0
fi

"$here/../data/make_broken_books.sh" "$sample" "$work" "$name"
# Read-only twice over: no write permission, and where the system allows it
# a read-only mount in a private mount namespace, which binds even root.
chmod -R a-w "$book"
before=$(manifest "$book")
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  echo "the book is mounted read-only" >>"$log"
  unshare -m bash -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" && shift && exec "$@"' \
    _ "$book" "$0" --run "$@"
else
  "$0" --run "$@"
fi
after=$(manifest "$book")
[ "$before" = "$after" ] || fail "the book changed: $(diff <(echo "$before") <(echo "$after") | head -n 5)"
chmod -R u+w "$book"
rm -rf "$book" "$work/outside-$name"
echo "ok: $name"
