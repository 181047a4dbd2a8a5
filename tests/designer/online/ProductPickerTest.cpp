// The web product picker on the headless browser and a loopback product site: a showing loads
// the start page only when the browser is not on it, a result page's first line becomes the
// result and closes the picker with OK, a page without an id only leaves its picture address,
// and a progress of 0 of 0 hides the bar.
#include "designer/online/Ufromproduct.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace designer::online {
namespace {

class ProductPickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto& routes = server.Routes();
        routes.Post("/newpartsbase/partsbasem.html", [this](const httplib::Request&, httplib::Response& response) {
            ++chooserLoads;
            response.set_content("<html><body><a href='/ok.asp'>椅子</a></body></html>", "text/html; charset=utf-8");
        });
        routes.Post("/ok.asp", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body><pre>PartsID=17&amp;PartsNumber=A1&amp;PicUrl=http://h/a.jpg</pre>\n"
                                 "<p>PartsID=99</p></body></html>",
                                 "text/html; charset=utf-8");
        });
        routes.Post("/none.asp", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body>PicUrl=http://h/b.jpg&amp;x=1</body></html>", "text/html");
        });
        ASSERT_TRUE(server.Start());
        picker = std::make_unique<TFormProductIE>(platform::web::CreateHeadlessWebView);
        picker->ChooserPageUrl = server.Url("/newpartsbase/partsbasem.html");
        picker->ModelPageUrl = server.Url("/newpartsbase/partsbasemodle.html");
        picker->StartUrl = picker->ChooserPageUrl + "?typeid=3&customerId=5";
    }

    std::atomic<int> chooserLoads{0};
    tests::support::LoopbackServer server;  // after its routes' state: it stops first
    std::unique_ptr<TFormProductIE> picker;
};

TEST_F(ProductPickerTest, AResultPageClosesThePickerWithItsRecord)
{
    picker->FormShow();
    ASSERT_TRUE(tests::support::PumpUntil([&] { return picker->CppWebBrowser().LocationURL() == picker->StartUrl; }));
    picker->FormShow();  // the browser is on the page: no reload
    QApplication::processEvents();
    EXPECT_EQ(chooserLoads.load(), 1);
    EXPECT_EQ(picker->result(), QDialog::Rejected);  // a picking page is no result

    TFormProductIE::NavigatePost(picker->CppWebBrowser(), server.Url("/none.asp"), "");
    ASSERT_TRUE(tests::support::PumpUntil([&] { return !picker->ResultPicUrl.empty(); }));
    EXPECT_EQ(picker->ResultPicUrl, "http://h/b.jpg");
    EXPECT_EQ(picker->result(), QDialog::Rejected);
    EXPECT_TRUE(picker->ResultText.empty());

    TFormProductIE::NavigatePost(picker->CppWebBrowser(), server.Url("/ok.asp"), "");
    ASSERT_TRUE(tests::support::PumpUntil([&] { return picker->result() == QDialog::Accepted; }));
    EXPECT_EQ(picker->ResultText, "PartsID=17&PartsNumber=A1&PicUrl=http://h/a.jpg");
    EXPECT_EQ(picker->ResultPicUrl, "http://h/a.jpg");
}

TEST_F(ProductPickerTest, ProgressShowsUntilNothingIsLoading)
{
    picker->CppWebBrowserProgressChange(3, 8);
    EXPECT_FALSE(picker->ProgressBar1->isHidden());
    EXPECT_EQ(picker->ProgressBar1->value(), 37);
    picker->CppWebBrowserProgressChange(0, 0);
    EXPECT_TRUE(picker->ProgressBar1->isHidden());
}

}  // namespace
}  // namespace designer::online
