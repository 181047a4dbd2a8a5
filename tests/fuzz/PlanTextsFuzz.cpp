// libFuzzer target of the plan editor's texts: every variable the host sets, in any order and
// with any value, handled by an editor on Qt's offscreen platform, then every variable the host
// reads. An input is records separated by NUL bytes: a record's first byte picks the variable,
// the bytes after it are the value.
#include "FuzzSupport.h"
#include "PlanVariables.h"

#include "protocol/MovieNames.h"
#include "planmovie/protocol/PlanMovieWidget.h"

#include <QCoreApplication>

#include <string_view>

namespace {

using namespace protocol::movie;

constexpr std::string_view kRead[] = {
    ViewportWidth, ViewportHeight, ObjectNow, ElementName, CurrentColour, FontName, FontSize, FontColour,
    FontItalic, ModuleObject, Saved, OptionNow, GridSize, GridExtent, RotateValue,
};

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    planmovie::PlanMovieWidget movie;
    movie.resize(800, 600);
    movie.SetPrintTarget([] { return nullptr; });  // no printer: a print does nothing
    std::string_view rest = fuzz::AsText(data, size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        const std::string_view record = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (record.empty())
            continue;
        const std::string_view name = fuzz::kPlanVariables[static_cast<unsigned char>(record.front()) % std::size(fuzz::kPlanVariables)];
        movie.SetVariable(Text(name), Text(record.substr(1)));
        Settle();
    }
    for (const std::string_view name : kRead)
        (void)movie.GetVariable(Text(name));
    return 0;
}
