// A host for the plan editor in tests: records every command the editor raises and fails the test
// when one arrives inside a host call (SetVariable or GetVariable).
#pragma once

#include "planmovie/protocol/PlanMovieWidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace planmovie::test {

class RecordingHost {
public:
    explicit RecordingHost(PlanMovieWidget& movie) : movie(movie)
    {
        QObject::connect(&movie, &PlanMovieWidget::FSCommand, &movie, [this](const QString& command, const QString& args) {
            EXPECT_FALSE(insideCall) << "command " << command.toStdString() << " raised inside a host call";
            commands.emplace_back(command.toStdString(), args.toStdString());
        });
    }

    void Set(const std::string& name, const std::string& value)
    {
        insideCall = true;
        movie.SetVariable(QString::fromStdString(name), QString::fromStdString(value));
        insideCall = false;
    }
    std::string Get(const std::string& name)
    {
        insideCall = true;
        const std::string value = movie.GetVariable(QString::fromStdString(name)).toStdString();
        insideCall = false;
        return value;
    }
    // Runs the event loop until it has nothing left to do.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // The commands raised since the last call.
    std::vector<std::pair<std::string, std::string>> Take()
    {
        Settle();
        return std::exchange(commands, {});
    }

private:
    PlanMovieWidget& movie;
    bool insideCall = false;
    std::vector<std::pair<std::string, std::string>> commands;
};

}  // namespace planmovie::test
