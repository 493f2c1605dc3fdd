#!/usr/bin/env bash
# Seed corpora for the fuzz targets, made from the sample book: one folder per
# target under OUT. Usage: [FUZZ_BIG_SEEDS=1] make_seeds.sh BOOK OUT
set -euo pipefail
export LC_ALL=C
book=$1 out=$2
[ -d "$book/Data" ] || { echo "no book at $book" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"

# Files of the book whose path matches a case-insensitive glob, NUL-separated.
book_files() { find "$book" -type f -ipath "$1" -print0 | sort -z; }
# Copies each NUL-separated file into DIR, cut to at most BYTES.
seed_files() {
  local dir=$1 bytes=$2 n=0 f
  mkdir -p "$dir"
  while IFS= read -r -d '' f; do
    head -c "$bytes" "$f" >"$dir/$(printf 'book-%03d' $n)"
    n=$((n + 1))
  done
}
seed() { mkdir -p "$out/$1"; printf "$3" >"$out/$1/$2"; }

# List files: the book's five lists and its contents file, and line-end mixtures.
{ book_files '*/data/cfg/*'; book_files '*/data/shared/index.cfg'; } | seed_files "$out/list_file_fuzzer" 65536
seed list_file_fuzzer mixed 'a\r\nb\nc\rd\r\r\n\n\re'
seed list_file_fuzzer trailing-cr 'a\r'

# The INI reader: the book's configuration and its skin, and odd forms.
{ book_files '*/data/shared/config.ini'; book_files '*/data/skins/*'; } | seed_files "$out/ini_file_fuzzer" 65536
seed ini_file_fuzzer quoted '[Information]\nvalue = " spaced "\nid=\x27x\x27\n[Information]\nid=second\n'
seed ini_file_fuzzer unclosed '[Information\nvalue=a\n; value=b\n#id=c\n=\n[]\nid\n'

# The code page: book text of every kind, cut short, and UTF-8 edge forms.
{ book_files '*/data/cfg/*'; book_files '*/data/term/*'; book_files '*/data/information/*.htm'; } |
  seed_files "$out/codepage_fuzzer" 4096
seed codepage_fuzzer utf8-forms '\xd0\x81\xd1\x91\xe2\x84\x96\xc2\xa0\xc0\xaf\xe0\x80\xaf\xed\xa0\x80\xf0\x9f\x98\x80'

# The resolver: every path of the book as the book spells it, in upper and
# lower case, and page-plus-link pairs from the pages' own links.
# Writes each line of stdin (1251) to DIR/PREFIX-N without its line break.
split_lines() { f="$1/$2" awk '{ g = ENVIRON["f"] "-" NR; printf "%s", $0 > g; close(g) }'; }
mkdir -p "$out/book_dir_fuzzer"
paths=$(cd "$book" && find . -mindepth 1 | sort | sed 's|^\.||; s|/|\\|g' | iconv -f UTF-8 -t CP1251)
printf '%s\n' "$paths" | split_lines "$out/book_dir_fuzzer" path
printf '%s\n' "$paths" | tr 'a-z\340-\377' 'A-Z\300-\337' | split_lines "$out/book_dir_fuzzer" upper
printf '%s\n' "$paths" | tr 'A-Z\300-\337' 'a-z\340-\377' | split_lines "$out/book_dir_fuzzer" lower
# Page LF link, for every link and image of every page (the links are 1251 already).
n=0
while IFS= read -r -d '' f; do
  page=$(printf '%s' "${f#"$book"}" | tr '/' '\\' | iconv -f UTF-8 -t CP1251)
  { grep -aoiE '(href|src)="[^"#]+' "$f" || true; } | sed -E 's/^[^"]*"//' | sort -u |
    f="$out/book_dir_fuzzer/link-$n" page=$page awk '{ g = ENVIRON["f"] "-" NR; printf "%s\n%s", ENVIRON["page"], $0 > g; close(g) }'
  n=$((n + 1))
done < <(book_files '*.htm')
seed book_dir_fuzzer climb '\\Data\\..\\..\\outside\\secret.txt'
seed book_dir_fuzzer climb-link '\\Data\\Information\\p01.htm\n../../../outside/secret.txt'
seed book_dir_fuzzer through-link '\\Data\\Information\\up\\outside\\secret.txt'

# The contents parser: the book's contents file and the malformed forms.
book_files '*/data/shared/index.cfg' | seed_files "$out/contents_fuzzer" 65536
seed contents_fuzzer malformed 'A\n\t\t\tF<file=f.htm>\n\t\t\n<<>>\nT<file=> \nA<b>\n\n\tB<file=b.htm>\n'

# Crossword and dictionary: patterns and queries made from the book's own
# words, each followed by the whole list it is matched against.
cross=$(book_files '*/data/cfg/cross.cd' | tr -d '\0')
words=$(book_files '*/data/cfg/lb.bs' | tr -d '\0')
mkdir -p "$out/crossword_fuzzer" "$out/dictionary_fuzzer"
n=0
while IFS= read -r word; do
  # Every other letter unknown, and the whole word.
  printf '%s\n' "$word" | sed 's/\(.\)./\1+/g' | cat - "$cross" >"$out/crossword_fuzzer/word-$n"
  n=$((n + 1))
done < <(tr -d '\r' <"$cross" | head -n 12)
seed crossword_fuzzer blank ' \n'
printf '+++\n' | cat - "$cross" >"$out/crossword_fuzzer/three"
n=0
while IFS= read -r word; do
  printf '%s\n' "${word:0:3}" | cat - "$words" >"$out/dictionary_fuzzer/start-$n"
  printf '%s\n' "${word:2:3}" | cat - "$words" >"$out/dictionary_fuzzer/inside-$n"
  n=$((n + 1))
done < <(tr -d '\r' <"$words" | head -n 12)
seed dictionary_fuzzer blank '\t\n'

# Full-text counting: options, a word of the page, and the page, for each
# of the four option sets.
mkdir -p "$out/search_count_fuzzer" "$out/search_run_fuzzer"
n=0
while IFS= read -r -d '' f; do
  word=$(head -c 4096 "$f" | sed 's/<[^>]*>//g' | tr -s ' \t\r\n,.()' '\n' | awk 'length > 3' | sed -n 5p)
  for flags in '\000' '\001' '\002' '\003'; do
    { printf "$flags"; printf '%s\n' "$word"; head -c 4096 "$f"; } >"$out/search_count_fuzzer/page-$n"
    n=$((n + 1))
  done
done < <(book_files '*/data/information/p0*.htm')
seed search_count_fuzzer phrase '\000two words\n<p>Two  words, two-words; two<b>words</b>\000 two words'
seed search_count_fuzzer zero-in-query '\000two\000words\n<p>two words'
seed search_count_fuzzer readable '\001Script-Fu\n<title>Script-Fu</title><p>Script&#45;Fu</p><P class=x>script&nbsp;fu<br/>x&amp;y &foo; &#x44F;'
seed search_count_fuzzer hidden '\001a b\n<script>a b</script >a<style>b</STYLE>b<!-- a --></scriptx>a</script'

# The word forms: a small dictionary as two pieces, a word, a text.
mkdir -p "$out/word_forms_fuzzer"
forms_seed() {
  local aff=$1 dic=$2 rest=$3
  {
    printf "\\x$(printf %02x $((${#aff} & 255)))\\x$(printf %02x $((${#aff} >> 8)))"; printf '%s' "$aff"
    printf "\\x$(printf %02x $((${#dic} & 255)))\\x$(printf %02x $((${#dic} >> 8)))"; printf '%s' "$dic"
    printf '%s' "$rest"
  } >"$out/word_forms_fuzzer/$4"
}
forms_seed $'SET UTF-8\nSFX K Y 2\nSFX K y ia [^o]y\nSFX K 0 s .\n' $'2\nboy/K\ntoy/K\n' $'toys\ntoy toys toia boy' latin
forms_seed $'SFX I Y 1\nSFX I a [x [^\n' $'1\nlamp/I\n' $'lamp\nlamp' broken

# The search over a scratch book: options, budget, a query, and three pages
# with their lengths.
piece() { local len; len=$(wc -c <"$1"); printf "\\x$(printf %02x $((len & 255)))\\x$(printf %02x $((len >> 8)))"; cat "$1"; }
n=0
pages=()
while IFS= read -r -d '' f; do
  head -c 3000 "$f" >"$out/page.tmp.$n"
  pages+=("$out/page.tmp.$n")
  n=$((n + 1))
done < <(book_files '*/data/information/p1*.htm')
for flags in '\000' '\001' '\002' '\003'; do
  for budget in '\000' '\020' '\377'; do
    { printf "$flags$budget"; printf 'сад\n' | iconv -f UTF-8 -t CP1251; piece "${pages[0]}"; piece "${pages[1]}"; piece "${pages[2]}"; } \
      >"$out/search_run_fuzzer/run-$n"
    n=$((n + 1))
  done
done
rm -f "$out"/page.tmp.*

# Page loading: the book's pages, and pages that reach out of the book, nest
# deeply or declare odd charsets.
for target in page_view_fuzzer; do
  book_files '*.htm' | seed_files "$out/$target" 65536
  seed $target links '<p><a href="../../../outside/secret.htm">out</a> <img src="Img/a.png"> <img src="../../outside/x.png"> <img src="file:///etc/passwd"><link rel=stylesheet href="style.css"><link rel=stylesheet href="../../../../etc/passwd"><a href="other.htm#x">o</a>'
  seed $target nested "$(for i in $(seq 12); do printf '<table><tr><td><div><ul><li><font><b>'; done)x"
  seed $target charset '<meta http-equiv=Content-Type content="text/html; charset=utf-16"><p>\xff\xfe<\x00p\x00>'
  seed $target list "<ol start=3>$(for i in $(seq 30); do printf '<li>x'; done)</ol>"
done

# The article window: a headword and the book's articles, and big inputs
# (near the 1 MB the script lets these targets reach) of the shapes that
# once cost minutes: one long line of words, one unbroken word.
mkdir -p "$out/article_view_fuzzer"
n=0
while IFS= read -r -d '' f; do
  word=$(head -c 200 "$f" | tr -s ' \t\r\n,.()' '\n' | head -n 1)
  { printf '%s\n' "$word"; head -c 65536 "$f"; } >"$out/article_view_fuzzer/book-$n"
  n=$((n + 1))
done < <(book_files '*/data/term/*.txt' | head -z -n 20)
seed article_view_fuzzer split-word 'bc\na\rab\r\nbca'
# TEXT repeated to BYTES bytes.
long_line() {
  local text=$1
  while [ ${#text} -lt "$2" ]; do text+=$text; done
  printf '%s' "${text:0:$2}"
}
{ printf 'zz\n'; long_line 'abcde fghij ' 1000000; printf 'zz'; } >"$out/article_view_fuzzer/long-line"
{ printf 'zz\n'; long_line 'abcdefghij' 1000000; printf 'zz'; } >"$out/article_view_fuzzer/long-word"
# A seed for the fuzz runs (FUZZ_BIG_SEEDS=1), too slow for the replay of the
# seeds in the tests.
if [ "${FUZZ_BIG_SEEDS:-}" = 1 ]; then
  { printf '<p>'; long_line 'abcdefghij' 1000000; } >"$out/page_view_fuzzer/long-word"
fi
for target in list_file_fuzzer contents_fuzzer; do
  long_line 'abcde fghij ' 1000000 >"$out/$target/long-line"
  long_line $'a\r\n' 1000000 >"$out/$target/many-lines"
done
{ printf 'ab\n'; long_line $'abc\r\n' 1000000; } >"$out/dictionary_fuzzer/many-lines"
{ printf 'a+c\n'; long_line $'abc\r\n' 1000000; } >"$out/crossword_fuzzer/many-lines"

# The skin's url()s: the book's skin and the forms that reach out of the book.
book_files '*/data/skins/*' | seed_files "$out/skin_urls_fuzzer" 65536
seed skin_urls_fuzzer urls 'a { image: url(ok.png); b: URL( "x" ) } c { d: url(\x27ok\x27) }'
seed skin_urls_fuzzer escapes 'a { image: \\75rl(\\2f etc/passwd); b: u\\rl(ok) } c { qproperty-text: "<img src=x>" }'
seed skin_urls_fuzzer unclosed 'a { image: url("ok.png) } b { image: url(ok'

for dir in "$out"/*/; do
  echo "$(basename "$dir"): $(find "$dir" -type f | wc -l) seeds"
done
