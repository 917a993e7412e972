// Coding peers: OpenCV's JPEG (quality 95) and PNG (compression level 3)
// encoders and decoders. The PNG peers code four channels, as our PNG files
// carry an opaque alpha channel. ARG is the quality or the level.
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "peer_ops.h"

namespace {

std::vector<int> Settings(const char* ext, const std::vector<int>& args) {
    const int value = args.empty() ? (ext[1] == 'j' ? 95 : 3) : args[0];
    return {ext[1] == 'j' ? cv::IMWRITE_JPEG_QUALITY : cv::IMWRITE_PNG_COMPRESSION, value};
}

cv::Mat Channels(const char* ext, const cv::Mat& in) {
    if (ext[1] == 'j') return in;
    cv::Mat bgra;
    cv::cvtColor(in, bgra, cv::COLOR_BGR2BGRA);
    return bgra;
}

// Encodes as the timed step; hands back the picture for the output file.
peers::PeerOp Encoder(const char* ext) {
    return [ext](const cv::Mat& in, const std::vector<int>& args) {
        std::vector<uchar> bytes;
        cv::imencode(ext, in, bytes, Settings(ext, args));
        return in;
    };
}

peers::PeerOp Prepared(const char* ext) {
    return [ext](const cv::Mat& in, const std::vector<int>&) { return Channels(ext, in); };
}

// The untimed step of a decoder: the encoded bytes, as a one-row matrix.
peers::PeerOp EncodedBytes(const char* ext) {
    return [ext](const cv::Mat& in, const std::vector<int>& args) {
        std::vector<uchar> bytes;
        cv::imencode(ext, Channels(ext, in), bytes, Settings(ext, args));
        return cv::Mat(bytes, true).reshape(1, 1);
    };
}

peers::PeerOp Decoder() {
    return [](const cv::Mat& bytes, const std::vector<int>&) {
        return cv::imdecode(bytes, cv::IMREAD_COLOR);
    };
}

const peers::Register kJpegEncode("imencode-jpeg", Encoder(".jpg"), Prepared(".jpg"));
const peers::Register kJpegDecode("imdecode-jpeg", Decoder(), EncodedBytes(".jpg"));
const peers::Register kPngEncode("imencode-png", Encoder(".png"), Prepared(".png"));
const peers::Register kPngDecode("imdecode-png", Decoder(), EncodedBytes(".png"));

}  // namespace
