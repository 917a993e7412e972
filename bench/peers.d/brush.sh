# The brush-stroke painters at their effects' default parameters against
# OpenCV's stylization and ImageMagick's oil painting -paint 4 (sourced by
# bench/peers.sh). Each engine's operation draws what its effect draws
# without the finishing options. The effects' goal: faster than both.
paint_cv="stylization"
paint_im="-paint 4"
compare "effect 15 PaintRandomStrokes" "PaintRandomStrokes" "$paint_cv" "$paint_im"
compare "effect 16 PaintPencilStrokes" "PaintPencilStrokes --seed 1" "$paint_cv" "$paint_im"
compare "effect 20 ExpressivePainting" "ExpressivePainting" "$paint_cv" "$paint_im"
compare "PaintMatchedBrushStrokes coarse" "PaintMatchedBrushStrokes --args 27,199,104,1" "$paint_cv" "$paint_im"
