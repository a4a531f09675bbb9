#pragma once

#include <csignal>

namespace Platform {

// While it lives, every process forked in this one (a library's message box
// among them) ends when this program ends, however it ends: the system kills
// it then, even when the program was killed itself. A child whose program
// had ended before it was set up ends at once. SIGTERM ends the program as
// by the system's default, whatever handler a library put in its place,
// and with it such a child. Main thread; one at a time.
class ChildrenEndWithProgram {
public:
    ChildrenEndWithProgram();
    ChildrenEndWithProgram(const ChildrenEndWithProgram&) = delete;
    ChildrenEndWithProgram& operator=(const ChildrenEndWithProgram&) = delete;
    // SIGTERM gets its handler back; children forked later are left alone.
    ~ChildrenEndWithProgram();

private:
    struct sigaction terminate_ {};
    // SIGTERM was not ignored, and was given the default action.
    bool defaulted_ = false;
};

} // namespace Platform
