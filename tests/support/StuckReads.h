// Hostile special files for reader tests: a FIFO that nobody writes and an endless device, and a
// check that a read gives up on them at once. A reader stuck on the FIFO is freed by opening its
// other end, so a regression fails the test instead of hanging it.
#pragma once

#include <filesystem>
#include <functional>

namespace tests::support {

// A FIFO without a writer at `path` (its folder is made); removed on destruction.
class Fifo {
public:
    explicit Fifo(std::filesystem::path path);
    ~Fifo();
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    // Opens and closes the writing end: a reader waiting in open or read gets an end of file.
    void Release() const;

private:
    std::filesystem::path path_;
};

// Runs `read` (true when it delivered something) and checks that it returned false. A reader
// stuck on the FIFO is still running after a bound far above any machine's load: then the FIFO
// is released and the test fails.
void ExpectRefused(const std::function<bool()>& read, const Fifo& fifo);

}  // namespace tests::support
