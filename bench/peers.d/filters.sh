# Colour adjustments, neighbourhood and median filters, equalisation.
# The targets: the medians at window 5 at most 1.0x medianBlur 5, the 3 x 3
# filters within 1.5x of a 3 x 3 filter2D, the equalisation within 2x of
# equalizeHist on each channel.
compare "InvertColours" "InvertColours" "bitwise_not" "-negate"
compare "SoftenImage" "SoftenImage" "filter2D-3x3" "-define convolve:scale=! -morphology Convolve 3x3:1,1,1,1,1,1,1,1,1"
compare "Blur3x3" "Blur3x3" "filter2D-3x3" "-define convolve:scale=! -morphology Convolve 3x3:1,1,1,1,1,1,1,1,1"
compare "Sharpen3x3" "Sharpen3x3" "filter2D-3x3" "-define convolve:scale=! -morphology Convolve 3x3:1,1,1,1,1,1,1,1,1"
compare "EnhanceLocalContrast" "EnhanceLocalContrast --args 60" "blur-9x9" ""
compare "SelectiveSmooth" "SelectiveSmooth --args 60" "blur-9x9" ""
compare "HistogramMedianFilter 3" "HistogramMedianFilter --args 3,1,1" "medianBlur 3" "-statistic Median 3x3"
compare "HistogramMedianFilter 5" "HistogramMedianFilter --args 5,1,1" "medianBlur 5" "-statistic Median 5x5"
compare "MedianFilter 3" "MedianFilter --args 3" "medianBlur 3" "-statistic Median 3x3"
compare "MedianFilter 5" "MedianFilter --args 5" "medianBlur 5" "-statistic Median 5x5"
# The windows beyond the rank networks slide histograms: within 2x of
# medianBlur 13 (ImageMagick's 13 x 13 median takes minutes, so no column).
compare "MedianFilter 13" "MedianFilter --args 13" "medianBlur 13" ""
compare "EqualizeHistogram" "EqualizeHistogram --args 20" "equalizeHist-per-channel" "-channel RGB -separate -equalize -combine"
