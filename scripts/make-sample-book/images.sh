#!/usr/bin/env bash
# Рисует картинки книги и логотип окна «О программе» (в двух размерах).
# Запускается вручную, когда картинки надо перерисовать; результат лежит
# в src/ (и копируется build.sh без изменений) и в logo.png.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
img="$here/src/Data/Information/Img"
mkdir -p "$img"
font="${SPRAVKA_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf}"
# Без дат и лишних блоков, чтобы повторный запуск давал те же байты.
png=(-depth 8 -strip -define png:exclude-chunks=date,time)

# Яблоня: ствол, крона, яблоки.
convert -size 160x120 xc:'#f3ecdf' \
  -fill '#7a5a3a' -draw 'rectangle 74,62 86,112' \
  -fill '#5f8f3e' -draw 'circle 80,48 80,10' \
  -fill '#6fa04a' -draw 'circle 58,58 58,36' -draw 'circle 102,58 102,36' \
  -fill '#c0392b' -draw 'circle 66,40 66,34' -draw 'circle 96,30 96,24' \
  -draw 'circle 88,62 88,56' -draw 'circle 54,66 54,60' -draw 'circle 108,70 108,64' \
  -fill '#8b6b4a' -draw 'rectangle 0,112 160,120' \
  "${png[@]}" "$img/yablonya.png"

# Роза: стебель, листья, цветок.
convert -size 120x120 xc:'#f3ecdf' \
  -stroke '#4f7a32' -strokewidth 5 -draw 'line 60,58 60,115' -stroke none \
  -fill '#5f8f3e' -draw 'ellipse 44,86 14,6 0,360' -draw 'ellipse 76,76 14,6 0,360' \
  -fill '#9e1b32' -draw 'circle 60,38 60,8' \
  -fill '#c2334d' -draw 'circle 60,38 60,16' \
  -fill '#e05a70' -draw 'circle 60,38 60,26' \
  -fill '#9e1b32' -draw 'circle 60,38 60,33' \
  "${png[@]}" "$img/Roza.PNG"

# Грядки: три полосы земли с всходами.
convert -size 200x80 xc:'#d9cdb8' \
  -fill '#7a5a3a' -draw 'rectangle 8,10 192,24' -draw 'rectangle 8,33 192,47' -draw 'rectangle 8,56 192,70' \
  -fill '#6fa04a' \
  -draw 'circle 24,17 24,13' -draw 'circle 52,17 52,13' -draw 'circle 80,17 80,13' -draw 'circle 108,17 108,13' -draw 'circle 136,17 136,13' -draw 'circle 164,17 164,13' \
  -draw 'circle 38,40 38,36' -draw 'circle 66,40 66,36' -draw 'circle 94,40 94,36' -draw 'circle 122,40 122,36' -draw 'circle 150,40 150,36' -draw 'circle 178,40 178,36' \
  -draw 'circle 24,63 24,59' -draw 'circle 52,63 52,59' -draw 'circle 80,63 80,59' -draw 'circle 108,63 108,59' -draw 'circle 136,63 136,59' -draw 'circle 164,63 164,59' \
  "${png[@]}" "$img/gryadka.png"

# Логотип 89x89 (размер картинки в окне «О программе»): раскрытая книга,
# росток над ней и буквы «СС» — «Сад и огород». logo@2x.png — тот же
# рисунок вдвое крупнее, для экранов с высокой плотностью точек.
logo() {
  local k=$1 out=$2
  local s="scale $k,$k"  # толщина линий масштабируется вместе с рисунком
  convert -size $((89 * k))x$((89 * k)) xc:'#efe8dc' \
    -fill '#8b6b4a' -draw "$s roundrectangle 2,2 86,86 10,10" \
    -fill '#efe8dc' -draw "$s roundrectangle 6,6 82,82 8,8" \
    -fill '#6fa04a' -stroke '#4f7a32' -strokewidth 2 -draw "$s line 44,40 44,20" -stroke none \
    -draw "$s ellipse 36,22 8,4 0,360" -draw "$s ellipse 52,16 8,4 0,360" \
    -fill '#fffaf0' -stroke '#5a4430' -strokewidth 2 \
    -draw "$s polygon 44,46 14,38 14,62 44,70" -draw "$s polygon 44,46 74,38 74,62 44,70" \
    -stroke '#a6845f' -strokewidth 1 \
    -draw "$s line 20,46 38,51" -draw "$s line 20,52 38,57" -draw "$s line 50,51 68,46" -draw "$s line 50,57 68,52" \
    -stroke none -fill '#5a4430' -font "$font" -pointsize $((15 * k)) -gravity south -annotate +0+$((3 * k)) 'СС' \
    "${png[@]}" "$out"
}
logo 1 "$here/logo.png"
logo 2 "$here/logo@2x.png"

echo "картинки готовы: $img, $here/logo.png, $here/logo@2x.png"
