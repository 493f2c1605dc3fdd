#!/usr/bin/env bash
# A reader's walk through the real viewer in a real window: the contents tree,
# the full-text search with its red marking, find in page, the crossword, the
# dictionary, Back and Forward over all three origins, zoom, About. Clicks and
# keys come from xdotool at places the viewer's own state query gives; every
# check reads the viewer's state, never pixels. A screenshot of each step is
# kept as walk-NN-name.png, and one of the main window alone.
set -euo pipefail
export LC_ALL=C.UTF-8  # xdotool reads the typed text in the locale's encoding
spravka=$1 book=$2 shots=$3 close_window=$4
here=$(dirname "$0")
source "$here/state_query.sh"
mkdir -p "$shots"
rm -f "$shots"/walk-*.png "$shots/main-window.png" "$shots/state-at-failure.json"
STATE_KEEP_DIR=$shots

step=0
shot() {
  step=$((step + 1))
  local file
  file=$(printf '%s/walk-%02d-%s.png' "$shots" "$step" "$1")
  import -window root "$file"
  echo "screenshot: $file"
}

click_at() {
  # The server takes the move before the click; no --sync, which waits for
  # a move that never comes when the pointer is there already.
  # shellcheck disable=SC2086
  xdotool mousemove $1 click "${2:-1}"
}

# Clicks the middle of a widget of a window, by their object names.
click_widget() {
  local window=$1 widget=$2
  click_at "$(state_centre ".windows.$window.widgets.$widget.geometry")" "${3:-1}"
}

# Clicks the first line in view of a list or tree that passes a jq test
# (on .row, .text, .topic, ...), once there is one.
click_item() {
  local window=$1 widget=$2 test=$3 button=${4:-1}
  state_wait "[.windows.$window.widgets.$widget.items[] | select($test)] | length > 0" "$widget shows a line where $test"
  local at
  at=$(jq -r "[.windows.$window.widgets.$widget.items[] | select($test)][0].geometry |
              \"\\(.x + 20) \\(.y + (.h / 2 | floor))\"" "$STATE_FILE")
  click_at "$at" "$button"
}

focus_window() {
  xdotool windowfocus --sync "$(state ".windows.$1.winId")"
}

# Types into a line edit of a window: focus, select what is there, type.
type_into() {
  local window=$1 widget=$2 text=$3
  focus_window "$window"
  click_widget "$window" "$widget"
  xdotool key End shift+Home BackSpace
  xdotool type --delay 30 "$text"
  state_wait ".windows.$window.widgets.$widget.text == $(jq -Rn --arg t "$text" '$t')" "$widget holds \"$text\""
}

# The book's own lists, to know what to expect without hard-coding it.
book_list() {
  iconv -f CP1251 -t UTF-8 "$(find "$book" -ipath "*/$1" | head -n1)" | tr -d '\r'
}
topic_file() {  # the page file of a topic, from the contents file
  book_list 'data/shared/index.cfg' | sed -n "$(($1 + 1))p" | sed -n 's/.*<file=\([^>]*\)>.*/\1/p'
}
same_page() {  # the page location names this file, letter case aside
  printf '(.page.location | ascii_downcase | endswith("%s" | ascii_downcase))' "$1"
}

# Every text typed here is Russian: with the Russian layout in force, xdotool
# finds each key in the keymap and never has to remap one for a moment, which
# the viewer may read before it hears of the new map.
setxkbmap -layout ru
state_start "$spravka" "$book"
main=$(jq -r '.windows.Form1.winId' "$STATE_FILE")

# 1. The viewer starts on the book's first topic.
state_wait '.page.busy == false and .page.location != ""' "the first page loads"
state_assert ".treeTopic == 0 and .activeTab == 0" "topic 0 is selected on the contents tab"
state_assert ".history.len == 1 and .history.pos == 0" "one history entry"
state_assert "$(same_page "$(topic_file 0)")" "the page of topic 0 is shown"
state_assert '.windows.Form1.widgets.SeSkinBtnBack.enabled == false and .windows.Form1.widgets.SeSkinBtnForward.enabled == false' \
  "Back and Forward are disabled"
shot start

