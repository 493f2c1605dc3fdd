#!/usr/bin/env bash
# Собирает учебную книгу book/ из исходников src/.
#
# Исходники лежат в UTF-8 с переводами строк LF; в книге все текстовые файлы
# должны быть в Windows-1251 с CR LF. Картинки копируются как есть. Имена
# файлов и каталогов не меняются (на диске они в UTF-8).
#
# Скрипт стирает book/Data и создаёт его заново, так что повторный запуск
# даёт те же файлы. В конце он проверяет собранную книгу и печатает счётчики;
# при любой ошибке завершается с ненулевым кодом.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
src="$here/src"
out="${1:-$repo/book}"

command -v iconv >/dev/null || { echo "нужен iconv" >&2; exit 1; }
command -v perl >/dev/null || { echo "нужен perl" >&2; exit 1; }

is_binary() {
    case "${1,,}" in
        *.png|*.gif|*.jpg|*.jpeg|*.bmp|*.ico) return 0 ;;
        *) return 1 ;;
    esac
}

# --- сборка --------------------------------------------------------------
rm -rf "$out/Data"
mkdir -p "$out"

ntext=0
nbin=0
while IFS= read -r -d '' f; do
    rel="${f#"$src"/}"
    dst="$out/$rel"
    mkdir -p "$(dirname "$dst")"
    if is_binary "$f"; then
        cp "$f" "$dst"
        nbin=$((nbin + 1))
        continue
    fi
    if LC_ALL=C grep -q $'\r' "$f"; then
        echo "ошибка: в исходнике есть CR (нужны переводы строк LF): $rel" >&2
        exit 1
    fi
    # iconv без //TRANSLIT: символ, которого нет в 1251, остановит сборку.
    if ! iconv -f UTF-8 -t WINDOWS-1251 "$f" | perl -pe 's/\n/\r\n/' >"$dst"; then
        echo "ошибка: не переводится в Windows-1251: $rel" >&2
        exit 1
    fi
    # Обратный перевод должен дать исходник байт в байт.
    if ! iconv -f WINDOWS-1251 -t UTF-8 "$dst" | perl -pe 's/\r\n/\n/' | cmp -s - "$f"; then
        echo "ошибка: обратный перевод не совпал с исходником: $rel" >&2
        exit 1
    fi
    ntext=$((ntext + 1))
done < <(find "$src" -type f -print0 | LC_ALL=C sort -z)

echo "собрано: текстовых файлов $ntext, картинок $nbin -> $out"

# --- проверка -------------------------------------------------------------
BOOK="$out" perl -CS -Mutf8 - <<'PERL'
use strict;
use warnings;
use Encode qw(decode encode);

my $book = $ENV{BOOK};
my $errors = 0;
sub err { print STDERR "ошибка: @_\n"; $errors++; }

sub cp1251 { decode('cp1251', $_[0]) }
sub fsname { decode('UTF-8', $_[0]) }
sub ondisk { encode('UTF-8', $_[0]) }

sub readbytes {
    my ($path) = @_;
    open my $fh, '<:raw', $path or return undef;
    local $/;
    my $b = <$fh>;
    close $fh;
    return $b;
}

# Строки файла-списка: CR LF, LF или CR; перевод строки в конце не даёт
# лишней записи; пустая строка в середине — запись.
sub lines_of {
    my ($bytes) = @_;
    my @l = split /\r\n|\n|\r/, $bytes, -1;
    pop @l if @l && $l[-1] eq '' && $bytes =~ /(?:\r\n|\n|\r)\z/;
    @l = () if $bytes eq '';
    return map { cp1251($_) } @l;
}

# Путь из книги ("\data\Cfg\cross.cd") -> путь на диске: каждая часть
# ищется точно, иначе без учёта регистра (латиница и кириллица).
my %case_hits;
sub resolve {
    my ($rel) = @_;
    my $cur = $book;
    for my $part (grep { $_ ne '' } split /[\\\/]/, $rel) {
        my $exact = "$cur/" . ondisk($part);
        if (-e $exact) { $cur = $exact; next; }
        opendir my $dh, $cur or return undef;
        my @m = grep { lc(fsname($_)) eq lc($part) } readdir $dh;
        closedir $dh;
        return undef unless @m == 1;
        $case_hits{$rel} = 1;
        $cur = "$cur/$m[0]";
    }
    return $cur;
}

sub load_list {
    my ($rel) = @_;
    my $p = resolve($rel);
    unless (defined $p && -f $p) { err("нет файла $rel"); return (); }
    return lines_of(readbytes($p));
}

