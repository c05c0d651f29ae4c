/*
 * Holds the run's single host and its backend tag, and passes the platform layer's looks for input
 * on to that host.
 */
#include "host/Host.h"

#include <algorithm>

#include "Display.h"
#include "host/RealClock.h"

namespace plat::host {

namespace {

struct Installation {
    Backend backend = Backend::Headless;
    std::unique_ptr<Host> host;
} installation;

}  // namespace

void Host::PassUntil(int64_t us) {
    for (int64_t now = NowUs(); now < us; now = NowUs()) {
        KeepAlive();
        // The time left is read again because KeepAlive() takes time itself; 2500 us pass as
        // sleeps of about 1000, 1000 and 500.
        SleepUs(std::min<int64_t>(us - NowUs(), 1000));
    }
}

void Install(Backend backend, std::unique_ptr<Host> host) {
    installation.backend = backend;
    installation.host = std::move(host);
}

Host& Current() {
    // Code run without plat::Start (unit tests) gets virtual time and no script.
    if (!installation.host) installation.host = MakeHeadlessHost(Options{}, nullptr, true);
    return *installation.host;
}

Backend CurrentBackend() { return installation.backend; }

// Changes the tag alone; the installed host stays in place.
void NoteBackend(Backend backend) { installation.backend = backend; }

bool Installed() { return installation.host != nullptr; }

}  // namespace plat::host

namespace plat::detail {

void LookForInput() { host::Current().LookForInput(); }

}  // namespace plat::detail
