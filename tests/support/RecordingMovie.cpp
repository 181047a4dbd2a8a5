// The recording movie.
#include "tests/support/RecordingMovie.h"

#include <QWidget>

namespace tests::support {

RecordingMovie* RecordingMovie::last = nullptr;

RecordingMovie::RecordingMovie(QWidget* parent) : widget(new QWidget(parent))
{
    answers = {{"ViewportWidth", "800"}, {"ViewportHeight", "600"}, {"saved_str", "1"}};
}

void RecordingMovie::SetVariable(const QString& name, const QString& value)
{
    sets.emplace_back(name.toStdString(), value.toStdString());
    if (onSet)
        onSet(sets.back().first, sets.back().second);
}

QString RecordingMovie::GetVariable(const QString& name) const
{
    const auto found = answers.find(name.toStdString());
    return found == answers.end() ? QString() : QString::fromStdString(found->second);
}

void RecordingMovie::Raise(const std::string& command, const std::string& args)
{
    if (commandHandler)
        commandHandler(QString::fromStdString(command), QString::fromStdString(args));
}

bool RecordingMovie::Drag(designer::MovieDrag phase, int x, int y, const QMimeData* data)
{
    return dragHandler && dragHandler(phase, x, y, data);
}

std::vector<RecordingMovie::Setting> RecordingMovie::SetsSince(std::size_t from) const
{
    return from >= sets.size() ? std::vector<Setting>{} : std::vector<Setting>(sets.begin() + static_cast<long>(from), sets.end());
}

designer::MovieFactory RecordingMovie::Factory()
{
    return [](QWidget* parent) {
        auto movie = std::make_unique<RecordingMovie>(parent);
        last = movie.get();
        return std::unique_ptr<designer::MovieControl>(std::move(movie));
    };
}

}  // namespace tests::support
