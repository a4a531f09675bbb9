#include "platform/os/ChildrenEndWithProgram.h"

#include <atomic>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace Platform {

namespace {

// The program whose children end with it; 0 while no guard lives. A fork
// made inside a library reaches no code of ours but the process's fork
// hook, which can only read it from here.
std::atomic<pid_t> boundProgram{0};

// Runs in the child, before the library's own code. Had the program ended
// before the death signal was asked for, the child would outlive it.
void BindChildToProgram()
{
    const pid_t program = boundProgram.load();
    if (program == 0)
        return;
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != program)
        ::_exit(1);
}

} // namespace

ChildrenEndWithProgram::ChildrenEndWithProgram()
{
    static const bool hooked = ::pthread_atfork(nullptr, nullptr, BindChildToProgram) == 0;
    if (hooked)
        boundProgram = ::getpid();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    defaulted_ = ::sigaction(SIGTERM, nullptr, &terminate_) == 0 && terminate_.sa_handler != SIG_IGN &&
                 ::sigaction(SIGTERM, &byDefault, nullptr) == 0;
}

ChildrenEndWithProgram::~ChildrenEndWithProgram()
{
    boundProgram = 0;
    if (defaulted_)
        ::sigaction(SIGTERM, &terminate_, nullptr);
}

} // namespace Platform
