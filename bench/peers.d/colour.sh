# The colour effects and the merge at their effects' default parameters.
# The goals: each whole run within 3 x OpenCV's bilateralFilter d = 9, the
# merge within 2 x addWeighted. The BM_ lines are mq-bench's: the whole run
# through its driver and last step (BM_Effect) and its engines alone on the
# pictures the driver hands them (BM_EffectEngines), with the resource
# pictures ready as in the program after its first run (mq-render would
# time the synthesis of the aged paper, which the program does once).
bilateral="bilateralFilter 9"
compare_bench "effect 12 whole run" "BM_Effect/12" "$bilateral"
compare_bench "effect 12 VivifyImage" "BM_EffectEngines/12" "$bilateral"
compare_bench "effect 18 whole run" "BM_Effect/18" "$bilateral"
compare_bench "effect 18 PaintColourInk" "BM_EffectEngines/18" "$bilateral"
compare_bench "effect 19 whole run" "BM_Effect/19" "$bilateral"
compare_bench "effect 19 PaintSepia" "BM_EffectEngines/19" "$bilateral"
compare "AddVignette" "AddVignette" "" "-vignette 0x60"
compare "effect 13 whole run" "effect:13 --result $photo" "addWeighted" ""
compare_bench "effect 13 merge alone" "BM_EffectEngines/13" "addWeighted"
