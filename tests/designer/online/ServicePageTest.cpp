// A service page's answer is the first line of its body text with "&amp;" turned back into "&"
// and <pre> tags of any case removed, as IE and WebEngine render the same answer differently.
#include "designer/online/NavigatePost.h"

#include <gtest/gtest.h>

namespace designer::online {
namespace {

TEST(ServicePageText, FirstLineOfTheBodyWithoutPreTags)
{
    struct Case {
        const char* body;
        const char* text;
    };
    const Case cases[] = {
        {"<pre>PartsID=17&amp;PicUrl=http://h/p.jpg</pre>\nnext line", "PartsID=17&PicUrl=http://h/p.jpg"},
        {"<PRE>a=1&amp;amp;b</PRE>\r\n<PRE>c=2</PRE>", "a=1&amp;b"},
        {"<pre style=\"word-wrap: break-word;\">ok=1</pre>", "ok=1"},
        {"a=1\rb=2", "a=1"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServicePageText(c.body), c.text) << c.body;
}

}  // namespace
}  // namespace designer::online
