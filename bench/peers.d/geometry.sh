# The geometry routines against OpenCV and ImageMagick (sourced by bench/peers.sh).
for size in 1500x1000 4500x3000; do
  w=${size%x*} h=${size#*x}
  compare "SmoothResize $size" "SmoothResize --args $w,$h" "resize $w $h" "-filter Triangle -resize ${size}!"
  compare "ResampleBilinear $size" "ResampleBilinear --args $w,$h" "resize $w $h" "-filter Triangle -resize ${size}!"
done
compare "RotateBitmap 30" "RotateBitmap --args 30" "rotate 30" "-background white -rotate 30"
# The effects' turns against warpAffine with linear interpolation: effect 0
# turns by 40 into the bounding box and back by -40 at that size, effect 26
# by its angle into the bounding box and back.
compare "RotateBitmap 40" "RotateBitmap --args 40" "rotatebox 40" ""
compare "RotateBitmap -40" "RotateBitmap --args -40" "rotatelinear -40" ""
compare "RotateWithPreviewBar 40" "RotateBitmapWithPreviewBar --args 40" "rotatebox 40" ""
compare "Rotate90Copy" "Rotate90Copy --args 1" "rotate90" "-rotate 90"
