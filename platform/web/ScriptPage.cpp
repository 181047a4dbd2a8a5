// Inline scripts of a page run in QJSEngine.
#include "platform/web/ScriptPage.h"

#include <QRegularExpression>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::web {

namespace {

std::optional<std::string> TextOf(const QJSValue& value)
{
    if (value.isError() || value.isUndefined() || value.isNull())
        return std::nullopt;
    return value.toString().toStdString();
}

// Interrupts a script that runs longer than the limit.
class Watchdog {
public:
    Watchdog(QJSEngine& engine, std::chrono::milliseconds limit)
        : engine(engine), thread([this, limit] {
              std::unique_lock lock(guard);
              if (!wake.wait_for(lock, limit, [this] { return finished; }))
                  this->engine.setInterrupted(true);
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(guard);
            finished = true;
        }
        wake.notify_one();
        thread.join();
        engine.setInterrupted(false);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    QJSEngine& engine;
    std::mutex guard;
    std::condition_variable wake;
    bool finished = false;
    std::thread thread;
};

}  // namespace

std::vector<std::string> InlineScripts(const std::string& html)
{
    static const QRegularExpression script(QStringLiteral("<script\\b([^>]*)>(.*?)</script\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression source(QStringLiteral("\\bsrc\\s*="), QRegularExpression::CaseInsensitiveOption);
    std::vector<std::string> scripts;
    auto matches = script.globalMatch(QString::fromStdString(html));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (!source.match(match.captured(1)).hasMatch())
            scripts.push_back(match.captured(2).toStdString());
    }
    return scripts;
}

void ScriptPage::Load(std::string page)
{
    html = std::move(page);
    engine = std::make_unique<QJSEngine>();
    // Pages address their globals through window; there is no document.
    engine->globalObject().setProperty(QStringLiteral("window"), engine->globalObject());
    for (const std::string& text : InlineScripts(html)) {
        const Watchdog watchdog(*engine, ScriptLimit);
        (void)engine->evaluate(QString::fromStdString(text));
    }
}

std::string ScriptPage::BodyHtml() const
{
    static const QRegularExpression open(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression close(QStringLiteral("</body\\s*>"), QRegularExpression::CaseInsensitiveOption);
    const QString page = QString::fromStdString(html);
    const QRegularExpressionMatch start = open.match(page);
    if (!start.hasMatch())
        return html;
    const qsizetype from = start.capturedEnd();
    const QRegularExpressionMatch end = close.match(page, from);
    return page.mid(from, end.hasMatch() ? end.capturedStart() - from : -1).toStdString();
}

std::optional<std::string> ScriptPage::CallFunction(const std::string& name)
{
    if (!engine)
        return std::nullopt;
    QJSValue function = engine->globalObject().property(QString::fromStdString(name));
    if (!function.isCallable())
        return std::nullopt;
    const Watchdog watchdog(*engine, ScriptLimit);
    return TextOf(function.call());
}

std::optional<std::string> ScriptPage::RunScript(const std::string& script)
{
    if (!engine)
        return std::nullopt;
    const Watchdog watchdog(*engine, ScriptLimit);
    return TextOf(engine->evaluate(QString::fromStdString(script)));
}

}  // namespace platform::web
