// Test helper: a program that finds its own folder and tells what it found, for the locations
// test to run from folders of every kind. Prints "real", "access" and "error" lines and the
// bytes of the file "marker" read through the access path.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/locations.h"

int main() {
    const platform::ProgramFolder& program = platform::programFolder();
    std::ifstream marker(program.folder.access + "/marker", std::ios::binary);
    std::ostringstream bytes;
    bytes << marker.rdbuf();
    std::printf("real=%s\naccess=%s\nerror=%s\nmarker=%s\n", program.folder.real.c_str(),
                program.folder.access.c_str(), program.error.c_str(), bytes.str().c_str());
    return 0;
}
