# The pencil, ink and halftone engines with their effects' defaults against
# OpenCV's pencil sketch and ImageMagick's sketch (sourced by bench/peers.sh).
sketch="-sketch 0x20+120"
compare "ExtractInkLines" "ExtractInkLines" "pencilSketch" "$sketch"
# The despeckling works on the ink drawing the first step leaves.
ink=$out/ink.bmp
[ -f "$ink" ] || build/bin/mq-render ExtractInkLines "$photo" "$ink" >/dev/null
compare "DespeckleInk" "DespeckleInk" "pencilSketch" "$sketch" "$ink"
compare "ShadeWithPencilTextures" "ShadeWithPencilTextures" "pencilSketch" "$sketch"
compare "DrawHatchedPencilSketch" "DrawHatchedPencilSketch --seed 1" "pencilSketch" "$sketch"
compare "PaintHalfToneLines" "PaintHalfToneLines" "pencilSketch" "$sketch"
compare "PaintNewPencilSketch" "PaintNewPencilSketch" "pencilSketch" "$sketch"
