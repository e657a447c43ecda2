// A plus torus from an image of targets to an image of its answer or of its
// proof, through the program's own parts (image_bench_run.hpp).
//
//   torus_image_bench BOARD TARGETS.pbm|pgm OUT.pbm|pgm
//
// Exit status 0 with an answer, 1 with a proof, 2 when the board or the
// image cannot be taken.
#include "image_bench_run.hpp"

int main(int argc, char** argv) {
    return image_bench::main_of("torus_image_bench", "OUT", image_bench::ProofImage::written, argc, argv);
}
