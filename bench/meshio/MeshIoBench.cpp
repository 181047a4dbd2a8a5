// Writing and reading a ".c3d" mesh file of 1,000,000 triangles (a grid of 501,501 vertices in one
// buffer with 32-bit indices); the rate is the file's bytes per second of real time. The mesh is
// written as a scene save writes it (a side file, flushed with the save's main file) and as a save
// of its own (flushed), beside a plain write(2) of the same bytes; the read beside the same
// bytes read(2) straight into fresh blocks of the mesh's array sizes. Both reads count their
// page faults per round ("faults"), which must match for the pair to be fair.
#include "lib3d/formats/BinaryMeshBody.h"
#include "lib3d/formats/C3dMeshFile.h"
#include "platform/fs/Files.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"

#include <CDynamicMeshBuffer.h>
#include <SMesh.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr irr::u32 kColumns = 1000;  // quads along x
constexpr irr::u32 kRows = 500;      // quads along z: 2 * 1000 * 500 triangles

struct MeshFileBench {
    MeshFileBench()
    {
        engine = quvavr::CreateNullEngineDevice();
        std::filesystem::create_directories(folder);
        quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> buffer(
            new irr::scene::CDynamicMeshBuffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT));
        irr::scene::IVertexBuffer& vertices = buffer->getVertexBuffer();
        vertices.reallocate((kColumns + 1) * (kRows + 1));
        for (irr::u32 z = 0; z <= kRows; ++z) {
            for (irr::u32 x = 0; x <= kColumns; ++x) {
                const float fx = static_cast<float>(x);
                const float fz = static_cast<float>(z);
                vertices.push_back(irr::video::S3DVertex(fx, 0.01f * fx * fz, fz, 0, 1, 0, 0xFFFFFFFF,
                                                         fx / kColumns, fz / kRows));
            }
        }
        irr::scene::IIndexBuffer& indices = buffer->getIndexBuffer();
        indices.reallocate(kColumns * kRows * 6);
        for (irr::u32 z = 0; z < kRows; ++z) {
            for (irr::u32 x = 0; x < kColumns; ++x) {
                const irr::u32 corner = z * (kColumns + 1) + x;
                for (const irr::u32 index : {corner, corner + kColumns + 1, corner + 1, corner + 1,
                                             corner + kColumns + 1, corner + kColumns + 2})
                    indices.push_back(index);
            }
        }
        buffer->recalculateBoundingBox();
        quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh());
        mesh->addMeshBuffer(buffer.get());
        mesh->recalculateBoundingBox();
        node = quvavr::AddMeshNode(engine->Scene(), mesh.get());
        node->setName(path.c_str());
    }
    ~MeshFileBench() { std::filesystem::remove_all(folder); }

    std::unique_ptr<quvavr::EngineDevice> engine;
    // A folder per process: two runs at once would write and remove each other's file.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quva-bench-meshio-" + std::to_string(::getpid()));
    std::string path = (folder / "grid.c3d").string();
    quvavr::MeshNode* node = nullptr;
};

// Page faults of this thread so far: the two read cases fault in fresh memory alike.
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

bool ReadAll(int fd, char* into, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(fd, into, size);
        if (got <= 0)
            return false;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

MeshFileBench& Bench()
{
    static MeshFileBench bench;
    return bench;
}

void WriteC3d(benchmark::State& state, bool sideFileOfASave)
{
    MeshFileBench& bench = Bench();
    for (auto _ : state) {
        bool written = false;
        if (sideFileOfASave) {
            const platform::fs::SideFileWrites save;
            written = lib3d::WriteBinaryMesh(bench.path, bench.node);
        } else {
            written = lib3d::WriteBinaryMesh(bench.path, bench.node);
        }
        if (!written)
            state.SkipWithError("the file could not be written");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(bench.path)));
}

void WriteC3dInASave(benchmark::State& state)
{
    WriteC3d(state, true);
}

void WriteC3dAlone(benchmark::State& state)
{
    WriteC3d(state, false);
}

// The mesh file's bytes written with one open, write and close: the floor of any writer.
void PlainWriteOfTheSameBytes(benchmark::State& state)
{
    MeshFileBench& bench = Bench();
    if (!lib3d::WriteBinaryMesh(bench.path, bench.node)) {
        state.SkipWithError("the file could not be written");
        return;
    }
    const std::optional<std::string> bytes = platform::fs::ReadFile(bench.path);
    const std::string plain = (bench.folder / "plain.bin").string();
    for (auto _ : state) {
        const int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = fd >= 0 && ::write(fd, bytes->data(), bytes->size()) == static_cast<ssize_t>(bytes->size());
        if (fd < 0 || ::close(fd) != 0 || !written)
            state.SkipWithError("the file could not be written");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes->size()));
}

void ReadC3d(benchmark::State& state)
{
    MeshFileBench& bench = Bench();
    if (!lib3d::WriteBinaryMesh(bench.path, bench.node)) {
        state.SkipWithError("the file could not be written");
        return;
    }
    lib3d::MeshReadContext context;  // no cache: every read goes to the file
    context.services.driver = &bench.engine->Driver();
    const long faultsBefore = MinorFaults();
    for (auto _ : state) {
        const auto mesh = lib3d::ReadBinaryMesh(bench.path, context);
        if (!mesh || mesh->getMeshBuffer(0)->getIndexCount() != kColumns * kRows * 6)
            state.SkipWithError("the file did not read back");
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - faultsBefore),
                                                  benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(bench.path)));
}

// The floor of any reader: the file's bytes read with read(2) straight into memory of their own,
// allocated as the mesh's arrays are (one block for the vertices, one for the indices, fresh each
// round): the kernel's copy out of the page cache and the same page faults, nothing checked.
void PlainReadIntoArrays(benchmark::State& state)
{
    MeshFileBench& bench = Bench();
    if (!lib3d::WriteBinaryMesh(bench.path, bench.node)) {
        state.SkipWithError("the file could not be written");
        return;
    }
    constexpr std::size_t vertexBytes = std::size_t{kColumns + 1} * (kRows + 1) * sizeof(irr::video::S3DVertex);
    constexpr std::size_t indexBytes = std::size_t{kColumns} * kRows * 6 * sizeof(irr::u32);
    const std::size_t size = std::filesystem::file_size(bench.path);
    std::vector<char> rest(size - vertexBytes - indexBytes);  // header, buffer head, material record
    // The vertices and indices come right after the header and the buffer's head.
    const std::size_t head = lib3d::MeshFileHeaderBytes + 12;
    const long faultsBefore = MinorFaults();
    for (auto _ : state) {
        const int fd = ::open(bench.path.c_str(), O_RDONLY | O_CLOEXEC);
        const auto vertices = std::make_unique_for_overwrite<char[]>(vertexBytes);
        const auto indices = std::make_unique_for_overwrite<char[]>(indexBytes);
        const bool read = fd >= 0 && ReadAll(fd, rest.data(), head) && ReadAll(fd, vertices.get(), vertexBytes) &&
                          ReadAll(fd, indices.get(), indexBytes) && ReadAll(fd, rest.data() + head, rest.size() - head);
        if (fd < 0 || ::close(fd) != 0 || !read) {
            state.SkipWithError("the file could not be read");
            return;
        }
        benchmark::DoNotOptimize(vertices.get());
        benchmark::DoNotOptimize(indices.get());
    }
    state.counters["faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - faultsBefore),
                                                  benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

}  // namespace

BENCHMARK(PlainReadIntoArrays)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainWriteOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteC3dInASave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteC3dAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadC3d)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
