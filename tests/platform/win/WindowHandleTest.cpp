// Every native widget of the process has its own non-zero handle, and the handle finds the
// widget again (also under the offscreen platform, where ids come from a per-process counter).
#include "platform/win/WindowHandle.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace platform::win {
namespace {

TEST(WindowHandle, UniquePerWidgetAndFoundAgain)
{
    QWidget top;
    QWidget child(&top);
    QWidget other;
    const WindowHandle handles[] = {HandleOf(&top), HandleOf(&child), HandleOf(&other)};

    EXPECT_EQ(std::set<WindowHandle>(std::begin(handles), std::end(handles)).size(), 3u);
    for (WindowHandle handle : handles)
        EXPECT_NE(handle, 0u);
    EXPECT_EQ(FindWidget(handles[0]), &top);
    EXPECT_EQ(FindWidget(handles[1]), &child);
    EXPECT_EQ(FindWidget(handles[2]), &other);
    EXPECT_EQ(HandleOf(&child), handles[1]);  // stable
}

TEST(WindowHandle, NullAndUnknown)
{
    EXPECT_EQ(HandleOf(nullptr), 0u);
    EXPECT_EQ(FindWidget(0), nullptr);
    WindowHandle gone = 0;
    {
        QWidget widget;
        gone = HandleOf(&widget);
    }
    EXPECT_EQ(FindWidget(gone), nullptr);
}

}  // namespace
}  // namespace platform::win
