// Handles of Qt widgets and their decimal text form.
#include "platform/win/WindowHandle.h"

#include <QApplication>
#include <QWidget>

#include <charconv>

namespace platform::win {

WindowHandle HandleOf(QWidget* widget)
{
    if (widget == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    return static_cast<WindowHandle>(widget->winId());
}

QWidget* FindWidget(WindowHandle handle)
{
    if (handle == 0 || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QWidget::find(static_cast<WId>(handle));
}

std::string FormatHandle(WindowHandle handle)
{
    // to_chars does not consult the process locale.
    char buffer[24];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), handle);
    return std::string(buffer, result.ptr);
}

std::optional<WindowHandle> ParseHandle(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    WindowHandle value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace platform::win
