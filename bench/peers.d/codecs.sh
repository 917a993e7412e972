# Coding peers: mq-bench's figures against OpenCV's imencode/imdecode, JPEG
# at quality 95 and PNG at compression level 3 with an alpha channel.
compare_bench jpeg-encode BM_EncodeJpeg "imencode-jpeg 95"
compare_bench jpeg-decode BM_DecodeJpeg "imdecode-jpeg 95"
compare_bench png-encode BM_EncodePng "imencode-png 3"
compare_bench png-decode BM_DecodePng "imdecode-png 3"
