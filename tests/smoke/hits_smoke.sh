#!/usr/bin/env bash
# F3 in a real window: a search's page opens at its top with its red words
# far below; F3 brings the first into the visible part of the view, the
# counter at the page's bottom right reads "1 из N", Shift+F3 then goes round
# to the last. The page is a long one put into a copy of the sample book.
set -euo pipefail
export LC_ALL=C.UTF-8
spravka=$1 book=$2 shots=$3 close_window=$4
here=$(dirname "$0")
source "$here/state_query.sh"
mkdir -p "$shots"
STATE_KEEP_DIR=$shots

copy=$(mktemp -d)
cp -r "$book/." "$copy/"
chmod -R u+w "$copy"
page=$(find "$copy" -ipath '*/data/information/p07.htm' | head -n1)
[ -n "$page" ] || state_fail "the sample book has no p07.htm"
{
  printf '<html><head><meta charset="windows-1251"></head><body>'
  for i in $(seq 0 399); do
    printf '<p>Абзац %d о грядках и посадках.' "$i"
    case $i in 150 | 260 | 390) printf ' Черемша растёт в тени.' ;; esac
    printf '</p>'
  done
  printf '</body></html>'
} | iconv -f UTF-8 -t CP1251 >"$page"

setxkbmap -layout ru
state_start "$spravka" "$copy"
trap 'kill "$STATE_PID" 2>/dev/null || true; rm -rf "$STATE_DIR" "$copy"' EXIT
main=$(jq -r '.windows.Form1.winId' "$STATE_FILE")
state_wait '.page.busy == false and .page.location != ""' "the first page loads"

xdotool windowfocus --sync "$main"
# shellcheck disable=SC2046
xdotool mousemove $(state_centre '.windows.Form1.widgets.SeSkinPageControl1.tabs[1].geometry') click 1
state_wait '.activeTab == 1' "the search tab comes to the front"
# shellcheck disable=SC2046
xdotool mousemove $(state_centre '.windows.Form1.widgets.EditGlobalSearch.geometry') click 1
xdotool type --delay 30 "черемша"
xdotool key Return
state_wait '.windows.Form1.widgets.LBGlobalSearch.count == 1 and .page.busy == false and .page.redStretches == 3' \
  "the search opens the long page with its three red words"
state_assert '.page.scroll == 0 and .page.currentHit == 0' "the page opens at its top, before its first hit"
state_assert '.windows.Form1.widgets.LabelHitCounter.visible and .windows.Form1.widgets.LabelHitCounter.text == "— из 3"' \
  "the counter tells the three red words"

xdotool key F3
state_wait '.page.currentHit == 1 and .page.currentHitTop >= 0 and .page.busy == false' "F3 goes to the first red word"
state_assert '.page.scroll > 0' "the page has scrolled to it"
state_assert '.page.currentHitTop >= 0 and .page.currentHitBottom <= .page.geometry.h' \
  "the hit is inside the visible part of the view"
state_assert '.windows.Form1.widgets.LabelHitCounter.text == "1 из 3"' "the counter reads 1 из 3"
# The counter sits over the view's bottom-right corner.
state_assert '(.windows.Form1.widgets.LabelHitCounter.geometry | .x + .w) <= (.page.geometry | .x + .w) and
              (.windows.Form1.widgets.LabelHitCounter.geometry | .y + .h) <= (.page.geometry | .y + .h) and
              (.windows.Form1.widgets.LabelHitCounter.geometry.x) > (.page.geometry | .x + .w / 2)' \
  "the counter is at the bottom right of the page"
import -window root "$shots/hits-first.png"

xdotool key shift+F3
state_wait '.page.currentHit == 3 and .page.busy == false' "Shift+F3 before the first goes round to the last"
state_assert '.page.currentHitTop >= 0 and .page.currentHitBottom <= .page.geometry.h' "the last is in view too"
state_assert '.windows.Form1.widgets.LabelHitCounter.text == "3 из 3"' "the counter reads 3 из 3"
import -window root "$shots/hits-last.png"

state_stop "$close_window"
echo "ok: the real window steps through the red words"
