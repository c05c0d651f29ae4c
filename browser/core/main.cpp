#include "platform/Console.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
    plat::Start(argc, argv, {"sylvanto", 0x011B});
    plat::Exit(0);
}
