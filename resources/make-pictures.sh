#!/usr/bin/env bash
# Draws Vistarel's pictures with ImageMagick (Debian package imagemagick).
# Run by hand after a change; the results are committed:
#   emblem.bmp   the maker's emblem: Windows bitmap, 4 bits per pixel, 16-colour
#                palette, uncompressed, 159 x 150
#   sky.jpg      the backdrop: baseline JPEG, 1024 x 1024, blue sky, white cumulus
#   vistarel.ico the program icon: one 33 x 33 image, 16 colours
#   icons/vistarel-N.png  the icon at the sizes desktops use
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Emblem: a silver-blue orbit ring and star on a pale blue-grey ground.
convert -size 159x150 xc:'#dfe6ee' \
    -fill none -stroke '#8fa3bf' -strokewidth 9 -draw 'ellipse 79,75 62,36 0,360' \
    -stroke '#c7d3e2' -strokewidth 3 -draw 'ellipse 79,75 62,36 200,340' \
    -stroke '#6f86a8' -strokewidth 2 -fill '#a9bbd3' \
    -draw 'polygon 79,14 92,60 138,60 100,86 114,132 79,104 44,132 58,86 20,60 66,60' \
    -stroke none -fill '#e9eef5' -draw 'polygon 79,26 88,62 79,96 70,62' \
    -fill '#7d93b4' -draw 'circle 79,75 79,68' \
    -dither None -colors 16 -type Palette -compress None BMP3:emblem.bmp

# Sky: a blue gradient with white cumulus clouds, each a cluster of round
# puffs on a flat base, soft-edged, with a grey-blue underside.
puffs=$(awk 'BEGIN { srand(42); n = split("150,170 520,120 860,260 300,460 700,520 120,760 560,800 900,880 420,300", c, " ");
    for (i = 1; i <= n; i++) {
        split(c[i], p, ","); cx = p[1]; cy = p[2]; w = 90 + rand() * 90;
        for (k = 0; k < 9; k++) {
            x = cx + (rand() - 0.5) * 2 * w; y = cy + (rand() - 0.6) * w * 0.5; r = 25 + rand() * 45;
            printf "circle %d,%d %d,%d ", x, y, x + r, y
        }
        printf "rectangle %d,%d %d,%d ", cx - w, cy, cx + w, cy + 18
    } }')
convert -size 1024x1024 xc:black -fill white -draw "$puffs" -blur 0x10 -level 20%,80% "$tmp/mask.png"
convert "$tmp/mask.png" -roll +0+14 -blur 0x6 "$tmp/shade.png"
convert -size 1024x1024 gradient:'#2a64bd-#8fc0ee' \( -size 1024x1024 xc:'#f4f6fa' \) "$tmp/mask.png" -composite \
    \( -size 1024x1024 xc:'#c9d3e0' \) \( "$tmp/shade.png" "$tmp/mask.png" -compose Minus_Src -composite -level 0,60% \) \
    -compose Over -composite -interlace none -sampling-factor 4:2:0 -quality 88 -strip sky.jpg

# Icon: a grey dish on a stand, reflector cyan and blue, the feed arm at the upper left.
draw_icon() { # size output
    local s=$1 out=$2
    convert -size 264x264 xc:none \
        -fill '#8c8c8c' -stroke '#505050' -strokewidth 6 \
        -draw 'polygon 120,150 144,150 168,250 96,250' \
        -draw 'rectangle 70,240 194,256' \
        -fill '#1e50c8' -stroke '#0a2a80' -strokewidth 8 -draw 'ellipse 150,120 92,100 0,360' \
        -fill '#3ce6f0' -stroke none -draw 'ellipse 156,114 70,78 0,360' \
        -fill '#b0f8ff' -draw 'ellipse 170,96 26,30 0,360' \
        -stroke '#6e6e6e' -strokewidth 10 -draw 'line 150,120 44,40' \
        -fill '#a0a0a0' -stroke '#404040' -strokewidth 5 -draw 'rectangle 22,20 60,52' \
        -resize "${s}x${s}" -depth 8 "$out"
}
draw_icon 33 "$tmp/icon33.png"
# 15 colours and a transparent one; the icon's mask comes from the transparency.
convert "$tmp/icon33.png" -channel A -threshold 50% +channel -dither None -colors 15 \
    -type PaletteAlpha ICO:vistarel.ico
for size in 16 22 24 32 48 64 128 256; do
    draw_icon "$size" "icons/vistarel-$size.png"
done
echo "pictures written"
