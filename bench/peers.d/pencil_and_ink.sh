# The pencil and ink engines with their effects' default parameters against
# OpenCV's pencil sketch and ImageMagick's sketch (sourced by bench/peers.sh).
sketch_cv="pencilSketch"
sketch_im="-sketch 0x20+120"
compare "DrawEdgeStrokes 4,180,20" "DrawEdgeStrokes --args 4,180,20" "$sketch_cv" "$sketch_im"
compare "PaintSobelSketch" "PaintSobelSketch --seed 1" "$sketch_cv" "$sketch_im"
compare "PaintColourSobel" "PaintColourSobel --seed 1" "$sketch_cv" "$sketch_im"
compare "PaintPencilSketch" "PaintPencilSketch" "$sketch_cv" "$sketch_im"
compare "PaintPenAndInk" "PaintPenAndInk" "$sketch_cv" "$sketch_im"
compare "FlattenColoursWithInk" "FlattenColoursWithInk" "$sketch_cv" "$sketch_im"
