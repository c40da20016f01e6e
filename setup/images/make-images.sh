#!/bin/sh
# Draws the dialog's banner and icons with ImageMagick and writes them as XPM
# sources that the program compiles in. Run from this folder after a change;
# the generated .xpm files are kept in the repository.
set -eu
IM=/usr/bin/convert
SANS=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
SANSB=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
COND=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Banner, 430 x 75: logo on the left, the instruction on the right.
$IM -size 75x430 gradient:'#ffffff'-'#dfe8f4' -rotate 90 \
    -fill '#1f4e8c' -draw 'roundrectangle 10,10 64,64 9,9' \
    -stroke white -strokewidth 6 -fill none -draw 'polyline 21,38 33,50 54,24' \
    -stroke none -strokewidth 1 -fill '#1f4e8c' -font "$SANSB" -pointsize 17 -annotate +72+34 'Kavrel' \
    -fill '#4a6a94' -font "$SANS" -pointsize 11 -annotate +73+52 'Checkwerk' \
    -fill '#b8c7dc' -draw 'rectangle 163,10 164,64' \
    -fill '#202020' -font "$COND" -pointsize 10.5 \
    -annotate +174+21 'Bitte geben Sie das Verzeichnis an, in dem das' \
    -annotate +174+35 'Checkwerk installiert ist, das Eingabe- und das' \
    -annotate +174+49 'Ausgabeverzeichnis sowie die Einstellungen für' \
    -annotate +174+63 'die Protokollierung.' \
    -depth 8 -colors 256 "$tmp/banner.xpm"

# Window icon, 32 x 32: a wrench, its jaw opening cut out of the head.
$IM -size 32x32 xc:none -stroke '#2e3740' -strokewidth 1.2 -fill '#aab5c0' \
    -draw 'translate 16,16 rotate -45 roundrectangle -15,-3 5,3 3,3' \
    -draw 'circle 21.5,10.5 28,15' \
    -stroke none -draw 'translate 16,16 rotate -45 rectangle -14,-2.2 5,2.2' \
    -fill '#e2e8ee' -draw 'translate 16,16 rotate -45 rectangle -13,-1.6 3,-0.6' \
    "$tmp/wrench_body.png"
$IM -size 32x32 xc:white -fill black \
    -draw 'translate 21.5,10.5 rotate 45 rectangle -2.6,-10 2.6,-1' \
    -draw 'circle 6,26 6,27.6' "$tmp/wrench_cut.png"
$IM "$tmp/wrench_body.png" \( +clone -alpha extract "$tmp/wrench_cut.png" -compose Multiply -composite \) \
    -alpha off -compose CopyOpacity -composite -depth 8 -colors 15 "$tmp/wrench.xpm"

# Button picture, 16 x 16: an opening folder with an arrow.
$IM -size 16x16 xc:none \
    -stroke '#8a6a10' -strokewidth 1 -fill '#e8b830' -draw 'polygon 0.5,3.5 5.5,3.5 6.5,5 12.5,5 12.5,14.5 0.5,14.5' \
    -fill '#f8d868' -draw 'polygon 2.5,8 15.5,8 13,14.5 0.5,14.5' \
    -stroke none -fill '#1c8a2c' -draw 'polygon 9,0 15,3.5 9,7' -draw 'rectangle 6,2.5 10,4.5' \
    -depth 8 -colors 15 "$tmp/folder.xpm"

# C identifiers and const-correct arrays for the compiler.
for name in banner wrench folder; do
    sed -e "s/^static .*char \*.*\[\] = {/static const char* const ${name}_xpm[] = {/" "$tmp/$name.xpm" > "$name.xpm"
done