# 2. A page from the tree: open the first folder, then its first page.
xdotool windowfocus --sync "$main"
folder=$(( $(book_list 'data/shared/index.cfg' | grep -vn '<file=' | head -n1 | cut -d: -f1) - 1 ))  # the first line without a page
click_item Form1 TreeCat ".topic == $folder"
xdotool key Right
state_wait "[.windows.Form1.widgets.TreeCat.items[] | select(.topic == $folder)][0].expanded" "the folder opens"
tree_topic=$(( $(state "[.windows.Form1.widgets.TreeCat.items[] | select(.topic > $folder)][0].topic") ))
tree_file=$(topic_file "$tree_topic")
[ -n "$tree_file" ] || state_fail "topic $tree_topic has no page"
click_item Form1 TreeCat ".topic == $tree_topic"
state_wait ".page.busy == false and $(same_page "$tree_file")" "topic $tree_topic's page opens from the tree"
state_assert ".treeTopic == $tree_topic and .history.entries[.history.pos] == {index: $tree_topic, origin: 0}" \
  "the tree's topic is the current history entry, origin 0"
state_assert '.windows.Form1.widgets.SeSkinBtnBack.enabled' "Back is enabled"
state_assert '.page.redStretches == 0' "a page from the tree has no marks"
shot tree-page

# 3. Full-text search: the first result opens by itself, with the word marked
# red; then another result is opened by a click.
query=полив
click_at "$(state_centre '.windows.Form1.widgets.SeSkinPageControl1.tabs[1].geometry')"
state_wait '.activeTab == 1' "the search tab comes to the front"
type_into Form1 EditGlobalSearch "$query"
state_assert '.windows.Form1.widgets.ButtonGlobalSearch.enabled' "\"Искать\" is enabled for a query"
xdotool key Return
state_wait '.windows.Form1.widgets.LBGlobalSearch.count > 1 and .page.busy == false' "the search finds more than one topic"
state_assert ".lastSearchQuery == \"$query\" and .searchHits == .windows.Form1.widgets.LBGlobalSearch.count" \
  "the query is remembered and every hit has its line"
