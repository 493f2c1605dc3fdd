#!/usr/bin/env bash
# Builds the corpus of broken books: each case is a copy of the sample book
# spoiled in one way, made under OUT/CASE. Nothing here is committed as
# binary data; large and binary files are made from the book's own bytes.
# Usage: make_broken_books.sh SAMPLE_BOOK OUT [CASE...]   (no CASE: every case)
#        make_broken_books.sh --list
set -eu  # no pipefail: the generators end by cutting endless streams short
export LC_ALL=C

# 1251 text from UTF-8.
cp1251() { iconv -f UTF-8 -t CP1251; }
# N bytes of binary data (zero bytes, high bytes, every line end), the same every time.
binary() {
  local n=$1 seed
  seed=$({ cat "$sample/Data/Information/Img/Roza.PNG"; gzip -9 -n -c "$sample/Data/Information/p01.htm"; } | base64 -w0)
  for ((i = 0; i <= n / 1024; ++i)); do base64 -d <<<"$seed"; done | head -c "$n"
}
# Mixed line ends: CR LF, LF and CR in turn.
mixed_ends() { tr -d '\r' | awk '{ printf "%s%s", $0, (NR % 3 == 0 ? "\r\n" : NR % 3 == 1 ? "\n" : "\r") }'; }
# A line of N bytes of 1251 letters without a line break.
long_line() { yes "$(printf 'абвгд еёжзи ' | cp1251)" | tr -d '\n' | head -c "$1"; }

# The five lists by their names in the book.
declare -A list_file=([lb]=Data/CFG/lb.bs [lb1]=Data/CFG/LB_1.bs [cross]=Data/CFG/Cross.cd
                      [text]=Data/CFG/Text.CD [page]=Data/CFG/page.cd)

cases=(config-missing config-empty)
for l in lb lb1 cross text page; do
  cases+=("list-$l-missing" "list-$l-empty" "list-$l-binary" "list-$l-mixed-ends" "list-$l-50mb-line")
done
cases+=(lists-different-lengths
        contents-missing contents-empty contents-200k-lines contents-10k-deep contents-tab-only contents-angle-brackets
        contents-50mb-line
        page-missing page-empty page-zero-bytes page-binary page-100mb page-bad-charset page-self-links page-links-out
        page-unclosed-tags page-pipe page-link-out page-sparse-huge article-missing article-directory article-no-permission paths-other-case skin-binary skin-pipe)
# Hostile files: well over their size limit (sparse, taking no disk space; the
# unit tests use 100 GB, here every file is hashed before and after the run),
# no regular file, or a skin reaching out of the book.
cases+=(config-huge config-pipe contents-huge article-huge article-5mb-line skin-huge skin-device skin-url-pipe
        skin-url-outside)
for l in lb lb1 cross text page; do cases+=("list-$l-huge"); done

