// The bytes this process has read through system calls so far ("rchar" of /proc/self/io): how a
// test sees that a file too large to take was refused without being read.
#pragma once

#include <fstream>
#include <string>

namespace tests::paving {

inline long long BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

}  // namespace tests::paving
