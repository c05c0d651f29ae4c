#include <string>

#include "CommandTail.h"
#include "PictureShower.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"

namespace {

// DOS hands the program its command tail; here the arguments stand for it.
std::string CommandTail() {
    std::string tail;
    for (const std::string& argument : plat::Arguments()) {
        if (!tail.empty()) tail += ' ';
        tail += argument;
    }
    return tail;
}

}  // namespace

int main(int argc, char** argv) {
    plat::Start(argc, argv, {"pixlet", bios::key::Esc});
    if (auto request = pixlet::ParseCommandTail(CommandTail())) pixlet::ShowPicture(*request);
    plat::Exit(0);
}