state_assert '.windows.Form1.widgets.LBGlobalSearch.selectedRow == 0' "the first result is selected"
first_topic=$(jq -r '.history.entries[.history.pos].index' "$STATE_FILE")
state_assert ".history.entries[.history.pos].origin == 1 and .history.len == 3" "the first result opened, origin 1"
state_assert "$(same_page "$(topic_file "$first_topic")")" "the first result's page is shown"
first_line=$(jq -r '.windows.Form1.widgets.LBGlobalSearch.items[0].text' "$STATE_FILE")
first_count=${first_line##*$'\t'}
state_assert ".page.redStretches == $first_count and ([.page.redTexts[] | test(\"^$query\$\"; \"i\")] | all)" \
  "the query is marked red in the first result, all $first_count times"
shot search-first-result
import -window "$main" "$shots/main-window.png"  # the main window alone, as the README shows it
second_line=$(jq -r '.windows.Form1.widgets.LBGlobalSearch.items[1].text' "$STATE_FILE")
second_count=${second_line##*$'\t'}
click_item Form1 LBGlobalSearch '.row == 1'
state_wait '.history.len == 4 and .page.busy == false' "a click on the second result opens it"
search_topic=$(jq -r '.history.entries[.history.pos].index' "$STATE_FILE")
state_assert ".history.entries[.history.pos].origin == 1 and .windows.Form1.widgets.LBGlobalSearch.selectedRow == 1" \
  "the second result is open, origin 1"
state_assert "$(same_page "$(topic_file "$search_topic")")" "the second result's page is shown"
state_assert ".page.redStretches == $second_count" "every one of the $second_count occurrences is marked red"
state_assert "[.page.redTexts[] | test(\"^$query\$\"; \"i\")] | all" "the marks are the query"
shot search-second-result

# 4. Find in page, on the page of the second result, which holds the query
# $second_count times: each "Найти" selects the next, then the end is announced.
click_widget Form1 SeSkinBtnFind
state_wait '.windows.FormFind.title == "Поиск текста"' "the find dialog \"Поиск текста\" opens"
state_assert '.windows.Form1.widgets.SeSkinBtnFind.checked' "\"Поиск\" stays down while the dialog is shown"
type_into FormFind EditFind "$query"
previous=-1
for ((n = 1; n <= second_count; n++)); do
  xdotool key Return
  state_wait ".page.selectionStart > $previous" "find $n moves on"
  state_assert ".page.selectedText | test(\"^$query\$\"; \"i\")" "find $n selects the query"
  previous=$(jq -r '.page.selectionStart' "$STATE_FILE")
  if [ "$n" -eq 1 ]; then shot find-in-page; fi
done
xdotool key Return
state_wait '[.windows[] | select(.text == "Поиск в документе завершен.")] | length == 1' "the end of the page is announced"
state_assert '.page.selectedText == ""' "the selection is cleared at the end"
shot find-end
xdotool key Return
state_wait '[.windows[] | select(.text == "Поиск в документе завершен.")] | length == 0' "the message closes"
focus_window FormFind
xdotool key Escape
state_wait '.windows.FormFind == null' "Escape hides the find dialog"
state_assert '.windows.Form1.widgets.SeSkinBtnFind.checked == false' "\"Поиск\" comes up"
# Ctrl+F opens it again ("F" is "А" on the Russian layout); "Закрыть" closes it.
xdotool windowfocus --sync "$main"
xdotool key ctrl+Cyrillic_a
state_wait ".windows.FormFind.visible" "Ctrl+F opens the find dialog"
click_widget FormFind SeSkinBtnCancel
state_wait ".windows.FormFind == null and .windows.Form1.widgets.SeSkinBtnFind.checked == false" \
  "\"Закрыть\" hides it and \"Поиск\" comes up"

# 5. Crossword: a pattern with unknown letters, then a word's page.
pattern=ЯБЛ+++
click_at "$(state_centre '.windows.Form1.widgets.SeSkinPageControl1.tabs[2].geometry')"
state_wait '.activeTab == 2' "the crossword tab comes to the front"
type_into Form1 EditFind "$pattern"
xdotool key Return
state_wait '.windows.Form1.widgets.LBKrswrd.count > 0 and .windows.Form1.widgets.LBKrswrd.enabled' "the pattern finds words"
state_assert '[.windows.Form1.widgets.LBKrswrd.items[].text | test("^ЯБЛ...$"; "i")] | all' "every word fits the pattern"
click_item Form1 LBKrswrd '.row == 0'
state_wait '.history.len == 5 and .page.busy == false' "a click on the first word opens its page"
cross_word=$(jq -r '.history.entries[.history.pos].index' "$STATE_FILE")
state_assert ".history.entries[.history.pos].origin == 2 and .windows.Form1.widgets.LBKrswrd.selectedRow == 0" \
  "the word's page is open, origin 2"
cross_page=$(book_list 'data/cfg/page.cd' | sed -n "$((cross_word + 1))p")
cross_text=$(book_list 'data/cfg/text.cd' | sed -n "$((cross_word + 1))p")
state_assert "$(same_page "$cross_page.htm")" "the page the word's line names is shown"
state_assert ".page.selectedText | test(\"^$cross_text\$\"; \"i\")" \
  "the word's text \"$cross_text\" is selected"
state_assert '.page.selectionTop >= 0 and (.page.selectionTop < 40 or .page.scroll == .page.scrollMax)' \
  "the word's text is at the top of the view, or as near as the page lets it"
shot crossword-page

# 6. Dictionary: the dialog, a query, an article with its headword selected.
click_widget Form1 BtnDic
state_wait '.windows.FormDic.visible' "the dictionary dialog opens"
state_assert '.windows.Form1.widgets.BtnDic.checked' "\"Словарь\" stays down while the dialog is shown"
dic_query=удобр
type_into FormDic EditFind "$dic_query"
xdotool key Return
state_wait '.windows.FormDic.widgets.SeSkinListBox1.count > 0' "the dictionary finds headwords"
state_assert "[.windows.FormDic.widgets.SeSkinListBox1.items[].text | test(\"$dic_query\"; \"i\")] | all" \
  "every headword holds the query"
headword=$(jq -r '.windows.FormDic.widgets.SeSkinListBox1.items[0].text' "$STATE_FILE")
click_item FormDic SeSkinListBox1 '.row == 0'
state_wait '.windows.FormDicShow.visible' "the article window opens"
state_assert ".windows.FormDicShow.widgets.RichEdit1.textLength > 0" "the article has text"
state_assert ".windows.FormDicShow.widgets.RichEdit1.selectedText == \"$headword\"" "the headword \"$headword\" is selected"
state_assert ".history.len == 5 and .history.pos == 4" "the dictionary leaves the history alone"
shot dictionary-article
focus_window FormDicShow
xdotool key Escape
state_wait '.windows.FormDicShow == null' "Escape hides the article window"
click_widget FormDic SeSkinBtnCancel
state_wait '.windows.FormDic == null' "\"Закрыть\" hides the dictionary dialog"
state_assert '.windows.Form1.widgets.BtnDic.checked == false' "\"Словарь\" comes up"

# 7. Back and Forward over all three origins: each entry brings back its page,
# its tab and its line.
back_to_search() {  # row topic
  state_wait ".page.busy == false and $(same_page "$(topic_file "$2")")" "Back shows the page of result $1"
  state_assert ".activeTab == 1 and .windows.Form1.widgets.LBGlobalSearch.selectedRow == $1" \
    "the search tab and result line $1 come back"
}
xdotool windowfocus --sync "$main"
click_widget Form1 SeSkinBtnBack
back_to_search 1 "$search_topic"
state_assert ".page.redStretches == $second_count" "the query is marked again"
state_assert '.windows.Form1.widgets.SeSkinBtnForward.enabled' "Forward is enabled"
shot back-to-search
click_widget Form1 SeSkinBtnBack
back_to_search 0 "$first_topic"
state_assert ".page.redStretches == $first_count" "the query is marked again there too"
click_widget Form1 SeSkinBtnBack
state_wait ".page.busy == false and $(same_page "$tree_file")" "Back shows the tree's page"
state_assert ".activeTab == 0 and .treeTopic == $tree_topic and .history.pos == 1" "the contents tab and its node come back"
state_assert '.page.redStretches == 0' "a page from the tree is not marked"
shot back-to-tree
click_widget Form1 SeSkinBtnBack
state_wait ".page.busy == false and $(same_page "$(topic_file 0)") and .treeTopic == 0" "Back reaches the first page"
state_assert '.windows.Form1.widgets.SeSkinBtnBack.enabled == false and .history.pos == 0' "Back is disabled at the start"
for pos in 1 2 3 4; do
  click_widget Form1 SeSkinBtnForward
  state_wait ".history.pos == $pos and .page.busy == false" "Forward to entry $pos"
done
state_wait ".page.busy == false and $(same_page "$cross_page.htm")" "Forward shows the crossword page again"
state_assert ".activeTab == 2 and .windows.Form1.widgets.LBKrswrd.selectedRow == 0" "the crossword tab and its line come back"
state_assert ".page.selectedText | test(\"^$cross_text\$\"; \"i\")" "the word's text is selected again"
state_assert '.windows.Form1.widgets.SeSkinBtnForward.enabled == false and .history.len == 5' \
  "Forward is disabled at the end; nothing was recorded"
shot forward-to-crossword

# 8. Zoom: up to the largest size, down to the smallest, back to the middle.
zoom_font() { jq -r '.page.textPixelSize' "$STATE_FILE"; }
state_assert '.page.zoom == 2' "the page is at the middle zoom level"
middle_font=$(zoom_font)
for level in 3 4; do
  click_widget Form1 BtnZoomIn
  state_wait ".page.zoom == $level" "Увеличить: level $level"
done
state_assert ".page.textPixelSize > $middle_font" "the text is larger"
state_assert '.windows.Form1.widgets.BtnZoomIn.enabled == false' "Увеличить is disabled at the largest size"
shot zoom-largest
for level in 3 2 1 0; do
  click_widget Form1 BtnZoomOut
  state_wait ".page.zoom == $level" "Уменьшить: level $level"
done
state_assert ".page.textPixelSize < $middle_font" "the text is smaller"
state_assert '.windows.Form1.widgets.BtnZoomOut.enabled == false and .windows.Form1.widgets.BtnZoomIn.enabled' \
  "Уменьшить is disabled at the smallest size"
shot zoom-smallest
for level in 1 2; do
  click_widget Form1 BtnZoomIn
  state_wait ".page.zoom == $level" "Увеличить: level $level"
done
state_assert ".page.textPixelSize == $middle_font and .history.len == 5" "the middle size is back and the page stays"

# 9. About: opened by its button, closed by Escape, opened again, closed by OK.
title=$(jq -r '.windows.Form1.title' "$STATE_FILE")
click_widget Form1 BtnAbout
state_wait '.windows.FormAbout.visible' "the About dialog opens"
version=$("$spravka" --version | head -n1 | cut -d' ' -f2)
state_assert ".windows.FormAbout.title == \"О программе — версия $version\" and .windows.FormAbout.modal" \
  "it is modal, titled \"О программе\" with the version"
state_assert ".windows.FormAbout.widgets.laVersion.text == \"$title\"" "it names the book"
shot about
focus_window FormAbout
xdotool key Escape
state_wait '.windows.FormAbout == null' "Escape closes About"
xdotool windowfocus --sync "$main"
click_widget Form1 BtnAbout
state_wait '.windows.FormAbout.visible' "the About dialog opens again"
click_widget FormAbout BtnOk
state_wait '.windows.FormAbout == null' "OK closes About"

state_stop "$close_window"
