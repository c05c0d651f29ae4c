// tallix in a window on a real X server (Xvfb) that goes away under it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RunProgram.h"

namespace {

// The X server is stopped while tallix shows its banner: tallix must end
// (status 1, with one line that says why), not wait on the dead connection.
TEST(TallixWindow, TheProgramEndsWhenTheDisplayGoesAway) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    const std::string dir = testsupport::MakeTempDir();
    const std::string script =
        "cd '" + dir + "' && exec 3>display && { Xvfb -displayfd 3 -nolisten tcp >/dev/null 2>&1 & x=$!; } && "
        "for i in $(seq 50); do [ -s display ] && break; sleep 0.1; done && "
        "{ DISPLAY=:$(cat display) XDG_CONFIG_HOME='" + dir + "' '" + testsupport::ProgramPath("tallix") +
        "' </dev/null 2>err & p=$!; } && sleep 1 && kill $x && "
        "for i in $(seq 100); do kill -0 $p 2>/dev/null || break; sleep 0.1; done; "
        "if kill -0 $p 2>/dev/null; then kill -9 $p; exit 99; fi; wait $p";
    testsupport::WriteFile(dir + "/run.sh", script + "\n");
    const int status = std::system(("bash '" + dir + "/run.sh'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "99: still running ten seconds after the display went away";
    EXPECT_EQ(testsupport::ReadFile(dir + "/err"), "tallix: the connection to the display was lost\n");
}

}  // namespace
