# The region painters at their effects' default parameters against OpenCV's
# mean-shift filtering (spatial radius 10, colour radius 20) and its
# stylization, and ImageMagick's oil painting -paint 4 (sourced by
# bench/peers.sh). Each engine's operation draws what its effect draws
# without the finishing options. The effects' goal: faster than both OpenCV
# operations.
region_im="-paint 4"
for cv in "pyrMeanShiftFiltering 10 20" "stylization"; do
  name=${cv%% *}
  compare "effect 8 PaintTexturedRegions vs $name" "PaintTexturedRegions --args 0 --seed 1" "$cv" "$region_im"
  compare "effect 9 PaintTexturedRegions vs $name" "PaintTexturedRegions --args 1 --seed 1 --params 200,10,60,140,50" "$cv" "$region_im"
  compare "effect 17 PaintCartoon vs $name" "PaintCartoon --seed 1" "$cv" "$region_im"
done
