/*
 * Runs one POV-Ray render as a child process and reports it through Qt signals. Start prepares the
 * scene, writes it to the render folder and launches povray there; ReadOutput turns the output
 * into progress, and ProcessFinished judges the result and copies the picture. Each outcome ends
 * in Finish, which lets only the first one through. The process is handled asynchronously, so the
 * thread needs a running event loop. Connect to the signals before calling Start, since an
 * unreadable scene emits finished from inside it.
 */
#include "platform/raytracer/RenderJob.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/raytracer/RenderScene.h"

#include <QImage>
#include <QProcessEnvironment>
#include <QStringList>

namespace platform::raytracer {

RenderJob::RenderJob(RenderArguments arguments, std::filesystem::path renderFolder, QObject* parent)
    : QObject(parent), arguments(std::move(arguments)), folder(std::move(renderFolder))
{
    // Error text and progress arrive as one stream, so ReadOutput has to drain only one channel.
    povray.setProcessChannelMode(QProcess::MergedChannels);
    connect(&povray, &QProcess::readyReadStandardOutput, this, &RenderJob::ReadOutput);
    // QProcess does not emit this signal when the program cannot be started, so the error handler
    // below covers that case alone. A crash still arrives here, with CrashExit as its status.
    connect(&povray, &QProcess::finished, this, &RenderJob::ProcessFinished);
    connect(&povray, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Finish(false, QStringLiteral("无法启动光线跟踪程序 povray。"));
    });
}

RenderJob::~RenderJob()
{
    // POV-Ray never outlives the program that started it.
    if (povray.state() != QProcess::NotRunning) {
        povray.kill();
        // Waits for the killed process to be reaped, but holds up destruction for two seconds at
        // most.
        povray.waitForFinished(2000);
    }
}

void RenderJob::Start()
{
    const auto scenePath = fs::Resolve(arguments.scene);
    const auto sceneText = scenePath ? fs::ReadFile(scenePath->string()) : std::nullopt;
    if (!sceneText) {
        Finish(false, QStringLiteral("无法读取场景文件：") + QString::fromStdString(arguments.scene));
        return;
    }
    const PreparedScene scene = PrepareScene(*sceneText, folder);
    if (!scene.error.empty()) {
        Finish(false, QString::fromStdString(scene.error));
        return;
    }
    if (!fs::WriteFile((folder / "render.pov").string(), scene.text, fs::AtLink::Refuse)) {
        Finish(false, QStringLiteral("无法写文件：") + QString::fromStdString((folder / "render.pov").string()));
        return;
    }
    std::error_code error;
    // A picture left by an earlier run would pass the existence check in ProcessFinished and be
    // taken for this one's. That there is none to remove is no error.
    std::filesystem::remove(PicturePath(), error);

    QStringList list;
    for (const std::string& argument : PovrayArguments(arguments, scene.options, "render.pov", "render.png"))
        list << QString::fromStdString(argument);
    // POV-Ray's file security lets it read below HOME: the render folder, where every file
    // it needs is or has its link.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder.string()));
    povray.setProcessEnvironment(environment);
    // The names render.pov and render.png in the arguments are relative and resolve against this
    // folder.
    povray.setWorkingDirectory(QString::fromStdString(folder.string()));
    povray.start(QStringLiteral("povray"), list);
}

void RenderJob::ReadOutput()
{
    const QByteArray chunk = povray.readAllStandardOutput();
    // `output` keeps everything for the error text, while `pendingLine` holds just the part not
    // yet ended by a line break. If "Rendered 120 of 3072 pix" comes first and "els (3%)\r" next,
    // progress(3) is emitted once, with the second chunk.
    output += chunk;
    pendingLine += chunk;
    qsizetype end = 0;
    while ((end = pendingLine.indexOf('\r')) >= 0 || (end = pendingLine.indexOf('\n')) >= 0) {
        const int percent = ProgressPercent(pendingLine.left(end).toStdString());
        if (percent >= 0)
            emit progress(percent);
        pendingLine.remove(0, end + 1);
    }
}

void RenderJob::ProcessFinished(int exitCode, QProcess::ExitStatus status)
{
    // Output may still be buffered when the process ends, and the error text below needs all of
    // it.
    ReadOutput();
    if (status != QProcess::NormalExit || exitCode != 0 || !std::filesystem::exists(PicturePath())) {
        QString words = QString::fromStdString(PovrayErrorText(output.toStdString()));
        if (words.isEmpty())
            words = QStringLiteral("povray 结束时返回 %1。").arg(exitCode);
        Finish(false, QStringLiteral("渲染失败：\n") + words);
        return;
    }
    emit progress(100);
    Finish(true, CopyToOutput());
}

// Returns an empty text when the copy was saved or none was asked for, else a message for the
// user. A failed copy does not make the render a failure: ProcessFinished passes the message on
// with success.
QString RenderJob::CopyToOutput() const
{
    if (arguments.output.empty())
        return {};
    const auto target = fs::ResolveForCreateFolders(arguments.output);
    // The error is not looked at: if the folder could not be made, save() fails below and gives
    // the message.
    std::error_code error;
    if (target)
        std::filesystem::create_directories(target->parent_path(), error);
    const QImage picture(QString::fromStdString(PicturePath().string()));
    // save() is given no format, so Qt picks it by the target's suffix; a suffix it cannot write
    // ends in the message too.
    if (!target || picture.isNull() || !picture.save(QString::fromStdString(target->string())))
        return QStringLiteral("图片无法保存到 ") + QString::fromStdString(arguments.output);
    return {};
}

void RenderJob::Finish(bool succeeded, const QString& message)
{
    if (done)
        return;
    // Set before the signal goes out, so that a slot leading back here finds the job already done.
    done = true;
    emit finished(succeeded, message);
}

}  // namespace platform::raytracer
