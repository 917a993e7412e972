# The second group of brush-stroke painters, whole effects at their default
# parameters (effect:N, with the finish options off), against OpenCV's
# stylization and ImageMagick's oil painting -paint 4; painting 3 also
# against OpenCV's bilateral filter of diameter 9 repeated for its 31
# passes. The goal: faster than each.
paint_cv="stylization"
paint_im="-paint 4"
compare "effect 4 watercolour" "effect:4" "$paint_cv" "$paint_im"
compare "effect 5 simulated brushes" "effect:5" "$paint_cv" "$paint_im"
compare "effect 6 median+bilateral" "effect:6" "$paint_cv" "$paint_im"
compare "effect 6 vs bilateral d9x31" "effect:6" "bilateralFilterRepeated 9 31" ""
compare "effect 28 3-D brush" "effect:28" "$paint_cv" "$paint_im"
