// Helper program of the process tests: records its current folder and arguments, NUL
// separated, in the file named by ARGDUMP_OUT (written whole, then renamed into place), then
// ends with the code in ARGDUMP_EXIT, or aborts when ARGDUMP_ABORT is set. With ARGDUMP_FD set
// to a descriptor number, a last record "open" tells that the program got that descriptor.
#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (std::getenv("ARGDUMP_ABORT") != nullptr)
        std::abort();
    if (const char* out = std::getenv("ARGDUMP_OUT")) {
        char cwd[4096] = {};
        if (::getcwd(cwd, sizeof cwd) == nullptr)
            return 90;
        std::string record(cwd);
        record.push_back('\0');
        for (int i = 1; i < argc; ++i) {
            record += argv[i];
            record.push_back('\0');
        }
        if (const char* fd = std::getenv("ARGDUMP_FD"); fd != nullptr && ::fcntl(std::atoi(fd), F_GETFD) != -1) {
            record += "open";
            record.push_back('\0');
        }
        const std::string temp = std::string(out) + ".part";
        std::FILE* file = std::fopen(temp.c_str(), "wb");
        if (file == nullptr)
            return 91;
        const bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
        if (std::fclose(file) != 0 || !written || std::rename(temp.c_str(), out) != 0)
            return 92;
    }
    const char* code = std::getenv("ARGDUMP_EXIT");
    return code != nullptr ? std::atoi(code) : 0;
}
