#include "core/Entry.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
    plat::Start(argc, argv, {"sylvanto", 0x011B});
    sylvanto::ProgramEntry();
}
