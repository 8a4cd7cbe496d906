// OpenCV's non-local means as a command, the peer of the product through orvane-host:
//   nlmeans_tiff IN.tif OUT.tif H
// reads a 16-bit RGB TIFF, runs fastNlMeansDenoisingColored at strength H (luminance and
// colour alike; 7 x 7 patches, 21 x 21 search) on its 8-bit form, which is all that OpenCV's
// coloured form takes, and writes the result back in 16 bits.
#include <cstdio>
#include <cstdlib>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/photo.hpp>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: nlmeans_tiff IN.tif OUT.tif H\n");
        return 2;
    }
    const cv::Mat in = cv::imread(argv[1], cv::IMREAD_UNCHANGED);
    if (in.empty() || in.depth() != CV_16U || in.channels() != 3) {
        std::fprintf(stderr, "nlmeans_tiff: %s is not a 16-bit RGB image\n", argv[1]);
        return 1;
    }
    cv::Mat bytes, denoised, out;
    in.convertTo(bytes, CV_8U, 1.0 / 257.0);
    const float h = float(std::atof(argv[3]));
    cv::fastNlMeansDenoisingColored(bytes, denoised, h, h, 7, 21);
    denoised.convertTo(out, CV_16U, 257.0);
    if (!cv::imwrite(argv[2], out)) {
        std::fprintf(stderr, "nlmeans_tiff: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
