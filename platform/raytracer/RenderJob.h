// One render: the library's scene prepared for POV-Ray in the render folder ("render.pov"),
// POV-Ray run on it with an argument vector, its progress and errors followed, the picture
// written as "render.png" (and copied to the output the user chose).
#pragma once

#include "platform/raytracer/RenderArguments.h"

#include <QObject>
#include <QProcess>
#include <QString>

#include <filesystem>

namespace platform::raytracer {

class RenderJob : public QObject {
    Q_OBJECT

public:
    RenderJob(RenderArguments arguments, std::filesystem::path renderFolder, QObject* parent = nullptr);
    ~RenderJob() override;

    // Starts the render; `finished` follows (at once when the scene cannot be prepared).
    void Start();
    // The picture POV-Ray writes.
    [[nodiscard]] std::filesystem::path PicturePath() const { return folder / "render.png"; }

signals:
    void progress(int percent);
    // `message`: what went wrong, in words; empty on success.
    void finished(bool succeeded, const QString& message);

private:
    void Finish(bool succeeded, const QString& message);
    void ProcessFinished(int exitCode, QProcess::ExitStatus status);
    void ReadOutput();
    [[nodiscard]] QString CopyToOutput() const;

    RenderArguments arguments;
    std::filesystem::path folder;
    QProcess povray;
    QByteArray output;      // all of POV-Ray's messages
    QByteArray pendingLine;
    bool done = false;
};

}  // namespace platform::raytracer