build_case() {
  local name=$1 b=$2
  case $name in
    config-missing) rm "$b/Data/Shared/config.ini" ;;
    config-empty) : >"$b/Data/Shared/config.ini" ;;
    list-*-missing) local l=${name#list-}; rm "$b/${list_file[${l%-missing}]}" ;;
    list-*-empty) local l=${name#list-}; : >"$b/${list_file[${l%-empty}]}" ;;
    list-*-binary) local l=${name#list-}; binary 65536 >"$b/${list_file[${l%-binary}]}" ;;
    list-*-mixed-ends)
      local l=${name#list-} f
      f=$b/${list_file[${l%-mixed-ends}]}
      mixed_ends <"$f" >"$f.new" && mv "$f.new" "$f" ;;
    list-*-50mb-line) local l=${name#list-}; long_line $((50 << 20)) >>"$b/${list_file[${l%-50mb-line}]}" ;;
    lists-different-lengths)
      # Fewer article names than headwords, fewer texts and pages than words.
      head -n 100 "$b/Data/CFG/LB_1.bs" >"$b/x" && mv "$b/x" "$b/Data/CFG/LB_1.bs"
      head -n 200 "$b/Data/CFG/Text.CD" >"$b/x" && mv "$b/x" "$b/Data/CFG/Text.CD"
      head -n 250 "$b/Data/CFG/page.cd" >"$b/x" && mv "$b/x" "$b/Data/CFG/page.cd" ;;
    contents-missing) rm "$b/Data/Shared/Index.cfg" ;;
    contents-empty) : >"$b/Data/Shared/Index.cfg" ;;
    contents-200k-lines)
      # Folders of ten pages each, every page one of the book's.
      awk 'BEGIN { for (i = 0; i < 200000; ++i) {
                     if (i % 11 == 0) printf "Раздел %d\r\n", i / 11;
                     else printf "\tТема %d<file=p%02d.htm>\r\n", i, i % 33 + 1 } }' | cp1251 >"$b/Data/Shared/Index.cfg" ;;
    contents-10k-deep)
      awk 'BEGIN { t = ""; for (i = 0; i < 10000; ++i) { printf "%sУровень %d<file=p01.htm>\r\n", t, i; t = t "\t" } }' |
        cp1251 >"$b/Data/Shared/Index.cfg" ;;
    contents-tab-only)
      { printf '\t\r\n\t\t\t\r\n'; cat "$sample/Data/Shared/Index.cfg"; printf '\t\r\n\t\t\r\n'; } >"$b/Data/Shared/Index.cfg" ;;
    contents-angle-brackets)
      {
        printf 'О книге<file=start.htm>\r\n'
        printf '%s\r\n' "$(yes '<' | head -n 3000 | tr -d '\n')"
        printf '%s\r\n' "$(yes '>' | head -n 3000 | tr -d '\n')"
        printf '%s\r\n' "$(yes '<>' | head -n 2000 | tr -d '\n')"
        printf '\t%s<file=p01.htm>\r\n' "$(yes '><' | head -n 2000 | tr -d '\n')"
      } | cp1251 >"$b/Data/Shared/Index.cfg" ;;
    contents-50mb-line)
      # A topic of a 50 MB title, and a 50 MB line that the parser reports.
      { printf 'Длинная тема ' | cp1251; long_line $((50 << 20)); printf '<file=p01.htm>\r\n<'; long_line $((50 << 20)); printf '\r\n'; } \
        >>"$b/Data/Shared/Index.cfg" ;;
    page-missing) rm "$b/Data/Information/Start.htm" ;;
    page-empty) printf '<html><head></head><body></body></html>' >"$b/Data/Information/Start.htm" ;;
    page-zero-bytes) : >"$b/Data/Information/Start.htm" ;;
    page-binary) binary 262144 >"$b/Data/Information/Start.htm" ;;
    page-100mb)
      {
        printf '<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251"></head><body>\r\n'
        awk 'BEGIN { for (i = 0; i < 1700000; ++i) printf "<p>Абзац %d: яблоня, груша, вишня; полив и обрезка сада.</p>\r\n", i }' |
          cp1251 | head -c $((100 << 20))
        printf '</body></html>\r\n'
      } >"$b/Data/Information/Start.htm" ;;
    page-bad-charset)
      # Topic 0 declares a charset that does not exist; others an empty one, a
      # quoted nonsense and UTF-8 over 1251 bytes.
      local f
      sed 's/charset=windows-1251/charset=x-no-such-charset-42/' "$sample/Data/Information/Start.htm" >"$b/Data/Information/Start.htm"
      sed 's/charset=windows-1251/charset=/' "$sample/Data/Information/p01.htm" >"$b/Data/Information/p01.htm"
      sed 's/charset=windows-1251/charset="\x27\x27\x27/' "$sample/Data/Information/p02.htm" >"$b/Data/Information/p02.htm"
      sed 's/charset=windows-1251/charset=utf-8/' "$sample/Data/Information/p03.htm" >"$b/Data/Information/p03.htm" ;;
    page-self-links)
      {
        printf '<html><head><meta http-equiv="refresh" content="0; url=start.htm"><link rel="stylesheet" href="start.htm"></head><body>\r\n'
        printf '<a name="top"></a><a href="start.htm">self</a> <a href="#top">top</a> <a href="">empty</a> '
        printf '<a href="./START.HTM#top">again</a> <img src="start.htm"> <img src="">\r\n</body></html>\r\n'
      } >"$b/Data/Information/Start.htm" ;;
    page-links-out)
      # Outside files to reach for: a page and an image beside the book.
      mkdir -p "$b/../outside-$name"
      cp "$sample/Data/Information/Img/Roza.PNG" "$b/../outside-$name/secret.png"
      {
        printf '<html><body><p>Ссылки наружу</p>\r\n' | cp1251
        printf '<a href="../../../../../../etc/passwd">up</a> <a href="/etc/passwd">root</a> '
        printf '<a href="file:///etc/passwd">file</a> <a href="\\\\server\\share\\x.htm">unc</a> '
        printf '<a href="ftp://example.invalid/">ftp</a> <a href="javascript:alert(1)">js</a>\r\n'
        printf '<img src="Img/Roza.PNG"> <img src="../../../outside-%s/secret.png"> ' "$name"
        printf '<img src="file://%s"> <img src="http://example.invalid/x.png">\r\n' "$(cd "$b/.." && pwd)/outside-$name/secret.png"
        printf '<link rel="stylesheet" href="../../../../../../etc/passwd"></body></html>\r\n'
      } >"$b/Data/Information/Start.htm" ;;
    page-unclosed-tags)
      {
        printf '<html><body><p>Незакрытые теги' | cp1251
        for _ in $(seq 1 20); do printf '<table><tr><td><b><i><u><font color=red><a href="p01.htm">'; done
        yes '<div><span><ul><li><blockquote>' | head -n 2000 | tr -d '\n'
        printf '<a href="p01.htm'
      } >"$b/Data/Information/Start.htm" ;;
    page-pipe) rm "$b/Data/Information/Start.htm" && mkfifo "$b/Data/Information/Start.htm" ;;
    page-link-out)
      # Topic 2's page links to the process's environment, topic 3's to a page outside the book.
      mkdir -p "$b/../outside-$name"
      printf '<p>сад сад сад</p>\r\n' | cp1251 >"$b/../outside-$name/secret.htm"
      ln -sf /proc/self/environ "$b/Data/Information/p01.htm"
      ln -sf "$(cd "$b/.." && pwd)/outside-$name/secret.htm" "$b/Data/Information/p02.htm" ;;
    page-sparse-huge) rm "$b/Data/Information/Start.htm" && truncate -s 256M "$b/Data/Information/Start.htm" ;;
    article-missing) rm "$b/Data/term/abazhur.txt" ;;
    article-directory) rm "$b/Data/term/abazhur.txt" && mkdir "$b/Data/term/abazhur.txt" ;;
    article-no-permission) chmod 000 "$b/Data/term/abazhur.txt" ;;
    paths-other-case)
      # Every directory and file spelt in another case than the book's lists spell them.
      mv "$b/Data" "$b/dATA"
      mv "$b/dATA/Information" "$b/dATA/INFORMATION"
      mv "$b/dATA/INFORMATION/$(printf 'Словарик.htm')" "$b/dATA/INFORMATION/$(printf 'СЛОВАРИК.HTM')"
      mv "$b/dATA/INFORMATION/$(printf 'вредители.htm')" "$b/dATA/INFORMATION/$(printf 'ВРЕДИТЕЛИ.htm')"
      mv "$b/dATA/term" "$b/dATA/TeRm"
      mv "$b/dATA/TeRm/$(printf 'прививка.txt')" "$b/dATA/TeRm/$(printf 'ПРИВИВКА.TXT')"
      mv "$b/dATA/Shared/Index.cfg" "$b/dATA/Shared/INDEX.CFG"
      mv "$b/dATA/CFG" "$b/dATA/cfg"
      mv "$b/dATA/cfg/lb.bs" "$b/dATA/cfg/LB.BS" ;;
    skin-binary) binary 4096 >"$b/Data/Skins/myskin.mskn" ;;
    skin-pipe) rm "$b/Data/Skins/myskin.mskn" && mkfifo "$b/Data/Skins/myskin.mskn" ;;
    # 1 GB: far over every limit, and quick to hash for the test's manifest.
    config-huge) truncate -s 64M "$b/Data/Shared/config.ini" ;;
    config-pipe) rm "$b/Data/Shared/config.ini" && mkfifo "$b/Data/Shared/config.ini" ;;
    contents-huge) truncate -s 384M "$b/Data/Shared/Index.cfg" ;;
    list-*-huge) local l=${name#list-}; truncate -s 192M "$b/${list_file[${l%-huge}]}" ;;
    article-huge) truncate -s 64M "$b/Data/term/abazhur.txt" ;;
    article-5mb-line)
      # One line of 5 MB, the headword "Абажур" at its very end.
      { long_line $((5 << 20)); printf 'Абажур' | cp1251; } >"$b/Data/term/abazhur.txt" ;;
    skin-huge) truncate -s 64M "$b/Data/Skins/myskin.mskn" ;;
    skin-device) rm "$b/Data/Skins/myskin.mskn" && mknod "$b/Data/Skins/myskin.mskn" c 1 5 ;;  # /dev/zero's
    skin-url-pipe | skin-url-outside)
      local outside
      mkdir -p "$b/../outside-$name"
      outside=$(cd "$b/.." && pwd)/outside-$name
      cp "$sample/Data/Information/Img/Roza.PNG" "$b/Data/Skins/inside.png"
      if [ "$name" = skin-url-pipe ]; then
        mkfifo "$b/Data/Skins/pipe.png" "$outside/pipe.png"
        printf '%s\n' "QTreeWidget { background-image: url(pipe.png); }" \
          "QListWidget { background-image: url($outside/pipe.png); }" \
          "QTabBar::tab { background-image: url(../../../outside-$name/pipe.png); }" >>"$b/Data/Skins/myskin.mskn"
      else
        cp "$sample/Data/Information/Img/Roza.PNG" "$outside/secret.png"
        # By full path, climbing from the skin's folder, escaped, and in a label's HTML.
        printf '%s\n' "QWidget[skinObject=\"ToolBar\"] { background-image: url($outside/secret.png); }" \
          "QTreeWidget { background-image: url(../../../outside-$name/secret.png); }" \
          "QListWidget { border-image: u\\72l(\"\\2f ${outside:1}/secret.png\"); }" \
          "QLabel { qproperty-text: \"<img src='$outside/secret.png'>\"; }" \
          "QTabBar::tab { background-image: url(inside.png); }" >>"$b/Data/Skins/myskin.mskn"
      fi ;;
    *) echo "unknown case $name" >&2; return 2 ;;
  esac
}

if [ "${1:-}" = --list ]; then
  printf '%s\n' "${cases[@]}"
  exit 0
fi
sample=$(cd "$1" && pwd)
out=$2
shift 2
[ $# -gt 0 ] || set -- "${cases[@]}"
mkdir -p "$out"
for name in "$@"; do
  b=$out/$name
  [ -d "$b" ] && chmod -R u+rwX "$b"
  rm -rf "$b" "$out/outside-$name"
  cp -R "$sample" "$b"
  chmod -R u+w "$b"
  build_case "$name" "$b"
done
