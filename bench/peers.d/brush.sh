# The brush-stroke painters, each whole effect and each engine at its
# effect's default parameters, against OpenCV's stylization and
# ImageMagick's oil painting -paint 4 (sourced by bench/peers.sh). The
# effects' goal: faster than both.
paint_cv="stylization"
paint_im="-paint 4"
compare "effect:15 random strokes" "effect:15" "$paint_cv" "$paint_im"
compare "effect:16 pencil strokes" "effect:16 --seed 1" "$paint_cv" "$paint_im"
compare "effect:20 expressive" "effect:20" "$paint_cv" "$paint_im"
compare "PaintMatchedBrushStrokes" "PaintMatchedBrushStrokes --args 27,199,104,1" "$paint_cv" "$paint_im"
