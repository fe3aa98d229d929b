// gloomhall_soundgen IN_DIR OUT_DIR: turns the sound recipes of IN_DIR into WAV files and their
// manifest in OUT_DIR. The build runs it; designers can run it by hand to hear a recipe they are writing.

#include "tools/soundgen/SoundGenerator.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gloomhall_soundgen IN_DIR OUT_DIR\n";
        return 2;
    }
    return SoundGen::SoundGenerator::Generate(argv[1], argv[2], std::cerr) ? 0 : 1;
}
