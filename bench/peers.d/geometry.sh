# The geometry routines against OpenCV and ImageMagick (sourced by bench/peers.sh).
for size in 1500x1000 4500x3000; do
  w=${size%x*} h=${size#*x}
  compare "SmoothResize $size" "SmoothResize --args $w,$h" "resize $w $h" "-filter Triangle -resize ${size}!"
  compare "ResampleBilinear $size" "ResampleBilinear --args $w,$h" "resize $w $h" "-filter Triangle -resize ${size}!"
done
compare "RotateBitmap 30" "RotateBitmap --args 30" "rotate 30" "-background white -rotate 30"
compare "Rotate90Copy" "Rotate90Copy --args 1" "rotate90" "-rotate 90"
