# The shape painters' whole effects at their default parameters against
# OpenCV's stylization (sourced by bench/peers.sh). The effects' goal: each
# full run faster than it.
shape_cv="stylization"
compare "shapes 10 pixelation" "effect:10" "$shape_cv" ""
compare "shapes 11 coloured dots" "effect:11" "$shape_cv" ""
compare "shapes 22 emergence" "effect:22" "$shape_cv" ""
compare "shapes 25 emergence 2" "effect:25" "$shape_cv" ""
compare "shapes 27 colour blobs" "effect:27" "$shape_cv" ""
compare "shapes 29 abstract" "effect:29" "$shape_cv" ""
