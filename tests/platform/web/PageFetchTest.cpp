// A fetched page reaches the view as UTF-8: the service's GBK pages are converted, also one whose
// only Chinese is a GBK character that is valid UTF-8 as well ("墙", C7 BD), and a UTF-8 page
// stays as it is.
#include "platform/web/PageFetch.h"

#include "platform/text/Encoding.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::web {
namespace {

TEST(PageFetch, GbkPagesArriveAsUtf8)
{
    struct Case {
        const char* path;
        std::string bytes;
        const char* html;
    };
    const Case cases[] = {
        {"/gbk", text::Utf8ToGbk("<pre>rname=客厅&area=18.5m²</pre>").text, "<pre>rname=客厅&area=18.5m²</pre>"},
        {"/wall", text::Utf8ToGbk("<pre>name=墙1</pre>").text, "<pre>name=墙1</pre>"},
        {"/utf8", "<p>地砖 600×600</p>", "<p>地砖 600×600</p>"},
    };
    tests::support::LoopbackServer server;
    for (const Case& c : cases)
        server.Routes().Get(c.path, [&c](const httplib::Request&, httplib::Response& response) {
            response.set_content(c.bytes, "text/html");
        });
    ASSERT_TRUE(server.Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PageAnswer answer = FetchPage({server.Url(c.path), {}, {}, false});
        ASSERT_TRUE(answer.answered) << answer.error;
        EXPECT_EQ(answer.html, c.html);
    }
}

}  // namespace
}  // namespace platform::web