# 1. Все текстовые файлы: только CR LF, без одиночных CR и LF.
#    Имена в каждом каталоге различаются без учёта регистра.
my ($ntext, %dirs) = (0);
sub walk {
    my ($dir) = @_;
    opendir my $dh, $dir or die "$dir: $!";
    my @names = grep { $_ ne '.' && $_ ne '..' } readdir $dh;
    closedir $dh;
    my %seen;
    for my $n (@names) {
        my $k = lc fsname($n);
        err("в каталоге $dir два имени, равных без учёта регистра: $n") if $seen{$k}++;
        my $p = "$dir/$n";
        if (-d $p) { walk($p); next; }
        next if $n =~ /\.(png|gif|jpe?g|bmp|ico)\z/i;
        my $b = readbytes($p);
        $ntext++;
        err("$p: перевод строки не CR LF") if $b =~ /\r(?!\n)|(?<!\r)\n/;
        err("$p: файл не кончается переводом строки") unless $b =~ /\r\n\z/;
        eval { my $c = $b; decode('UTF-8', $c, Encode::FB_CROAK); 1 }
            and $b =~ /[\x80-\xff]/ and err("$p: похоже на UTF-8, а не на 1251");
    }
}
walk($book);

# 2. Конфигурация.
my %ini;
{
    my $sect = '';
    for (load_list('\Data\Shared\config.ini')) {
        if (/^\[(.*)\]\s*$/) { $sect = lc $1; next; }
        $ini{$sect}{lc $1} = $2 if /^([^=]+)=(.*)$/;
    }
    err('config.ini: пустой value в [Information]') unless ($ini{information}{value} // '') ne '';
    err('config.ini: пустой id в [Information]') unless ($ini{information}{id} // '') ne '';
}

# 3. Содержание: разбор строк по правилам файла дерева (E1, E2, E3),
#    каждая страница должна найтись в \Data\Information\.
my @topics = load_list('\Data\Shared\index.cfg');
my ($folders, $pagecnt, $maxdepth, $q) = (0, 0, 0, 0);
my %topic_pages;
for my $i (0 .. $#topics) {
    my $line = $topics[$i];
    if ($line eq '') { err("index.cfg:$i: пустая строка"); next; }
    $line =~ /^(\t*)(.*)\z/s;
    my ($tabs, $rest) = (length $1, $2);
    err("index.cfg:$i: строка из одних табуляций") if $rest eq '';
    my $d = $tabs + 1;
    err("index.cfg:$i: E1, глубина растёт больше чем на уровень") if $d > $q + 1;
    $q = $d;
    $maxdepth = $d if $d > $maxdepth;
    my $lt = index($rest, '<') + 1;
    my $fp = index($rest, '<file=') + 1;
    my $gt = index($rest, '>') + 1;
    err("index.cfg:$i: E2") if $lt != $fp;
    if ($lt == 0 && $fp == 0 && $gt == 0) { $folders++; next; }
    err("index.cfg:$i: E3") if $fp + 6 >= $gt;
    my $file = substr($rest, $fp + 5, $gt - $fp - 6);
    my $title = substr($rest, 0, $fp - 1);
    err("index.cfg:$i: пустой заголовок") if $title eq '';
    $pagecnt++;
    my $p = resolve("\\Data\\Information\\$file");
    if (defined $p && -f $p) { $topic_pages{$p} = 1; }
    else { err("index.cfg:$i: нет страницы $file"); }
    err('index.cfg: тема 0 должна быть страницей') if $i == 0 && $file eq '';
}
err('index.cfg: первая строка — не страница') unless @topics && $topics[0] =~ /<file=/;

# Текст страницы без разметки, пробелы схлопнуты, в нижнем регистре.
sub page_text {
    my ($p) = @_;
    my $t = cp1251(readbytes($p));
    $t =~ s/<style.*?<\/style>//gis;
    $t =~ s/<[^>]*>/ /g;
    $t =~ s/&nbsp;/ /g;
    $t =~ s/\s+/ /g;
    return lc $t;
}

# Ссылки и картинки страниц: относительные адреса должны найтись на диске.
my ($links, $images, $anchors, $mailto, $web) = (0, 0, 0, 0, 0);
sub check_refs {
    my ($p, $dirrel) = @_;
    my $h = cp1251(readbytes($p));
    my %names = map { $_ => 1 } $h =~ /<a\s+name="([^"]+)"/gi;
    while ($h =~ /<(a|img)\s[^>]*?(href|src)="([^"]*)"/gi) {
        my ($tag, $url) = (lc $1, $3);
        if ($url =~ /^mailto:/i) { $mailto++; next; }
        if ($url =~ /^https?:/i) { $web++; next; }
        my ($path, $frag) = split /#/, $url, 2;
        $tag eq 'img' ? $images++ : $links++;
        my $target = $p;
        if ($path ne '') {
            $target = resolve("$dirrel\\$path");
            unless (defined $target && -f $target) { err("$p: ссылка никуда не ведёт: $url"); next; }
        }
        if (defined $frag) {
            $anchors++;
            my $t = cp1251(readbytes($target));
            err("$p: нет якоря #$frag в $path") unless $t =~ /<a\s+name="\Q$frag\E"/i;
        }
    }
}
check_refs($_, '\Data\Information') for sort keys %topic_pages;

