// A board's answer from an image to an image through the program's own
// parts (image_bench_run.hpp); a board without an answer writes nothing.
//
//   image_answer_bench BOARD TARGETS.pbm|pgm ANSWER.pbm|pgm
//
// Exit status 0 with an answer, 1 without one, 2 when the board or the
// image cannot be taken.
#include "image_bench_run.hpp"

int main(int argc, char** argv) {
    return image_bench::main_of("image_answer_bench", "ANSWER", image_bench::ProofImage::none, argc, argv);
}
