// A plan movie that records what the host sets, answers reads from a table and raises the
// commands a test asks for, in place of the plan editor.
#pragma once

#include "designer/MovieControl.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tests::support {

class RecordingMovie : public designer::MovieControl {
public:
    explicit RecordingMovie(QWidget* parent);

    QWidget* Widget() override { return widget; }
    void SetVariable(const QString& name, const QString& value) override;
    QString GetVariable(const QString& name) const override;
    void SetCommandHandler(CommandHandler handler) override { commandHandler = std::move(handler); }
    void SetDragHandler(DragHandler handler) override { dragHandler = std::move(handler); }

    // Passes a drag on as the control does; false when nobody accepts it.
    bool Drag(designer::MovieDrag phase, int x, int y, const QMimeData* data);

    // Raises a command as the movie does.
    void Raise(const std::string& command, const std::string& args = {});

    using Setting = std::pair<std::string, std::string>;
    // Every variable set, in order. `answers` is what reads get ("" for others); it starts with
    // a 800 x 600 stage and a saved plan.
    std::vector<Setting> sets;
    std::map<std::string, std::string> answers;
    // Called after each setting is recorded, for a test that answers as the movie does.
    std::function<void(const std::string& name, const std::string& value)> onSet;

    // The settings made from index `from` on.
    [[nodiscard]] std::vector<Setting> SetsSince(std::size_t from) const;

    // The movie made by the last call of Factory().
    static RecordingMovie* last;
    [[nodiscard]] static designer::MovieFactory Factory();

private:
    QWidget* widget;
    CommandHandler commandHandler;
    DragHandler dragHandler;
};

}  // namespace tests::support
