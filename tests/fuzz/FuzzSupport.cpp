// The shared pieces of the fuzz targets.
#include "FuzzSupport.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/scene/GeometryRecords.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/EngineDevice.h"

#include <QApplication>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fuzz {
namespace {

struct Session {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<platform::ui::ScriptedUi> ui;
    std::filesystem::path folder;  // the program folder
    std::unique_ptr<lib3d::CSceneController> controller;
};

// Never destroyed: libFuzzer leaves through exit(), when Qt's own globals are already gone and
// its application object can no longer be taken down.
Session& TheSession()
{
    static Session* const session = new Session;
    return *session;
}

}  // namespace

void Start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Session& session = TheSession();
    session.app = std::make_unique<QApplication>(*argc, *argv);
    std::setlocale(LC_NUMERIC, "C");
    session.ui = std::make_unique<platform::ui::ScriptedUi>();
    // A program folder of this target's own beside it, made afresh for every run.
    const std::filesystem::path program = std::filesystem::absolute((*argv)[0]);
    session.folder = program.parent_path() / "work" / program.filename();
    std::error_code ec;
    std::filesystem::remove_all(session.folder, ec);
    std::filesystem::create_directories(session.folder);
    platform::fs::SetProgramFolder(session.folder.string());
}

std::string ScratchFile(std::string_view name, std::string_view bytes)
{
    const std::filesystem::path path = TheSession().folder / "scratch" / std::string(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

std::string FreshScratchFolder(std::string_view name)
{
    const std::filesystem::path path = TheSession().folder / "scratch" / std::string(name);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path);
    return path.string();
}

lib3d::CSceneController& NullController()
{
    Session& session = TheSession();
    if (!session.controller) {
        session.controller = std::make_unique<lib3d::CSceneController>();
        session.controller->SetDevice(quvavr::CreateNullEngineDevice());
    }
    session.controller->ClearScene();
    return *session.controller;
}

}  // namespace fuzz
