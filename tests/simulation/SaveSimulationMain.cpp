// Plays seeded sequences of the saves' simulation, or replays kept ones.
//
//   save_simulation [--seed S] [--sequences N | --seconds T] [--all] [--keep DIR]
//   save_simulation --replay FILE_OR_FOLDER...
//
// Seeds S, S+1... are played until N sequences (default 200) or T seconds;
// the first failure (with --all, every failure of a shape not seen before:
// its kind and its steps, shrunk, without names and numbers) is shrunk and printed
// with the command that replays it, and written to DIR when given. Prints
// sequences a second; status 1 on a failure.
#include "tests/simulation/SequenceShrinker.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Simulation;
namespace fs = std::filesystem;

// Settings read from the command line: seconds above 0 replaces sequences as the limit, an empty
// keep writes no files, and a non-empty replay list switches from playing to replaying.
struct Options {
    std::uint32_t seed = 1;
    unsigned sequences = 200;
    double seconds = 0;
    bool all = false;
    std::string keep;
    std::vector<std::string> replay;
};

Options ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // A flag that needs a value is read as one only when a word follows it, so "--seed" as the
        // last word falls through to the unknown-argument error; std::stoul and std::stod throw on
        // words that are not numbers, which main turns into status 2.
        const bool valued = i + 1 < argc;
        if (word == "--seed" && valued)
            options.seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
        else if (word == "--sequences" && valued)
            options.sequences = static_cast<unsigned>(std::stoul(argv[++i]));
        else if (word == "--seconds" && valued)
            options.seconds = std::stod(argv[++i]);
        else if (word == "--keep" && valued)
            options.keep = argv[++i];
        else if (word == "--all")
            options.all = true;
        else if (word == "--replay")
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
                options.replay.push_back(argv[++i]);
        else
            throw std::runtime_error("unknown argument " + word);
    }
    return options;
}

// Plays each file named, and each regular file of each folder named whose name does not begin with
// '.', and returns 1 when any of them fails, 0 otherwise.
int Replay(const std::vector<std::string>& places)
{
    std::vector<fs::path> files;
    for (const std::string& place : places) {
        if (fs::is_directory(place)) {
            for (const auto& entry : fs::directory_iterator(place)) {
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                    files.push_back(entry.path());
            }
        } else
            files.emplace_back(place);
    }
    // Sorted so that a folder's files are replayed and printed in a fixed order rather than the
    // directory's.
    std::sort(files.begin(), files.end());
    int status = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // ParseAll throws on a line that describes no step; that ends the whole replay through
        // main's catch, with status 2.
        const std::optional<Failure> failure = SaveSimulation::Play(ParseAll(text.str()));
        // The step is printed 1-based, so a failure at step 2 reads "FAILS at step 3".
        std::cout << file.string() << ": " << (failure ? "FAILS at step " + std::to_string(failure->step + 1) + ": " + failure->what : "holds") << "\n";
        status = failure ? 1 : status;
    }
    return status;
}

// The kind of failure and the steps it shrank to without their names and
// numbers: one such shape is printed once.
std::string ShapeOf(const SequenceShrinker::Shrunk& shrunk)
{
    // The shape is the kind followed by each step's action number and fault error; a sequence
    // shrunk to a start and a new player gives the kind then ",0.0,4.0", whatever the player is
    // called.
    std::string shape = shrunk.failure.Kind();
    for (const Step& step : shrunk.steps)
        shape += "," + std::to_string(static_cast<int>(step.action)) + "." + std::to_string(step.fault.error);
    return shape;
}

// Prints the failure, its shrunk steps one a line and a command that reproduces it; with a keep
// folder the steps also go to a file there, and the command replays that file instead of the seed.
void Report(std::uint32_t seed, unsigned played, const SequenceShrinker::Shrunk& shrunk, const std::string& keep)
{
    std::cout << "FOUND at sequence " << played << ", seed " << seed << ": " << shrunk.failure.what << "\n"
              << "shrunk to " << shrunk.steps.size() << " steps (" << shrunk.played << " sequences played):\n"
              << DescribeAll(shrunk.steps);
    std::string command = "build/tests/save_simulation --seed " + std::to_string(seed) + " --sequences 1";
    if (!keep.empty()) {
        std::string kind = shrunk.failure.Kind();
        std::replace(kind.begin(), kind.end(), ' ', '_');
        // Spaces in the kind become underscores, so a kind "x y" at seed 7 is written as
        // x_y-seed7.txt.
        const fs::path file = fs::path(keep) / (kind + "-seed" + std::to_string(seed) + ".txt");
        // The first line begins with '#', which ParseAll passes over, so the file replays as
        // written.
        std::ofstream(file) << "# seed " << seed << ": " << shrunk.failure.what << "\n" << DescribeAll(shrunk.steps);
        command = "build/tests/save_simulation --replay " + file.string();
    }
    std::cout << "replay: " << command << "\n\n";
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = ReadOptions(argc, argv);
        if (!options.replay.empty())
            return Replay(options.replay);
        // Elapsed time is measured from here, before any sequence plays.
        const auto begun = std::chrono::steady_clock::now();
        const auto elapsed = [&begun] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        };
        std::set<std::string> kinds;
        unsigned played = 0;
        for (std::uint32_t seed = options.seed;; ++seed) {
            // Checked before each sequence: with --seconds the count is ignored, and the last
            // sequence may finish after the time is up.
            if (options.seconds > 0 ? elapsed() >= options.seconds : played >= options.sequences)
                break;
            ++played;
            // Generate depends only on the seed, so the sequence is drawn again below for the
            // shrinker rather than kept.
            const std::optional<Failure> failure = SaveSimulation::Play(SaveSimulation::Generate(seed));
            if (!failure)
                continue;
            // Time is taken before shrinking, so the time reported covers only the playing up to
            // the failure.
            const double seconds = elapsed();
            const SequenceShrinker::Shrunk shrunk =
                SequenceShrinker::Shrink(SaveSimulation::Generate(seed), *failure);
            // A shape already reported is skipped; only --all lets the loop go on past a report,
            // so without it this never skips.
            if (!kinds.insert(ShapeOf(shrunk)).second)
                continue;
            Report(seed, played, shrunk, options.keep);
            // Without --all the first failure ends the run with status 1.
            if (!options.all) {
                std::cout << played << " sequences in " << seconds << " s\n";
                return 1;
            }
        }
        // played / elapsed() is truncated to a whole number of sequences a second.
        std::cout << played << " sequences in " << elapsed() << " s: " << static_cast<unsigned>(played / elapsed())
                  << " sequences/s; " << kinds.size() << " shapes of failure\n";
        // Status 1 when --all found any failure, 0 when none was found.
        return kinds.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        // Bad arguments, unreadable numbers and replay lines that describe no step all end here
        // with status 2.
        std::cerr << "save_simulation: " << error.what() << "\n";
        return 2;
    }
}
