// Where the binary mesh files' bytes come from and go to: an open file read in whole blocks, or
// bytes in memory (tests, the fuzz target, files built in memory and then written whole).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace lib3d {

class MeshInput {
public:
    virtual ~MeshInput() = default;
    // The bytes still to come; every count of a file is checked against it before use.
    [[nodiscard]] virtual std::uint64_t Remaining() const = 0;
    // Reads up to `size` bytes into `into` and returns how many came.
    [[nodiscard]] virtual std::size_t ReadSome(void* into, std::size_t size) = 0;
    // Passes over `size` bytes; false when fewer remain.
    [[nodiscard]] virtual bool Skip(std::uint64_t size) = 0;

    // Exactly `size` bytes; false when fewer remain or the read fails.
    [[nodiscard]] bool Read(void* into, std::size_t size) { return ReadSome(into, size) == size; }
};

// The bytes of a text; the text must outlive the input.
class MemoryInput final : public MeshInput {
public:
    explicit MemoryInput(std::string_view bytes) : bytes(bytes) {}
    [[nodiscard]] std::uint64_t Remaining() const override { return bytes.size() - position; }
    [[nodiscard]] std::size_t ReadSome(void* into, std::size_t size) override;
    [[nodiscard]] bool Skip(std::uint64_t size) override;

private:
    std::string_view bytes;
    std::size_t position = 0;
};

// An open file from its current position to its end, which is measured once: a file that grows
// while it is read is read up to the size it had.
class FileInput final : public MeshInput {
public:
    explicit FileInput(std::FILE& file);
    [[nodiscard]] std::uint64_t Remaining() const override { return remaining; }
    [[nodiscard]] std::size_t ReadSome(void* into, std::size_t size) override;
    [[nodiscard]] bool Skip(std::uint64_t size) override;

private:
    std::FILE& file;
    std::uint64_t remaining = 0;
};

class MeshOutput {
public:
    virtual ~MeshOutput() = default;
    // False once a write has failed; later writes do nothing.
    virtual bool Write(const void* bytes, std::size_t size) = 0;
};

class StringOutput final : public MeshOutput {
public:
    bool Write(const void* bytes, std::size_t size) override;
    [[nodiscard]] const std::string& Bytes() const { return bytes; }
    // Room for this many bytes at once: a large mesh is then never copied as it grows.
    void Reserve(std::size_t size) { bytes.reserve(size); }

private:
    std::string bytes;
};

}  // namespace lib3d
