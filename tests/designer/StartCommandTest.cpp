// The command line settles the customer and the start action; the start download stays inside
// \qvd; the movie's stage fits its control (4:3, centred; bad viewport texts read 800 x 600);
// palette pictures are letterboxed; webconfig.ini gives the service hosts.
#include "designer/MovieFit.h"
#include "designer/StartCommand.h"
#include "designer/Umain.h"
#include "designer/WebConfig.h"

#include "tests/support/TempProgramFolder.h"

#include "platform/fs/ProgramFolder.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

using tests::support::TempProgramFolder;

TEST(StartCommand, CustomerAndStartAction)
{
    struct Case {
        StringList words;
        const char* customer;
        int code;
        const char* url;
    };
    // With a url the expected code is 3 plus the action: no action gives 3, action=1 gives 4,
    // action=4 gives 7 and action=-3 gives 0. Without a url it is 1, even beside action=2. In that
    // case the first pair runs up to the next &, so its value is "1 url=late" and no url is found,
    // while the customerId further on still is.
    const Case cases[] = {
        {{}, "", 1, ""},
        {{"url=server/a/b.cfd&action=1"}, "", 4, "http://server/a/b.cfd"},
        {{"url=server/p.jpg"}, "", 3, "http://server/p.jpg"},
        {{"url=https://server/a.cfd&action=4"}, "", 7, "https://server/a.cfd"},
        {{"url=http://h/x.qvp&action=-3&", "customerId=57"}, "57", 0, "http://h/x.qvp"},
        {{"a=1", "customerId=5"}, "", 1, ""},  // joined with a blank, the pair's name is "a"
        {{"a=1", "url=late&action=2&customerId=9"}, "9", 1, ""},
        {{"customerId=57"}, "57", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(JoinCommandWords(c.words));
        EXPECT_EQ(CommandLineCustomerId(c.words), c.customer);
        const StartAction action = ChooseStartAction(c.words, {});
        EXPECT_EQ(action.startCode, c.code);
        EXPECT_EQ(action.startUrl, c.url);
    }
    // An action that is not a number throws instead of counting as a missing one, so callers have
    // to expect EConvertError.
    EXPECT_THROW((void)ChooseStartAction({"url=x&action=one"}, {}), EConvertError);
}

TEST(StartCommand, DownloadTargetStaysInTheDesignFolder)
{
    TempProgramFolder folder;
    folder.MakeFolder("\\qvd");
    const std::string app = platform::fs::GetProgramFolder();
    // Only the part after the last slash is kept; the a/ of the address makes no subfolder.
    EXPECT_EQ(StartDownloadTarget(app, "http://server/a/b.cfd"), app + "\\qvd\\b.cfd");
    // Names that could lead out of the folder give no target at all rather than a shortened one:
    // the parent folder, a drive prefix, and a backslash, which a split at forward slashes leaves
    // inside the name.
    EXPECT_EQ(StartDownloadTarget(app, "http://server/a/.."), std::nullopt);
    EXPECT_EQ(StartDownloadTarget(app, "http://server/C:x"), std::nullopt);
    EXPECT_EQ(StartDownloadTarget(app, "http://server/a/..\\x.cfd"), std::nullopt);
}

TEST(MovieFit, StageKeepsItsShapeCentred)
{
    struct Case {
        const char* viewportWidth;
        const char* viewportHeight;
        int w, h;
        MovieFit fit;
    };
    // The scale is viewport units per control pixel; the offsets are control pixels. In 1200 x 300
    // with the 800 x 600 default, the height limits the stage to 400 x 300: scale 600 / 300 = 2,
    // left margin (1200 - 400) / 2 = 400.
    const Case cases[] = {
        {"800", "600", 1200, 600, {1.0f, 200.0f, 0.0f}},
        {"800", "600", 800, 800, {1.0f, 0.0f, 100.0f}},
        {"x", "y", 400, 300, {2.0f, 0.0f, 0.0f}},
        {"", "", 1200, 300, {2.0f, 400.0f, 0.0f}},
        {"1600", "1200", 800, 600, {2.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const MovieFit fit = FitMovie(c.viewportWidth, c.viewportHeight, c.w, c.h);
        EXPECT_FLOAT_EQ(fit.MovieScale, c.fit.MovieScale);
        EXPECT_FLOAT_EQ(fit.MovieOffsetX, c.fit.MovieOffsetX);
        EXPECT_FLOAT_EQ(fit.MovieOffsetY, c.fit.MovieOffsetY);
    }
    // A control without width gives no scale to compute, so the scale of the fit passed in is
    // kept.
    const MovieFit kept{3.0f, 1.0f, 2.0f};
    EXPECT_FLOAT_EQ(FitMovie("800", "600", 0, 100, kept).MovieScale, 3.0f);
}

TEST(PalettePicture, WideAndTallPicturesAreLetterboxed)
{
    // The width is filled and the height follows: 60 * 300 / 600 = 30, top (45 - 30) / 2 = 7.5,
    // cut to 7.
    EXPECT_EQ(PalettePicturePlace(600, 300, 60, 45), QRect(0, 7, 60, 30));
    // A tall picture overhangs the box above and below: height 120, top (45 - 120) / 2 = -37.5,
    // cut toward zero to -37.
    EXPECT_EQ(PalettePicturePlace(300, 600, 60, 45), QRect(0, -37, 60, 120));
    EXPECT_EQ(PalettePicturePlace(80, 60, 80, 60), QRect(0, 0, 80, 60));
}

TEST(WebConfig, HostsFromTheProgramFolder)
{
    TempProgramFolder folder;
    EXPECT_EQ(ReadWebConfig(platform::fs::GetProgramFolder()).HostName, "");
    folder.WriteGbkText("\\webconfig.ini", "HostName=member.example\r\nProductHost=https://shop.example\r\n"
                                           "AppHost=\r\nOfflineCustomerId=local\r\n");
    const WebConfig config = ReadWebConfig(platform::fs::GetProgramFolder());
    EXPECT_EQ(config.OfflineCustomerId, "local");
    // The file written above has no SoapNamespace line, so this is the default.
    EXPECT_EQ(config.SoapNamespace, "http://tempuri.org/");
    // The next read must see the new text, while config keeps the first file's values, which the
    // checks below rely on.
    folder.WriteGbkText("\\webconfig.ini", "SoapNamespace=http://services.example/\r\n");
    EXPECT_EQ(ReadWebConfig(platform::fs::GetProgramFolder()).SoapNamespace, "http://services.example/");
    EXPECT_EQ(LoginPageUrl(config), "https://member.example/BCBWS/Login.aspx");  // a password: TLS
    const ServerPaths paths = MakeServerPaths(config);
    // ProductHost brings its own scheme and gets no second one, unlike the bare HostName above.
    EXPECT_EQ(paths.NewDesignStart, "https://shop.example/start/build.html");
    EXPECT_EQ(paths.ClassicCases, "");  // the service is off
    EXPECT_EQ(paths.CommunityHostName, "member.example");
}

}  // namespace
}  // namespace designer
