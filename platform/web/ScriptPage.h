// A page without a browser: its HTML, and a script engine that has run the page's inline
// scripts, so that the page's functions can be called. No DOM: scripts that need one fail
// quietly, as a page's own errors do in a browser.
#pragma once

#include <QJSEngine>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {

class ScriptPage {
public:
    // Takes the page (UTF-8) and runs each inline <script> without a src, in order.
    void Load(std::string html);

    [[nodiscard]] const std::string& Html() const { return html; }
    // The content between <body ...> and </body> (the whole page when it has no body tag).
    [[nodiscard]] std::string BodyHtml() const;
    // The global function's result as text; nullopt when it is missing or throws.
    [[nodiscard]] std::optional<std::string> CallFunction(const std::string& name);
    [[nodiscard]] std::optional<std::string> RunScript(const std::string& script);

    // A script running longer is interrupted (it fails): a page's endless loop must not hang
    // the thread that runs it.
    std::chrono::milliseconds ScriptLimit{5000};

private:
    std::string html;
    std::unique_ptr<QJSEngine> engine;
};

// The inline scripts of a page, in order (scripts with a src attribute are skipped).
[[nodiscard]] std::vector<std::string> InlineScripts(const std::string& html);

}  // namespace platform::web
