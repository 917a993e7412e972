# The colour effects and the merge at their effects' default parameters.
# The goals: each whole run within 3 x OpenCV's bilateralFilter d = 9, the
# merge within 2 x addWeighted. The engine lines time the engine on a copy
# of the picture; the effect lines the whole run with its finish.
bilateral="bilateralFilter 9"
compare "effect 12 VivifyImage" "VivifyImage" "$bilateral" "-modulate 100,130"
compare "effect 12 whole run" "effect:12" "$bilateral" ""
compare "effect 18 PaintColourInk" "PaintColourInk" "$bilateral" ""
compare "effect 18 whole run" "effect:18" "$bilateral" ""
compare "effect 19 PaintSepia" "PaintSepia" "$bilateral" "-sepia-tone 80%"
compare "effect 19 whole run" "effect:19" "$bilateral" ""
compare "AddVignette" "AddVignette" "" "-vignette 0x60"
mirrored=$out/photo-mirrored.bmp
[ -f "$mirrored" ] || convert "$photo" -flop "$mirrored"
compare "effect 13 whole run" "effect:13 --result $mirrored" "addWeighted" "$mirrored -compose blend -define compose:args=50 -composite"