# 4. Кроссворд: три параллельных списка; у непустой записи page.cd есть
#    страница, и в ней находится текст из text.cd.
my @cw = load_list('\data\Cfg\cross.cd');
my @ct = load_list('\data\Cfg\text.cd');
my @cp = load_list('\data\Cfg\page.cd');
err(sprintf 'кроссворд: разная длина списков: cross.cd %d, text.cd %d, page.cd %d', scalar @cw, scalar @ct, scalar @cp)
    unless @cw == @ct && @cw == @cp;
my ($withpage, $nopage, %crosspages) = (0, 0);
for my $w (0 .. $#cw) {
    err("cross.cd:$w: пустое слово") if $cw[$w] eq '';
    my $name = $cp[$w] // '';
    if ($name eq '') { $nopage++; next; }
    $withpage++;
    my $p = resolve("\\data\\page\\$name.htm");
    unless (defined $p && -f $p) { err("page.cd:$w: нет страницы $name.htm"); next; }
    $crosspages{$p} = 1;
    my $text = $ct[$w] // '';
    err("text.cd:$w: пустой текст у слова $cw[$w]") if $text eq '';
    err("text.cd:$w: «$text» не найден в $name.htm") if index(page_text($p), lc $text) < 0;
}
check_refs($_, '\data\page') for sort keys %crosspages;
{
    my $pd = resolve('\data\page');
    opendir my $dh, $pd or die;
    my $n = grep { /\.htm\z/i } readdir $dh;
    closedir $dh;
    err("кроссворд: страниц в каталоге $n, из списков используется " . scalar(keys %crosspages))
        unless $n == keys %crosspages;
}

# 5. Словарь: два параллельных списка, у каждой статьи есть файл; считаем,
#    сколько раз заголовок (точно, с учётом регистра) встречается в статье.
my @dw = load_list('\data\Cfg\Lb.bs');
my @df = load_list('\data\Cfg\LB_1.BS');
err(sprintf 'словарь: разная длина списков: Lb.bs %d, LB_1.BS %d', scalar @dw, scalar @df)
    unless @dw == @df;
my (%articles, @several, @othercase);
for my $i (0 .. $#dw) {
    my $name = $df[$i] // '';
    my $p = resolve("\\data\\Term\\$name.txt");
    unless ($name ne '' && defined $p && -f $p) { err("LB_1.BS:$i: нет статьи $name.txt"); next; }
    $articles{$p} = 1;
    my $t = cp1251(readbytes($p));
    my $n = () = $t =~ /\Q$dw[$i]\E/g;
    push @several, "$dw[$i] ($n)" if $n > 1;
    if ($n == 0) {
        if ($t =~ /\Q$dw[$i]\E/i) { push @othercase, $dw[$i]; }
        else { err("статья $name.txt: нет заголовка «$dw[$i]» ни в каком регистре"); }
    }
}
{
    my $td = resolve('\data\Term');
    opendir my $dh, $td or die;
    my $n = grep { /\.txt\z/i } readdir $dh;
    closedir $dh;
    err("словарь: статей в каталоге $n, из списка используется " . scalar(keys %articles))
        unless $n == keys %articles;
}

# 6. Оформление.
my $skin = resolve('\Data\skins\myskin.mskn');
err('нет файла оформления \Data\skins\myskin.mskn') unless defined $skin && -f $skin;

print "книга: «$ini{information}{value}», id $ini{information}{id}\n";
print "текстовых файлов (1251, CR LF): $ntext\n";
printf "содержание: строк %d, разделов %d, страниц %d, глубина %d\n", scalar @topics, $folders, $pagecnt, $maxdepth;
printf "страницы: файлов %d, ссылок %d, с якорем %d, картинок %d, mailto %d, http(s) %d\n",
    scalar(keys %topic_pages), $links, $anchors, $images, $mailto, $web;
printf "кроссворд: слов %d, со страницей %d, без страницы %d, страниц %d\n",
    scalar @cw, $withpage, $nopage, scalar(keys %crosspages);
printf "словарь: заголовков %d, статей %d\n", scalar @dw, scalar(keys %articles);
print "заголовок встречается в статье несколько раз: ", join(', ', @several), "\n";
print "заголовок есть в статье только в другом регистре: ", join(', ', @othercase), "\n";
printf "путей, найденных только без учёта регистра: %d\n", scalar(keys %case_hits);
if ($errors) { print STDERR "проверка не пройдена: ошибок $errors\n"; exit 1; }
print "проверка пройдена\n";
PERL
