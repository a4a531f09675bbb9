#include "platform/os/ChildrenEndWithProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child forked while the guard lives, as SDL forks its message box, ends
// with its program, killed or terminated, though the program's handler (as
// SDL's, which makes SIGTERM a quit request) would have kept it running.
TEST(ChildrenEndWithProgram, AChildEndsWithItsProgramHoweverTheProgramEnds)
{
    for (const int signal : {SIGKILL, SIGTERM}) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            ::signal(SIGTERM, [](int) {});
            const Platform::ChildrenEndWithProgram bound;
            const pid_t box = ::fork();
            if (box == 0 || ::write(ends[1], &box, sizeof box) == sizeof box)
                for (;;)
                    ::pause();
            ::_exit(2);
        }
        ::close(ends[1]);
        pid_t box = 0;
        ASSERT_EQ(::read(ends[0], &box, sizeof box), static_cast<ssize_t>(sizeof box)) << signal;
        ::kill(program, signal);
        // The box holds the last writing end of the pipe until it ends.
        pollfd closed{ends[0], POLLIN, 0};
        const bool boxEnded = ::poll(&closed, 1, 5000) == 1;
        ::kill(program, SIGKILL);
        if (!boxEnded)
            ::kill(box, SIGKILL);
        int status = 0;
        ::waitpid(program, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_TRUE(boxEnded) << signal;
        ::close(ends[0]);
    }
}

} // namespace
